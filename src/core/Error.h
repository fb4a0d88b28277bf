#pragma once

#include <string>
#include <utility>

namespace Core {

// Failures report why through an optional text the caller passes (null: not wanted). Gives
// the reason to the caller and answers false, so a failing step reads `return Fail(error, ...)`.
inline bool Fail(std::string* error, std::string why) {
    if (error) {
        *error = std::move(why);
    }
    return false;
}

} // namespace Core
