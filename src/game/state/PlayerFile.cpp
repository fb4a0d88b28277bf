/*
 * Converts between pugixml trees and the player's saved state: profiles, options and high-score
 * rows. ReadProfile takes the plain attributes first, then the bonus stock and tips, then the
 * per-stage and per-level records, and WriteProfile puts the same parts back. Level records carry
 * no stage or level number in the file, so both directions rely on the level map to tell which
 * level a record belongs to. FitProfileToMap is a separate step that reading does not run.
 * PlayerFileToXml calls the writers in turn and returns the finished text.
 */
#include "game/state/PlayerFile.h"

#include "core/DataFile.h"
#include "game/state/XmlValues.h"

#include <algorithm>
#include <sstream>

namespace Game {

namespace {

// Reads "number" and "count"; false when the number is missing or outside 0..limit-1.
bool ReadSlot(const pugi::xml_node& bonus, int limit, int& number, int& count) {
    pugi::xml_attribute n = bonus.attribute("number");
    // Without a number the element names no slot, so it is refused before `number` is touched.
    if (!n) {
        return false;
    }
    number = ParseDecimalInt(n.value());
    // The callers may pass the same variable for several elements; the reset keeps an element
    // without "count" from taking over the previous one's count.
    count = 0;
    ReadInt(bonus, "count", count);
    // Callers index their slots with `number` directly after a true result, so this range check is
    // the one that protects them. A limit of 4 accepts 0 to 3.
    return number >= 0 && number < limit;
}

void AppendSlot(pugi::xml_node& parent, int number, int count) {
    pugi::xml_node bonus = parent.append_child("Bonus");
    WriteInt(bonus, "number", number);
    WriteInt(bonus, "count", count);
}

// The two groups are read independently, and an absent group simply gives no loop turns because
// pugixml returns a null node. A slot number that appears twice keeps the later count; a slot not
// mentioned keeps what the record started with.
void ReadLevelRecord(const pugi::xml_node& level, BonusRecord& record) {
    int number = 0;
    int count = 0;
    for (pugi::xml_node b = level.child("TakedBonus").child("Bonus"); b; b = b.next_sibling("Bonus")) {
        if (ReadSlot(b, kBonusSlots, number, count)) {
            record.taken(number) = count;
        }
    }
    for (pugi::xml_node b = level.child("UsedBonus").child("Bonus"); b; b = b.next_sibling("Bonus")) {
        if (ReadSlot(b, kBonusSlots, number, count)) {
            record.used(number) = count;
        }
    }
}

// Collects all records in file order, then cuts that flat list into stages by the map's level
// counts. With stages of 3 and 4 levels, five records become lists of 3 and 2.
void ReadLevelInfo(const pugi::xml_node& info, const LevelMap& map, PlayerProfile& profile) {
    std::vector<BonusRecord> flat;
    for (pugi::xml_node level = info.child("Level"); level; level = level.next_sibling("Level")) {
        BonusRecord record;
        ReadLevelRecord(level, record);
        flat.push_back(record);
    }
    profile.levelInfo.clear();
    size_t next = 0;
    for (const MapStage& stage : map) {
        // Stops as soon as the records run out, so levelInfo can have fewer stages than the map,
        // and its last list can be shorter than the map's stage. LevelRecordOf covers both cases.
        if (next >= flat.size()) {
            return;
        }
        size_t count = std::min(stage.levels.size(), flat.size() - next);
        profile.levelInfo.emplace_back(flat.begin() + long(next), flat.begin() + long(next + count));
        next += count;
    }
    if (next < flat.size()) {
        // The surplus lands at index map.size(), which WriteLevelInfo reaches because it also goes
        // through stages that only the profile has.
        profile.levelInfo.emplace_back(flat.begin() + long(next), flat.end());
    }
}

void ReadStageInfo(const pugi::xml_node& info, PlayerProfile& profile) {
    size_t index = 0;
    // A stage record is matched by its position among the "Stage" elements, not by a number.
    // stageInfo is not resized here, so its size caps how many are taken.
    for (pugi::xml_node stage = info.child("Stage"); stage && index < profile.stageInfo.size();
         stage = stage.next_sibling("Stage"), ++index) {
        for (pugi::xml_node b = stage.child("Bonus"); b; b = b.next_sibling("Bonus")) {
            int number = 0;
            int count = 0;
            if (!ReadSlot(b, kBonusSlots, number, count)) {
                continue;
            }
            profile.stageInfo[index].base(number) = count;
            // The highest slot ends a stage's record; "Bonus" elements after it are not read.
            // PlayerFileAudit::StageRecords follows the same rule and must change with this one.
            if (number == kBonusSlots - 1) {
                break;
            }
        }
    }
}

// Writes one "Level" for each level before the furthest one, in map order. With stages of 3 and 4
// levels, maxStage 2 and maxLevel 3 give 3 + 2 = 5 elements.
void WriteLevelInfo(pugi::xml_node& player, const PlayerProfile& profile, const LevelMap& map) {
    pugi::xml_node info = player.append_child("CompletedLevelInfo");
    // The larger count brings in a stage of surplus records beyond the map; for such a stage the
    // profile's own list gives the number of levels.
    size_t stages = std::max(map.size(), profile.levelInfo.size());
    // maxStage is 1-based while s starts at 0, so s < maxStage includes the furthest stage itself.
    // The signed comparison makes a zero or negative maxStage write nothing.
    for (size_t s = 0; s < stages && long(s) < long(profile.maxStage); ++s) {
        size_t levels = s < map.size() ? map[s].levels.size() : profile.levelInfo[s].size();
        for (size_t l = 0; l < levels; ++l) {
            if (long(s) + 1 == long(profile.maxStage) && long(l) + 1 == long(profile.maxLevel)) {
                return;
            }
            // A level without a stored record is written as zeros rather than left out. Skipping
            // it would shift the later records to the wrong level on the next read.
            BonusRecord record = LevelRecordOf(profile, int(s), int(l));
            pugi::xml_node level = info.append_child("Level");
            pugi::xml_node taken = level.append_child("TakedBonus");
            for (int i = 0; i < kBonusSlots; ++i) {
                AppendSlot(taken, i, record.taken(i));
            }
            pugi::xml_node used = level.append_child("UsedBonus");
            for (int i = 0; i < kBonusSlots; ++i) {
                AppendSlot(used, i, record.used(i));
            }
        }
    }
}

// Brings `value` within first..last; says so in `changes`.
void Fit(int& value, int first, int last, const std::string& what, const std::string& range,
         std::vector<std::string>& changes) {
    // std::clamp needs first <= last; FitProfileToMap ensures this by never passing an upper bound
    // below 1. A stage of 9 on a map of 7 countries becomes 7, and one sentence is added.
    const int fitted = std::clamp(value, first, last);
    if (fitted != value) {
        changes.push_back(what + " " + std::to_string(value) + " does not fit " + range + "; " +
                          std::to_string(fitted) + " is used");
        value = fitted;
    }
}

std::string Levels(int count) {
    return count == 1 ? "1 level" : std::to_string(count) + " levels";
}

} // namespace

std::vector<std::string> FitProfileToMap(PlayerProfile& profile, const LevelMap& map) {
    std::vector<std::string> changes;
    const int countries = std::min(int(map.size()), kStageCount);
    // An empty map gives no upper bounds to fit to, and levelsOf would have no entry to look up.
    if (countries == 0) {
        return changes;
    }
    // Takes a 1-based country and indexes the map unchecked, so the country must already be
    // fitted. A country without levels counts as having one, which keeps the range 1..n valid.
    auto levelsOf = [&](int country) { return std::max(1, int(map[size_t(country) - 1].levels.size())); };
    const std::string mapRange = "the level map's " + std::to_string(countries) + " countries";
    // The stage has to be fitted before the level, because the level's range is looked up with the
    // corrected stage. The same order holds for maxStage and maxLevel below.
    Fit(profile.stage, 1, countries, "stage", mapRange, changes);
    Fit(profile.level, 1, levelsOf(profile.stage), "level",
        "country " + std::to_string(profile.stage) + " of " + Levels(levelsOf(profile.stage)), changes);
    Fit(profile.maxStage, 1, countries + 1, "maxStage", mapRange + " (or one past them once all are done)",
        changes);
    // One past the last country there may be no map entry to ask for a level count, so the level
    // is fixed at 1 instead. With 7 countries, maxStage 8 and maxLevel 5 end as 8 and 1.
    if (profile.maxStage > countries) {
        Fit(profile.maxLevel, 1, 1, "maxLevel", "a voyage whose countries are all done", changes);
    } else {
        Fit(profile.maxLevel, 1, levelsOf(profile.maxStage), "maxLevel",
            "country " + std::to_string(profile.maxStage) + " of " + Levels(levelsOf(profile.maxStage)),
            changes);
    }
    return changes;
}

BonusRecord LevelRecordOf(const PlayerProfile& profile, int stageIndex, int levelIndex) {
    if (stageIndex < 0 || levelIndex < 0 || size_t(stageIndex) >= profile.levelInfo.size()) {
        return BonusRecord();
    }
    const std::vector<BonusRecord>& stage = profile.levelInfo[size_t(stageIndex)];
    // A stage's list holds just the records that were read or stored, so an index that is valid on
    // the map can still lie past its end.
    return size_t(levelIndex) < stage.size() ? stage[size_t(levelIndex)] : BonusRecord();
}

// Stage and level values are taken as the file gives them; FitProfileToMap brings them onto the
// map.
void ReadProfile(const pugi::xml_node& p, const LevelMap& map, PlayerProfile& profile) {
    ReadString(p, "name", profile.name);
    ReadInt(p, "lives", profile.lives);
    ReadInt(p, "score", profile.score);
    ReadInt(p, "pieces", profile.pieces);
    ReadInt(p, "tiles", profile.tiles);
    ReadInt(p, "lastScore", profile.lastScore);
    ReadInt(p, "numMatches", profile.numMatches);
    ReadInt(p, "bonusInLevel", profile.bonusInLevel);
    ReadFloat(p, "levelTime", profile.levelTime);
    ReadInt(p, "level", profile.level);
    ReadInt(p, "stage", profile.stage);
    ReadInt(p, "maxLevel", profile.maxLevel);
    ReadInt(p, "maxStage", profile.maxStage);
    ReadNumberBool(p, "levelNotComp", profile.levelNotComp);
    ReadNumberBool(p, "hintsEnabled", profile.hintsEnabled);
    // The file holds thousandths, so 1500 reads as 1.5. The attribute is tested here because a
    // missing one must leave the default undivided.
    if (pugi::xml_attribute sun = p.attribute("sunEnergy")) {
        profile.sunEnergy = ParseDecimalFloat(sun.value()) / 1000.0f;
    }
    ReadFloat(p, "timeToLevel", profile.timeToLevel);
    ReadFloat(p, "totalTime", profile.totalTime);
    ReadNumberBool(p, "viewHistory", profile.viewHistory);
    ReadNumberBool(p, "showHelp", profile.showHelp);
    ReadNumberBool(p, "ignoreShowHints", profile.ignoreShowHints);
    ReadInt(p, "cycle", profile.cycle);
    ReadInt(p, "uid", profile.uid);
    ReadInt(p, "menuParam1", profile.menuParam1);
    ReadInt(p, "wiseTipNumber", profile.wiseTipNumber);
    ReadNumberBool(p, "win", profile.win);
    ReadNumberBool(p, "showSSTip", profile.showSSTip);
    ReadNumberBool(p, "firstMultIsShow", profile.firstMultIsShow);
    ReadInt(p, "difficultyLevel", profile.difficultyLevel);
    ReadInt(p, "completeLevelFactor", profile.completeLevelFactor);
    // The game only ever moves these within their ranges.
    profile.difficultyLevel = std::clamp(profile.difficultyLevel, kHardestDifficulty, kEasiestDifficulty);
    profile.completeLevelFactor =
        std::clamp(profile.completeLevelFactor, -kWinsPerDifficultyStep, kWinsPerDifficultyStep);
    ReadNumberBool(p, "needShowArtefactTip", profile.needShowArtefactTip);

    // Exactly the first four children, whatever they are called.
    int read = 0;
    for (pugi::xml_node b = p.child("Bonuses").first_child(); b && read < kBonusKinds; b = b.next_sibling()) {
        // Comments and text between the elements do not use up one of the four places.
        if (b.type() != pugi::node_element) {
            continue;
        }
        // Counted before ReadSlot, so an element with an unusable number still takes a place and a
        // fifth element does not move up.
        ++read;
        int number = 0;
        int count = 0;
        if (ReadSlot(b, kBonusKinds, number, count)) {
            profile.bonuses[size_t(number)] = count;
        }
    }

    // Both tip values are reset before the test, so a profile with ignoreShowHints ends up with no
    // tips whatever it held before. That flag must therefore be read earlier in this function.
    profile.shownTips.clear();
    profile.isArtefactSwapped = false;
    if (!profile.ignoreShowHints) {
        pugi::xml_node hints = p.child("Hints");
        ReadNumberBool(hints, "isArtefactSwapped", profile.isArtefactSwapped);
        for (pugi::xml_node h = hints.first_child(); h; h = h.next_sibling()) {
            if (h.type() == pugi::node_element && h.attribute("name")) {
                profile.shownTips.insert(h.attribute("name").value());
            }
        }
    }

    ReadStageInfo(p.child("CompletedStageInfo"), profile);
    ReadLevelInfo(p.child("CompletedLevelInfo"), map, profile);
}

void WriteProfile(pugi::xml_node& profiles, const PlayerProfile& profile, const LevelMap& map) {
    pugi::xml_node p = profiles.append_child("Player");
    p.append_attribute("name") = profile.name.c_str();
    WriteInt(p, "lives", profile.lives);
    WriteInt(p, "score", profile.score);
    WriteInt(p, "pieces", profile.pieces);
    WriteInt(p, "tiles", profile.tiles);
    WriteInt(p, "lastScore", profile.lastScore);
    WriteInt(p, "numMatches", profile.numMatches);
    WriteInt(p, "bonusInLevel", profile.bonusInLevel);
    // Times are stored as whole numbers, so a fraction of a unit is lost with each save.
    WriteInt(p, "levelTime", TruncateToInt(profile.levelTime));
    WriteInt(p, "level", profile.level);
    WriteInt(p, "stage", profile.stage);
    WriteInt(p, "maxLevel", profile.maxLevel);
    WriteInt(p, "maxStage", profile.maxStage);
    WriteInt(p, "levelNotComp", profile.levelNotComp);
    WriteInt(p, "hintsEnabled", profile.hintsEnabled);
    // Scaled before the conversion to keep three decimals: 1.5 is written as 1500, which
    // ReadProfile divides again.
    WriteInt(p, "sunEnergy", TruncateToInt(profile.sunEnergy * 1000.0f));
    WriteInt(p, "timeToLevel", TruncateToInt(profile.timeToLevel));
    WriteInt(p, "totalTime", TruncateToInt(profile.totalTime));
    WriteInt(p, "viewHistory", profile.viewHistory);
    WriteInt(p, "showHelp", profile.showHelp);
    WriteInt(p, "ignoreShowHints", profile.ignoreShowHints);
    WriteInt(p, "cycle", profile.cycle);
    WriteInt(p, "uid", profile.uid);
    WriteInt(p, "menuParam1", profile.menuParam1);
    WriteInt(p, "wiseTipNumber", profile.wiseTipNumber);
    WriteInt(p, "win", profile.win);
    WriteInt(p, "showSSTip", profile.showSSTip);
    WriteInt(p, "firstMultIsShow", profile.firstMultIsShow);
    WriteInt(p, "difficultyLevel", profile.difficultyLevel);
    WriteInt(p, "completeLevelFactor", profile.completeLevelFactor);
    WriteInt(p, "needShowArtefactTip", profile.needShowArtefactTip);

    pugi::xml_node bonuses = p.append_child("Bonuses");
    // Each kind is written, zero counts included, which gives exactly the number of elements that
    // ReadProfile takes.
    for (int i = 0; i < kBonusKinds; ++i) {
        AppendSlot(bonuses, i, profile.bonuses[size_t(i)]);
    }

    pugi::xml_node hints = p.append_child("Hints");
    WriteInt(hints, "isArtefactSwapped", profile.isArtefactSwapped);
    for (const std::string& tip : profile.shownTips) {
        hints.append_child("Hint").append_attribute("name") = tip.c_str();
    }

    pugi::xml_node stages = p.append_child("CompletedStageInfo");
    for (const BonusRecord& record : profile.stageInfo) {
        pugi::xml_node stage = stages.append_child("Stage");
        // Ascending order puts the highest slot last. ReadStageInfo stops at that slot, so another
        // order would lose the counts written after it.
        for (int i = 0; i < kBonusSlots; ++i) {
            AppendSlot(stage, i, record.base(i));
        }
    }

    WriteLevelInfo(p, profile, map);
}

void ReadOptions(const pugi::xml_node& options, PlayerOptions& values) {
    Core::ReadAttr(options, "fullscreen", values.fullscreen);
    ReadInt(options, "sound", values.soundVolume);
    ReadInt(options, "music", values.musicVolume);
    Core::ReadAttr(options, "customCursor", values.customCursor);
}

void WriteOptions(pugi::xml_node& root, const PlayerOptions& values) {
    pugi::xml_node options = root.append_child("Options");
    // This flag is written as a word, while customCursor below is written as 0 or 1; ReadOptions
    // passes both through Core::ReadAttr.
    options.append_attribute("fullscreen") = values.fullscreen ? "true" : "false";
    WriteInt(options, "sound", values.soundVolume);
    WriteInt(options, "music", values.musicVolume);
    WriteInt(options, "customCursor", values.customCursor);
}

// Attributes that are missing keep the defaults of HiScoresElem: score 0, uid 0 and cycle 1.
HiScoresElem ReadHiScore(const pugi::xml_node& element) {
    HiScoresElem entry;
    ReadString(element, "name", entry.name);
    ReadInt(element, "score", entry.score);
    ReadInt(element, "uid", entry.uid);
    ReadInt(element, "cycle", entry.cycle);
    return entry;
}

std::string PlayerFileToXml(int version, const ProfileMap& profiles, const std::string& activeName,
                            const PlayerOptions& options, const std::vector<HiScoresElem>& hiScores,
                            const LevelMap& map) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("GameInfo");
    WriteInt(root, "version", version);
    pugi::xml_node list = root.append_child("Profiles");
    for (const auto& entry : profiles) {
        // The map's key sets the order but is not written; the name in the file comes from the
        // profile itself, so the two must agree.
        WriteProfile(list, entry.second, map);
    }
    root.append_child("ActivePlayer").append_attribute("name") = activeName.c_str();
    WriteOptions(root, options);
    pugi::xml_node table = root.append_child("HiScores");
    for (const HiScoresElem& entry : hiScores) {
        pugi::xml_node e = table.append_child("HiScoresElem");
        e.append_attribute("name") = entry.name.c_str();
        WriteInt(e, "score", entry.score);
        WriteInt(e, "uid", entry.uid);
        WriteInt(e, "cycle", entry.cycle);
    }
    std::ostringstream text;
    doc.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

} // namespace Game
