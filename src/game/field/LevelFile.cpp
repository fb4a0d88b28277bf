/*
 * Turns a level from an XML document into rule parameters and a grid of cell codes. LoadLevelFile
 * fills the document, FindLevel picks the node by name, and ReadLevel reads its attributes and
 * passes each character of its lines to LetterCell. The node and the line texts point into the
 * document, which must stay alive until ReadLevel returns. Failures are logged and reported
 * through the return value.
 */
#include "game/field/LevelFile.h"

#include "core/DataFile.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "core/Services.h"
#include "game/field/SquareKind.h"

#include <cstring>

namespace Field {

namespace {

const char* kErrorTitle = "Level load error";

// Keeps the value when the attribute is absent or does not scan, as the level files expect;
// the numbers follow the data files' rules (a real that is not finite does not scan, and
// numbers are held within the data range).
void ScanFloat(const pugi::xml_node& node, const char* name, float& value) {
    Core::ReadAttr(node, name, value);
}

void ScanInt(const pugi::xml_node& node, const char* name, int& value) {
    Core::ReadAttr(node, name, value);
}

// '0'..'9' and 'A'..'F' name the sixteen chip colours; anything else has no colour.
bool ReadChipColours(const char* text, std::vector<int>& colours) {
    if (!*text) {
        return true; // absent: the previous colours stay
    }
    std::vector<int> read;
    for (const char* c = text; *c; ++c) {
        // Subtracting 55 maps 'A' (65) to 10 and 'F' to 15. Lower-case letters come out above 15
        // and are skipped with a log entry.
        int colour = (*c >= '0' && *c <= '9') ? *c - '0' : *c - 55;
        if (colour < 0 || colour > 15) {
            Core::log().WriteError(kErrorTitle, std::string("chip colour '") + *c + "' ignored");
            continue;
        }
        // Colours past the sixteenth are dropped silently; repeated ones are kept.
        if (read.size() < 16) {
            read.push_back(colour);
        }
    }
    // Text without a single usable colour is a failure, unlike an absent attribute, and leaves the
    // caller's colours unchanged.
    if (read.empty()) {
        return false;
    }
    colours = read;
    return true;
}

// A pick-up letter gives an ordinary cell instead while the player has taken that pick-up
// in this level before, one letter per taken pick-up.
int PickUp(int kind, int slot, std::array<int, 7>& takenCounts) {
    // The count is used up in reading order: with 2 taken, the first two such letters give
    // ordinary cells and the third a real pick-up.
    if (takenCounts[slot] > 0) {
        --takenCounts[slot];
        return 1;
    }
    return kind;
}

} // namespace

bool LoadLevelFile(const std::string& path, const std::string& levelName, pugi::xml_document& doc) {
    std::string error;
    if (Core::LoadDataFile(path, doc, &error)) {
        return true;
    }
    Core::log().WriteError(kErrorTitle, error + "; level \"" + levelName +
                                            "\" cannot be played: the field stays empty and Menu leaves it");
    return false;
}

pugi::xml_node FindLevel(const pugi::xml_document& doc, const std::string& name) {
    for (pugi::xml_node level = doc.document_element().first_child(); level; level = level.next_sibling()) {
        // Comments and other non-element children are passed over, and the first level with the
        // name wins. If there is none, the empty node returned tests as false.
        if (level.type() == pugi::node_element && name == level.attribute("name").value()) {
            return level;
        }
    }
    Core::log().WriteError(kErrorTitle, "the level file has no level \"" + name +
                                            "\": the field stays empty and Menu leaves it");
    return {};
}

// nextPiece and takenCounts carry over from cell to cell, so the result depends on the order in
// which the letters are read.
int LetterCell(char letter, int& nextPiece, std::array<int, 7>& takenCounts) {
    switch (letter) {
    case '0':
        return 0;
    case '*':
        return SquareKind::Stone;
    case '+':
        return SquareKind::DoubleLocked;
    case '-':
        return SquareKind::Locked;
    case 'A':
        // Once the pieces run out nextPiece stops advancing, so every further 'A' also becomes an
        // ordinary cell.
        if (nextPiece < 0 || nextPiece > SquareKind::MaxArtefactPiece) {
            Core::log().WriteError(kErrorTitle, "more artefact pieces than kinds; cell left ordinary");
            return 1;
        }
        return SquareKind::Artefact + nextPiece++;
    case 'L':
        return PickUp(SquareKind::BonusLightning, 0, takenCounts);
    case 'T':
        return PickUp(SquareKind::BonusTime, 1, takenCounts);
    case 'R':
        return PickUp(SquareKind::BonusSwap, 2, takenCounts);
    case 'B':
        return PickUp(SquareKind::BonusBomb, 3, takenCounts);
    case 'V':
        return PickUp(SquareKind::BonusLife, 4, takenCounts);
    // These two pick-ups are placed without regard to takenCounts.
    case 'S':
        return SquareKind::BonusFive;
    case 'D':
        return SquareKind::BonusSix;
    case 'I':
        return SquareKind::Ice;
    case 'Z':
        return SquareKind::FixedLocked;
    case 'X':
        return SquareKind::FixedDoubleLocked;
    // Any other character, a space included, is an ordinary cell.
    default:
        return 1;
    }
}

// takenCounts is passed by value, so reading uses up a private copy and the same level can be read
// again with full counts.
LevelReadStatus ReadLevel(const pugi::xml_node& level, std::array<int, 7> takenCounts,
                          LevelParameters& params, LevelLayout& layout) {
    std::vector<const char*> lines;
    for (pugi::xml_node line = level.child("Line"); line; line = line.next_sibling("Line")) {
        lines.push_back(line.text().get());
    }
    // The first line alone sets the width. Longer lines are cut there, and shorter ones leave
    // their remaining cells as a new layout has them.
    int columns = lines.empty() ? 0 : int(std::strlen(lines.front()));
    int rows = int(lines.size());
    // Checked before a cell is set, so no index can pass the field's limit.
    if (columns > kMaxFieldSize || rows > kMaxFieldSize) {
        Core::log().WriteError(kErrorTitle, "level \"" + std::string(level.attribute("name").value()) +
                                                "\" is " + std::to_string(columns) + " x " +
                                                std::to_string(rows) + "; a field holds at most 20 x 20");
        return LevelReadStatus::Rejected;
    }
    // Starting from the caller's values lets absent attributes keep what was there before.
    LevelParameters read = params;
    ScanFloat(level, "time", read.levelTime);
    ScanFloat(level, "tip_time", read.tipTime);
    // Read as a real so that a fraction in the file still scans, then brought into int range.
    float trash = float(read.trashInterval);
    ScanFloat(level, "qMusor", trash);
    read.trashInterval = Core::SaturatingInt(trash);
    ScanFloat(level, "sun_inc4", read.sunIncrements[4]);
    ScanFloat(level, "sun_inc5", read.sunIncrements[5]);
    float inc6 = read.sunIncrements[6];
    ScanFloat(level, "sun_inc6", inc6);
    // One attribute serves groups of 6 to 15. If it is absent, the previous value for 6 is spread
    // over the larger sizes.
    for (int size = 6; size < 16; ++size) {
        read.sunIncrements[size] = inc6;
    }
    // Having no colours at all is also possible when the attribute is absent and the caller had
    // none, hence the second test.
    if (!ReadChipColours(level.attribute("chips").value(), read.chipColours) || read.chipColours.empty()) {
        Core::log().WriteError(kErrorTitle, "level \"" + std::string(level.attribute("name").value()) +
                                                "\" has no chip colours");
        return LevelReadStatus::Rejected;
    }
    ScanInt(level, "artefact_begin", read.artefactBegin);
    // One past the last piece is accepted: it means none are left, and each 'A' then gives an
    // ordinary cell.
    if (read.artefactBegin < 0 || read.artefactBegin > SquareKind::MaxArtefactPiece + 1) {
        Core::log().WriteError(kErrorTitle, "artefact_begin " + std::to_string(read.artefactBegin) +
                                                " is outside 0..80; 0 used");
        read.artefactBegin = 0;
    }

    LevelLayout built;
    built.columns = columns;
    built.rows = rows;
    int nextPiece = read.artefactBegin;
    // Line k from the top fills row rows - k: the last line is the bottom row.
    for (int k = 0; k < rows; ++k) {
        // With three lines, k = 0 fills y = 2 and k = 2 fills y = 0. Pieces and taken pick-ups are
        // thus counted from the top row down, left to right.
        int y = rows - 1 - k;
        const char* text = lines[k];
        for (int x = 0; x < columns && text[x]; ++x) {
            built.cells.Set(x, y, LetterCell(text[x], nextPiece, takenCounts));
        }
    }
    // The outputs are written only here, so a rejected level leaves the caller's parameters and
    // layout untouched.
    params = read;
    layout = built;
    return LevelReadStatus::Loaded;
}

} // namespace Field
