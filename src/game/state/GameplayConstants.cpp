/*
 * Turns the constants XML into the play field's tuning numbers and chain texts. The file loader
 * reads the bytes, passes them to the parser and reports a failure of either step with the same
 * consequence text. The parser writes straight into the caller's objects, but only once the
 * document has parsed.
 */
#include "game/state/GameplayConstants.h"

#include "core/Path.h"
#include "game/state/XmlValues.h"

#include <pugixml.hpp>

namespace Game {

bool ParseGameplayConstants(const std::string& bytes, GameplayConstants& constants, ChainMessages& messages,
                            std::string* error) {
    pugi::xml_document doc;
    if (!ParseStateText(bytes, doc, error)) {
        return false;
    }
    pugi::xml_node root = doc.document_element();
    // Cleared only after a successful parse, so a bad file keeps the old messages, while a good
    // file without "Chains" leaves the map empty.
    messages.clear();
    for (pugi::xml_node m = root.child("Chains").child("ChainMessage"); m;
         m = m.next_sibling("ChainMessage")) {
        int n = 0;
        std::string text;
        ReadInt(m, "n", n);
        ReadString(m, "text", text);
        // emplace does not overwrite: of two messages with n 5, the first stays. A message without
        // n is filed under 0.
        messages.emplace(n, std::move(text));
    }
    ReadInt(root.child("LifeBonusScores"), "scores", constants.lifeBonusScores);
    ReadInt(root.child("WiseTips"), "totalNumber", constants.wiseTipsTotal);
    ReadInt(root.child("MaxTrashOnField"), "count", constants.maxTrashOnField);
    ReadInt(root.child("AddMaxTrashOnCycle"), "count", constants.addMaxTrashOnCycle);
    ReadInt(root.child("AbsoluteMaxTrashOnField"), "count", constants.absoluteMaxTrashOnField);
    ReadInt(root.child("Chain5"), "count", constants.chain5);
    ReadInt(root.child("Chain9"), "count", constants.chain9);
    ReadInt(root.child("Chain12"), "count", constants.chain12);
    return true;
}

bool LoadGameplayConstantsFile(const std::string& path, GameplayConstants& constants,
                               ChainMessages& messages) {
    const char* consequence = "the gameplay constants keep their previous values";
    std::string bytes;
    std::string error;
    if (!ReadStateFile(path, bytes)) {
        ReportStateFile(path, "cannot be opened", consequence);
        return false;
    }
    if (!ParseGameplayConstants(bytes, constants, messages, &error)) {
        ReportStateFile(path, error, consequence);
        return false;
    }
    return true;
}

} // namespace Game
