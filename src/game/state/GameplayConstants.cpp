#include "game/state/GameplayConstants.h"

#include "core/Path.h"
#include "game/state/XmlValues.h"

#include <pugixml.hpp>

namespace Game {

bool ParseGameplayConstants(const std::string& bytes, GameplayConstants& constants, ChainMessages& messages) {
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.data(), bytes.size())) {
        return false;
    }
    pugi::xml_node root = doc.document_element();
    messages.clear();
    for (pugi::xml_node m = root.child("Chains").child("ChainMessage"); m;
         m = m.next_sibling("ChainMessage")) {
        int n = 0;
        std::string text;
        ReadInt(m, "n", n);
        ReadString(m, "text", text);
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
    std::string bytes;
    if (!Core::ReadWholeFile(path, bytes)) {
        return false;
    }
    return ParseGameplayConstants(bytes, constants, messages);
}

} // namespace Game
