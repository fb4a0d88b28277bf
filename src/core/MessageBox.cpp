/*
 * Passes each message to one replaceable function.
 */
#include "core/MessageBox.h"

#include "core/Log.h"
#include "core/Services.h"

#include <iostream>

namespace Core {

namespace {

void LogAndStderr(const std::string& text, const std::string& caption) {
    log().WriteError(caption, text);
    std::cerr << caption << ": " << text << "\n";
}

// The local static is built on first use, so a message shown early already finds a presenter.
MessageBoxPresenter& Presenter() {
    static MessageBoxPresenter presenter = LogAndStderr;
    return presenter;
}

} // namespace

void ShowMessageBox(const std::string& text, const std::string& caption) {
    Presenter()(text, caption);
}

void SetMessageBoxPresenter(MessageBoxPresenter presenter) {
    // The stored function is never left empty, since calling an empty std::function throws.
    Presenter() = presenter ? std::move(presenter) : MessageBoxPresenter(LogAndStderr);
}

} // namespace Core
