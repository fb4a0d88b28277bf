#pragma once

#include "core/MessageBox.h"

// Message boxes would otherwise go to standard error once per input.
inline void SilenceMessageBoxes() {
    static const bool done = [] {
        Core::SetMessageBoxPresenter([](const std::string&, const std::string&) {});
        return true;
    }();
    (void)done;
}
