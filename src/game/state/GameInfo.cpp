/*
 * Holds the player data of a run and moves it between memory and the player file, together with
 * the level map, music, constants and layout tables. Load fills the tables first and then the
 * profiles, which are read against the level map; Save turns the profiles, active name, options
 * and scores back into text. Play code reaches a profile through ActiveProfile, which looks the
 * active name up through a small cache and falls back to an unsaved default profile. Progress,
 * level records, bonus stock and difficulty are changed on whichever profile that lookup gives.
 */
#include "game/state/GameInfo.h"

#include "core/Log.h"
#include "core/MessageBox.h"
#include "core/Path.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/Settings.h"
#include "game/state/PlayerFileAudit.h"
#include "game/state/XmlValues.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <ctime>
#include <iterator>
#include <pugixml.hpp>

namespace Game {

namespace {

constexpr int kDefaultLevelsPerStage = 15;
// Upper end of the uid range. The random draw in AssignUid has its own factor that tops out at
// this same number, so the two have to change together.
constexpr int kMaxUid = 31999;

} // namespace

// Gives the default profile a full grid of empty level records, so a record set during demo play
// for a stage and level inside that grid overwrites its own slot. With an empty grid
// SetLevelRecord would append instead.
GameInfo::GameInfo() {
    defaultProfile_.levelInfo.assign(kStageCount, std::vector<BonusRecord>(kDefaultLevelsPerStage));
}

std::string GameInfo::PlayerFilePath() const {
    return dataFolder_ + "/GameInfo.xml";
}

void GameInfo::SetStartupValues(int numOfSplashes, bool useExternalScreensaver, bool useScreensaver) {
    options_.numOfSplashes = numOfSplashes;
    options_.useExternalScreensaver = useExternalScreensaver;
    options_.useScreensaver = useScreensaver;
}

// ---------------------------------------------------------------------------------------------
// Loading and saving

bool GameInfo::Load() {
    // The level map has to be in place before the player file is read, because LoadPlayerFileText
    // groups and fits each profile's records by it. BuildLayoutSummary further down depends on it
    // too.
    LoadLevelMap();
    LoadMusic();

    std::string bytes;
    std::string error;
    bool loaded = false;
    if (dataFolder_.empty()) {
        error = "no data folder";
    } else if (!Core::ReadWholeFile(PlayerFilePath(), bytes)) {
        error = "cannot open " + PlayerFilePath();
        // A file that does not exist, as on a first run, leaves no reason to keep anything aside,
        // so the first save may simply create it. One that exists but cannot be opened must not be
        // overwritten blindly.
        keepAsideBecause_ = Core::FileExists(PlayerFilePath()) ? "could not be read" : "";
    } else {
        loaded = LoadPlayerFileText(bytes, &error);
        // A failed parse takes precedence over a partial read. After a full read the reason is
        // emptied, which lets WritePlayerFile write over the file directly.
        keepAsideBecause_ = !loaded ? "could not be read" : !leftOut_.empty() ? "was not read whole" : "";
    }
    if (!loaded) {
        Core::log().WriteError("Player file load error", error);
    } else if (!leftOut_.empty()) {
        Core::log().WriteError("Player file not read whole",
                               PlayerFilePath() + ": the game does not read " + leftOut_ +
                                   "; the file is kept as a damaged copy before the game saves over it");
        TellNotReadWhole();
    }

    // The remaining tables are loaded even when the player file failed, so the game can still run;
    // the result reports on the player file alone.
    LoadGameplayConstants();
    BuildLayoutSummary();
    return loaded;
}

bool GameInfo::LoadPlayerFileText(const std::string& bytes, std::string* error) {
    leftOut_.clear();
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
    // Nothing of the profiles, options or scores has been touched yet, so returning here keeps the
    // data in memory as it was.
    if (!parsed) {
        if (error) {
            *error = PlayerFilePath() + ": " + parsed.description() + " at offset " +
                     std::to_string(parsed.offset);
        }
        return false;
    }
    pugi::xml_node root = doc.document_element();
    PlayerFileAudit audit;
    audit.File(doc);
    // The cached pointer refers to an element of profiles_, so it has to be dropped along with the
    // elements.
    ClearProfileCache();
    profiles_.clear();
    for (pugi::xml_node p = root.child("Profiles").child("Player"); p; p = p.next_sibling("Player")) {
        PlayerProfile profile;
        ReadProfile(p, levelMap_, profile);
        // Each adjustment made to fit the profile to the level map comes back as text and is
        // logged, so changed values can be traced to a player.
        for (const std::string& change : FitProfileToMap(profile, levelMap_)) {
            Core::log().WriteError("Player file values", PlayerFilePath() + ": player \"" +
                                                             Core::Log::Excerpt(profile.name) +
                                                             "\": " + change);
        }
        // Has to be asked before the emplace below, after which the name would be found for every
        // player. The audit likewise needs the profile before it is moved from.
        const bool duplicate = profiles_.count(profile.name) != 0;
        audit.Player(p, profile, levelMap_, duplicate);
        // The key is copied out first, so it does not depend on a profile that is being moved from
        // in the same call.
        std::string name = profile.name;
        profiles_.emplace(std::move(name), std::move(profile)); // the first of a name wins
    }
    leftOut_ = audit.Summary();
    activeName_.clear();
    ReadString(root.child("ActivePlayer"), "name", activeName_);
    Core::log().WriteLabelled("Select player", "Green", activeName_);
    ReadOptions(root.child("Options"), options_);
    hiScores_.clear();
    for (pugi::xml_node e = root.child("HiScores").child("HiScoresElem"); e;
         e = e.next_sibling("HiScoresElem")) {
        hiScores_.push_back(ReadHiScore(e));
    }
    return true;
}

std::string GameInfo::PlayerFileText() const {
    return PlayerFileToXml(Core::settings().playerFileVersion, profiles_, activeName_, options_, hiScores_,
                           levelMap_);
}

bool GameInfo::Save() {
    bool written = false;
    if (excludedTime_) {
        // The result comes back through a captured local, so the runner must call the work before
        // it returns. A runner that did not would make Save report false.
        excludedTime_([&] { written = WritePlayerFile(); });
    } else {
        written = WritePlayerFile();
    }
    return written;
}

bool GameInfo::WritePlayerFile() {
    std::string error = "no data folder";
    // Runs at the first save after a Load that could not take in the whole file. If the old file
    // cannot be set aside, nothing is written and the reason stays set, so the next save tries
    // again.
    if (!dataFolder_.empty() && !keepAsideBecause_.empty()) {
        // Whatever is in that file is not ours to throw away.
        std::string keptAs;
        if (!Platform::KeepAside(PlayerFilePath(), "damaged", std::time(nullptr), &keptAs, &error)) {
            Core::log().WriteError("Player file save error", error + "; the player file is not written over");
            WarnCannotSave(error);
            return false;
        }
        Core::log().WriteError("Player file damaged", PlayerFilePath() + " " + keepAsideBecause_ +
                                                          "; it is kept as " + keptAs +
                                                          " before it is saved again");
        // Cleared only once the copy exists; later saves then replace the file without making
        // another copy.
        keepAsideBecause_.clear();
    }
    std::string text = PlayerFileText();
    // With no data folder the write is skipped by the short circuit, and the message preset at the
    // top is what gets logged and shown.
    if (dataFolder_.empty() || !Platform::WriteFileAtomically(PlayerFilePath(), text, &error)) {
        Core::log().WriteError("Player file save error", error);
        WarnCannotSave(error);
        return false;
    }
    return true;
}

void GameInfo::TellNotReadWhole() {
    if (notReadWholeTold_) {
        return;
    }
    // Never reset, so loading again in the same run shows no second box, though Load still logs
    // the problem.
    notReadWholeTold_ = true;
    Core::ShowMessageBox("The player file " + PlayerFilePath() + " holds more than this game can read (" +
                             leftOut_ +
                             ").\nIt will be kept as a damaged copy beside the new one when the game "
                             "saves, and the game goes on with what it could read.",
                         Core::settings().windowTitle);
}

void GameInfo::WarnCannotSave(const std::string& reason) {
    if (cannotSaveTold_) {
        return;
    }
    // Limits the message box to one per run; WritePlayerFile logs its error on each failed save
    // regardless.
    cannotSaveTold_ = true;
    const std::string folder = dataFolder_.empty() ? std::string("(none)") : dataFolder_;
    Core::ShowMessageBox("The game cannot save in the folder " + folder + " (" + reason +
                             ").\nThe players' progress of this run will not be kept.",
                         Core::settings().windowTitle);
}

void GameInfo::LoadLevelMap() {
    LoadLevelMapFile("LevelMap.xml", levelMap_);
}

void GameInfo::LoadMusic() {
    LoadStageMusicFile("Music.xml", stageMusic_);
}

void GameInfo::LoadGameplayConstants() {
    LoadGameplayConstantsFile("GameplayConst.xml", constants_, chainMessages_);
}

void GameInfo::BuildLayoutSummary() {
    BuildLayoutSummaryFromFile("Level.xml", levelMap_, layoutSummary_);
}

bool GameInfo::SaveLevelMap(std::string* error) {
    return SaveLevelMapFile("levelMap.xml", levelMap_, error);
}

// Stages count from 1 here, as in PlayerProfile::stage, while GetLayoutSummary and the music
// queries take indices from 0.
int GameInfo::LevelCount(int stage) const {
    if (stage < 1 || size_t(stage) > levelMap_.size()) {
        return 0;
    }
    return int(levelMap_[size_t(stage) - 1].levels.size());
}

BonusRecord GameInfo::GetLayoutSummary(int stageIndex, int levelIndex) const {
    if (stageIndex < 0 || levelIndex < 0 || size_t(stageIndex) >= layoutSummary_.size()) {
        return BonusRecord();
    }
    const std::vector<BonusRecord>& stage = layoutSummary_[size_t(stageIndex)];
    return size_t(levelIndex) < stage.size() ? stage[size_t(levelIndex)] : BonusRecord();
}

std::string GameInfo::LevelFileName() const {
    // Stage and level are both 1-based positions in the map: stage 2, level 3 reads levels[2] of
    // levelMap_[1]. A position outside the map gives an empty name.
    const PlayerProfile& p = ActiveProfile();
    if (p.stage < 1 || size_t(p.stage) > levelMap_.size()) {
        return {};
    }
    const MapStage& stage = levelMap_[size_t(p.stage) - 1];
    if (p.level < 1 || size_t(p.level) > stage.levels.size()) {
        return {};
    }
    return stage.levels[size_t(p.level) - 1].name;
}

// The single range check for the stage music queries below, which turn a null result into an empty
// name or 0. The pointer refers into stageMusic_, so it should not be held across LoadMusic.
const StageMusic* GameInfo::MusicOf(int stageIndex) const {
    if (stageIndex < 0 || size_t(stageIndex) >= stageMusic_.size()) {
        return nullptr;
    }
    return &stageMusic_[size_t(stageIndex)];
}

std::string GameInfo::StageStartMusicName(int stageIndex) const {
    const StageMusic* m = MusicOf(stageIndex);
    return m ? m->startMusic : std::string();
}

std::string GameInfo::StageMainMusicName(int stageIndex) const {
    const StageMusic* m = MusicOf(stageIndex);
    return m ? m->mainMusic : std::string();
}

float GameInfo::StageMainMusicDelay(int stageIndex) const {
    const StageMusic* m = MusicOf(stageIndex);
    return m ? m->mainMusicDelay : 0.0f;
}

float GameInfo::StageStartFadeSpeed(int stageIndex) const {
    const StageMusic* m = MusicOf(stageIndex);
    return m ? m->startFadeSpeed : 0.0f;
}

float GameInfo::StageMainFadeSpeed(int stageIndex) const {
    const StageMusic* m = MusicOf(stageIndex);
    return m ? m->mainFadeSpeed : 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Profiles

PlayerProfile* GameInfo::FindActive() const {
    // Checked ahead of the cache, so switching demo mode on or off takes effect at once without
    // clearing anything.
    if (demoMode_ || profiles_.empty()) {
        return nullptr;
    }
    // Comparing names lets SetActivePlayer change the active player without touching the cache. A
    // failed lookup is cached as null as well, which is why adding a player must clear the cache,
    // not just deleting one.
    if (!cacheValid_ || cachedName_ != activeName_) {
        auto it = const_cast<ProfileMap&>(profiles_).find(activeName_);
        cachedProfile_ = it == profiles_.end() ? nullptr : &it->second;
        cachedName_ = activeName_;
        cacheValid_ = true;
    }
    return cachedProfile_;
}

PlayerProfile& GameInfo::ActiveProfile() {
    PlayerProfile* p = FindActive();
    return p ? *p : defaultProfile_;
}

const PlayerProfile& GameInfo::ActiveProfile() const {
    PlayerProfile* p = FindActive();
    return p ? *p : defaultProfile_;
}

bool GameInfo::HasActiveProfile() const {
    return FindActive() != nullptr;
}

// A name already in use returns false and leaves the active player as it was.
bool GameInfo::AddNewPlayer(const std::string& name) {
    ClearProfileCache();
    if (profiles_.count(name)) {
        return false;
    }
    PlayerProfile profile;
    profile.name = name;
    profiles_.emplace(name, std::move(profile));
    // Must come before AssignUid, which stores the number in the active profile rather than in one
    // passed to it.
    SetActivePlayer(name);
    AssignUid();
    return true;
}

// The active name is left alone. Deleting the active player therefore makes ActiveProfile answer
// the default profile until a name that exists is active again.
void GameInfo::DeletePlayer(const std::string& name) {
    ClearProfileCache();
    profiles_.erase(name);
}

void GameInfo::SetActivePlayer(const std::string& name) {
    activeName_ = name;
    Core::log().WriteLabelled("Select player", "Green", name);
}

std::string GameInfo::PlayerName(int index) const {
    if (index < 0 || size_t(index) >= profiles_.size()) {
        return {};
    }
    // Walks the map from its start, so the index follows the map's order and may shift when
    // players are added or deleted.
    auto it = profiles_.begin();
    std::advance(it, index);
    return it->first;
}

void GameInfo::AssignUid() {
    // A uid counts as taken if a profile or a high-score line carries it, so a new player does not
    // share the number of a deleted one still in the table.
    auto used = [this](int uid) {
        for (const auto& entry : profiles_) {
            if (entry.second.uid == uid) {
                return true;
            }
        }
        for (const HiScoresElem& e : hiScores_) {
            if (e.uid == uid) {
                return true;
            }
        }
        return false;
    };
    int uid = 0;
    // Random draws as the game always made them; the bounded count and the scan after it only
    // matter for a table so full that drawing could run forever.
    for (int attempt = 0; attempt < 100000; ++attempt) {
        // Maps a draw onto the uid range: 0 gives 1, and 32767 gives 1 + int(31998.998) = 31999.
        int candidate = 1 + int(double(Core::Rand()) / 32767.0 * 31998.998);
        if (!used(candidate)) {
            uid = candidate;
            break;
        }
    }
    // Skipped when a draw succeeded, since uid is then no longer 0. If every number is taken, uid
    // stays 0 and that is what the profile gets.
    for (int candidate = 1; uid == 0 && candidate <= kMaxUid; ++candidate) {
        if (!used(candidate)) {
            uid = candidate;
        }
    }
    ActiveProfile().uid = uid;
}

int GameInfo::BonusCount(int kind) const {
    if (kind < 0 || kind >= kBonusKinds) {
        return 0;
    }
    return ActiveProfile().bonuses[size_t(kind)];
}

void GameInfo::SetBonusCount(int kind, int count) {
    if (kind >= 0 && kind < kBonusKinds) {
        ActiveProfile().bonuses[size_t(kind)] = count;
    }
}

bool GameInfo::IsHintShow(const std::string& tip) const {
    return ActiveProfile().shownTips.count(tip) != 0;
}

BonusRecord GameInfo::GetLevelRecord(int stageIndex, int levelIndex) const {
    return LevelRecordOf(ActiveProfile(), stageIndex, levelIndex);
}

void GameInfo::SetLevelRecord(int stageIndex, int levelIndex, const BonusRecord& record) {
    if (stageIndex < 0 || levelIndex < 0) {
        return;
    }
    std::vector<std::vector<BonusRecord>>& stages = ActiveProfile().levelInfo;
    // Stages and levels grow by one entry at the end, whatever the index, so a new record lands at
    // its own index only when records are first written in playing order.
    if (size_t(stageIndex) >= stages.size()) {
        stages.push_back({record});
        return;
    }
    std::vector<BonusRecord>& levels = stages[size_t(stageIndex)];
    if (size_t(levelIndex) < levels.size()) {
        levels[size_t(levelIndex)] = record;
    } else if (size_t(stageIndex) + 1 == stages.size()) {
        // Levels are stored in playing order: only the stage being played grows.
        levels.push_back(record);
    } else {
        Core::log().WriteLabelled("Level record", "DarkRed",
                                  "No record kept past the end of stage " + std::to_string(stageIndex + 1) +
                                      ", level " + std::to_string(levelIndex + 1));
    }
}

// ---------------------------------------------------------------------------------------------
// Progress

void GameInfo::CompleteLevel() {
    PlayerProfile& p = ActiveProfile();
    int n = LevelCount(p.stage);
    p.level += 1;
    p.levelNotComp = false;
    // Past the last level, play moves to the next stage: finishing level 15 of 15 makes the level
    // 16, which becomes level 1 of the following stage.
    if (p.level > n) {
        p.level = 1;
        p.stage += 1;
    }
    if (p.level > p.maxLevel && p.stage == p.maxStage) {
        p.maxLevel = p.level;
    }
    if (p.stage > p.maxStage) {
        p.maxStage = p.stage;
        p.maxLevel = 1;
        // On reaching a new furthest stage, the bonus stock is saved as that stage's base, which
        // DestroyCountryProgress later restores. Going past the last stage stores it under stage
        // 1, as stageInfo has no entry beyond kStageCount.
        int record = p.stage > kStageCount ? 1 : p.stage;
        if (record >= 1) {
            for (int i = 0; i < kBonusKinds; ++i) {
                p.stageInfo[size_t(record) - 1].base(i) = p.bonuses[size_t(i)];
            }
        }
    }
    // Wraps round after the base was saved above, because that step needs the stage number before
    // it returns to 1.
    if (p.stage > kStageCount) {
        p.stage = 1;
        p.cycle += 1;
        p.win = true;
    }
}

void GameInfo::DestroyCountryProgress() {
    PlayerProfile& p = ActiveProfile();
    int s = p.maxStage;
    if (s >= 1 && size_t(s) <= p.levelInfo.size()) {
        std::vector<BonusRecord>& levels = p.levelInfo[size_t(s) - 1];
        // Clears the levels reached in the furthest stage: a maxLevel of 3 clears indices 0 to 2.
        // The base counts are left as they are.
        for (size_t l = 0; l < levels.size() && long(l) < long(p.maxLevel); ++l) {
            for (int i = 0; i < kBonusSlots; ++i) {
                levels[l].taken(i) = 0;
                levels[l].used(i) = 0;
            }
        }
    }
    if (s >= 1 && s <= kStageCount) {
        for (int i = 0; i < kBonusKinds; ++i) {
            p.bonuses[size_t(i)] = p.stageInfo[size_t(s) - 1].base(i);
        }
    }
    p.maxLevel = 1;
    p.level = 1;
    p.stage = s;
}

void GameInfo::WriteResultToHiScores() {
    if (!HasActiveProfile()) {
        return; // demo play and the default profile leave the table alone
    }
    const PlayerProfile& p = ActiveProfile();
    HiScoresElem entry;
    entry.name = activeName_;
    entry.score = p.score;
    entry.cycle = p.cycle;
    entry.uid = p.uid;
    InsertHiScore(hiScores_, entry);
}

HiScoresElem GameInfo::HiScoresLine(int line) const {
    if (line < 1 || size_t(line) > hiScores_.size()) {
        return HiScoresElem();
    }
    return hiScores_[size_t(line) - 1];
}

void GameInfo::RememberLevelStart() {
    const PlayerProfile& p = ActiveProfile();
    levelStart_.tiles = p.tiles;
    levelStart_.numMatches = p.numMatches;
    levelStart_.score = p.score;
    levelStart_.pieces = p.pieces;
    levelStart_.bonuses = p.bonuses;
    // The profile counts stage and level from 1, the record lookup from 0.
    BonusRecord record = GetLevelRecord(p.stage - 1, p.level - 1);
    for (int i = 0; i < kBonusKinds; ++i) {
        levelStart_.taken[size_t(i)] = record.taken(i);
    }
}

// Puts back the bonus stock and the level's taken counts from the last RememberLevelStart, which
// must have run for this same level. The used counts, score and tiles are not restored here.
void GameInfo::ResetInfoToBeginLevel() {
    PlayerProfile& p = ActiveProfile();
    p.bonuses = levelStart_.bonuses;
    BonusRecord record = GetLevelRecord(p.stage - 1, p.level - 1);
    for (int i = 0; i < kBonusKinds; ++i) {
        record.taken(i) = levelStart_.taken[size_t(i)];
    }
    SetLevelRecord(p.stage - 1, p.level - 1, record);
}

// ---------------------------------------------------------------------------------------------
// Dynamic difficulty

void GameInfo::WriteDifficulty(const char* title, int value) const {
    Core::log().WriteLabelled(title, "DarkBlue", "Current difficulty level: " + std::to_string(value));
}

void GameInfo::IncreaseDifficultyLevel() {
    PlayerProfile& p = ActiveProfile();
    // A lower number is harder, so raising the difficulty counts down and stops at
    // kHardestDifficulty.
    p.difficultyLevel = p.difficultyLevel > kHardestDifficulty ? p.difficultyLevel - 1 : kHardestDifficulty;
    WriteDifficulty("Increase difficulty", p.difficultyLevel);
}

void GameInfo::DecreaseDifficultyLevel() {
    PlayerProfile& p = ActiveProfile();
    p.difficultyLevel = p.difficultyLevel < kEasiestDifficulty ? p.difficultyLevel + 1 : kEasiestDifficulty;
    WriteDifficulty("Decrease difficulty", p.difficultyLevel);
}

void GameInfo::CountFastWin() {
    PlayerProfile& p = ActiveProfile();
    if (p.stage < 2) {
        return;
    }
    // Fast and slow wins share one signed counter, so one of each cancels out. Reaching the step
    // in either direction changes the difficulty and starts again from 0; stage 1 does not count.
    if (++p.completeLevelFactor >= kWinsPerDifficultyStep) {
        p.completeLevelFactor = 0;
        IncreaseDifficultyLevel();
    }
}

void GameInfo::CountSlowWin() {
    PlayerProfile& p = ActiveProfile();
    if (p.stage < 2) {
        return;
    }
    if (--p.completeLevelFactor <= -kWinsPerDifficultyStep) {
        p.completeLevelFactor = 0;
        DecreaseDifficultyLevel();
    }
}

} // namespace Game
