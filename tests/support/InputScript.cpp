/*
 * Saves the replay events collected as text where the game will run.
 */
#include "support/InputScript.h"

#include "support/TestSupport.h"

namespace TestSupport {

std::string InputScript::WriteInto(const std::string& folder) const {
    WriteFile(folder + "/events.txt", Text());
    return "events.txt";
}

} // namespace TestSupport
