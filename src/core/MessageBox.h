#pragma once

#include <functional>
#include <string>

namespace Core {

// A system message box. Until a window system installs its own presenter (and always in
// headless runs) the text goes to the log as an error record titled with the caption and
// to standard error.
void ShowMessageBox(const std::string& text, const std::string& caption);

using MessageBoxPresenter = std::function<void(const std::string& text, const std::string& caption)>;
// Replaces the presenter; an empty function restores the log-and-stderr one.
void SetMessageBoxPresenter(MessageBoxPresenter presenter);

} // namespace Core
