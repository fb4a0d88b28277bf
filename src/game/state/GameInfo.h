#pragma once

#include "game/state/BonusRecord.h"
#include "game/state/GameplayConstants.h"
#include "game/state/HiScores.h"
#include "game/state/LayoutSummary.h"
#include "game/state/LevelMap.h"
#include "game/state/PlayerFile.h"
#include "game/state/PlayerProfile.h"
#include "game/state/StageMusic.h"

#include <functional>
#include <string>
#include <vector>

namespace Game {

// The one store of player data: profiles, options, the high-score table, and the data tables
// (level map, stage music, gameplay constants, layout summary) loaded with them.
//
// Data files are read from the current folder (the game folder); the player file lives in the
// data folder given with SetDataFolder. The scripts reach these methods by their own names
// (getLevel, setLives, ...), which only the script binding spells.
//
// Cases the player file or the scripts can leave open, answered so that nothing crashes and
// nothing valid is lost:
// - while demo mode is on, no profile exists, or the active name names no profile, every
//   profile query reads and changes the unsaved default profile, and no high-score entry is
//   written for it;
// - a player file that cannot be read or parsed leaves the player data in memory as it was
//   (logged as an error); one that holds parts the reader does not take (a second "Profiles",
//   unknown elements or attributes, a second player of one name, ...) is read as far as it
//   goes, logged and told once, and kept aside like an unreadable one before it is first
//   written over; missing "Profiles" or "HiScores" elements give none, a missing
//   "ActivePlayer" an empty active name, a missing "Options" element or attribute keeps the
//   current option;
// - an empty high-score table takes the first result as its first line; a line number outside
//   the table answers an empty entry;
// - indices from scripts (bonus kinds, stages, table lines) are checked; out of range they
//   answer 0 or "" and change nothing;
// - a failed save keeps the previous file and logs an error.
class GameInfo {
public:
    // Runs `work` with its duration left out of the frame time (the kernel's timer).
    using ExcludedTimeRunner = std::function<void(const std::function<void()>& work)>;

    GameInfo();

    void SetDataFolder(const std::string& folder) { dataFolder_ = folder; }
    const std::string& DataFolder() const { return dataFolder_; }
    std::string PlayerFilePath() const;
    void SetExcludedTimeRunner(ExcludedTimeRunner runner) { excludedTime_ = std::move(runner); }
    // Start-up values from the installation settings.
    void SetStartupValues(int numOfSplashes, bool useExternalScreensaver, bool useScreensaver);

    // Level map, music, the player file, constants and the layout summary. Returns whether the
    // player file was read.
    bool Load();
    // Writes the player file safely; returns whether it was written. A player file that was
    // there but could not be read (or not read whole) at Load is kept aside before it is first
    // written over.
    bool Save();
    // Tells the player, once per run, that progress cannot be saved in the data folder.
    void WarnCannotSave(const std::string& reason);
    // The player-file part of Load on text already read: profiles (grouped by the current level
    // map), active name, options and high scores. False, changing nothing, when it is no XML.
    bool LoadPlayerFileText(const std::string& bytes, std::string* error = nullptr);
    // What the last LoadPlayerFileText left out of the file, for a message; empty when it read
    // the whole file.
    const std::string& LeftOutAtLoad() const { return leftOut_; }
    // The player file as Save writes it.
    std::string PlayerFileText() const;

    // Data tables.
    void LoadLevelMap();
    void LoadMusic();
    void LoadGameplayConstants();
    void BuildLayoutSummary();
    bool SaveLevelMap(std::string* error = nullptr);
    const LevelMap& GetLevelMap() const { return levelMap_; }
    LevelMap& GetLevelMap() { return levelMap_; }
    int StageCount() const { return int(levelMap_.size()); }
    int LevelCount(int stage) const; // stage 1-based; 0 when not in the map
    const std::vector<StageMusic>& GetStageMusic() const { return stageMusic_; }
    const GameplayConstants& Constants() const { return constants_; }
    const ChainMessages& GetChainMessages() const { return chainMessages_; }
    int LifeBonusScores() const { return constants_.lifeBonusScores; }
    int MaxTrashOnField() const { return constants_.maxTrashOnField; }
    int AddMaxTrashOnCycle() const { return constants_.addMaxTrashOnCycle; }
    int AbsoluteMaxTrashOnField() const { return constants_.absoluteMaxTrashOnField; }
    int Chain5() const { return constants_.chain5; }
    int Chain9() const { return constants_.chain9; }
    int Chain12() const { return constants_.chain12; }
    BonusRecord GetLayoutSummary(int stageIndex, int levelIndex) const;

    // Profiles.
    PlayerProfile& ActiveProfile();
    const PlayerProfile& ActiveProfile() const;
    // True when ActiveProfile answers a stored profile (not the default one).
    bool HasActiveProfile() const;
    const ProfileMap& Profiles() const { return profiles_; }
    const PlayerProfile& DefaultProfile() const { return defaultProfile_; }
    void SetDemoMode(bool on) { demoMode_ = on; }
    bool DemoMode() const { return demoMode_; }

    BonusRecord GetLevelRecord(int stageIndex, int levelIndex) const;
    void SetLevelRecord(int stageIndex, int levelIndex, const BonusRecord& record);

    void RememberLevelStart();
    const LevelStartSnapshot& LevelStart() const { return levelStart_; }
    void CountFastWin();
    void CountSlowWin();
    void DecreaseDifficultyLevel();

    // Play-field additions.
    void AddTiles(int n) { ActiveProfile().tiles += n; }
    void AddNumMatches(int n) { ActiveProfile().numMatches += n; }
    void AddTotalTime(float t) { ActiveProfile().totalTime += t; }

    // Flags the screens and the play field exchange.
    void SetGameOver(bool on) { gameOver_ = on; }
    void SetNeedCollectArtefact(bool on) { needCollectArtefact_ = on; }
    void SetNeedDecLivesOnExit(bool on) { needDecLivesOnExit_ = on; }
    const PlayerOptions& Options() const { return options_; }
    const std::vector<HiScoresElem>& HiScores() const { return hiScores_; }

    // --- What the scripts call (under the names bind_gameinfo.cpp gives them). ---
    std::string ActiveName() const { return activeName_; }
    std::string LevelFileName() const;
    int Level() const { return ActiveProfile().level; }
    int Stage() const { return ActiveProfile().stage; }
    int MaxLevel() const { return ActiveProfile().maxLevel; }
    int MaxStage() const { return ActiveProfile().maxStage; }
    float LevelTime() const { return ActiveProfile().levelTime; }
    void SetLevelTime(float t) { ActiveProfile().levelTime = t; }
    int Lives() const { return ActiveProfile().lives; }
    void SetLives(int n) { ActiveProfile().lives = n; }
    int Score() const { return ActiveProfile().score; }
    void SetScore(int n) { ActiveProfile().score = n; }
    float SunEnergy() const { return ActiveProfile().sunEnergy; }
    void SetSunEnergy(float e) { ActiveProfile().sunEnergy = e; }
    int BonusCount(int kind) const;
    void SetBonusCount(int kind, int count);
    bool IsHintShow(const std::string& tip) const;
    void ShowHint(const std::string& tip) { ActiveProfile().shownTips.insert(tip); }
    bool IsArtefactSwapped() const { return ActiveProfile().isArtefactSwapped; }
    void ArtefactSwapped() { ActiveProfile().isArtefactSwapped = true; }
    bool& HintsEnabled() { return ActiveProfile().hintsEnabled; }
    bool HintsOn() const { return ActiveProfile().hintsEnabled; }
    void SetHintsOn(bool on) { ActiveProfile().hintsEnabled = on; }
    bool Won() const { return ActiveProfile().win; }
    void SetWon(bool on) { ActiveProfile().win = on; }
    void CompleteLevel();
    bool AddNewPlayer(const std::string& name);
    void DeletePlayer(const std::string& name);
    void SetActivePlayer(const std::string& name);
    int PlayerCount() const { return int(profiles_.size()); }
    std::string PlayerName(int index) const;
    bool HasPlayer(const std::string& name) const { return profiles_.count(name) != 0; }
    bool NoPlayers() const { return profiles_.empty(); }
    void LoadGameState() { Load(); }
    void SaveGameState() { Save(); }
    bool IsGameOver() const { return gameOver_; }
    std::string StageStartMusicName(int stageIndex) const;
    std::string StageMainMusicName(int stageIndex) const;
    float StageMainMusicDelay(int stageIndex) const;
    float StageStartFadeSpeed(int stageIndex) const;
    float StageMainFadeSpeed(int stageIndex) const;
    bool ViewHistory() const { return ActiveProfile().viewHistory; }
    void SetViewHistory(bool on) { ActiveProfile().viewHistory = on; }
    bool ShowHelp() const { return ActiveProfile().showHelp; }
    void SetShowHelp(bool on) { ActiveProfile().showHelp = on; }
    int MenuParam1() const { return ActiveProfile().menuParam1; }
    void SetMenuParam1(int v) { ActiveProfile().menuParam1 = v; }
    int WiseTipNumber() const { return ActiveProfile().wiseTipNumber; }
    void SetWiseTipNumber(int v) { ActiveProfile().wiseTipNumber = v; }
    int WiseTipCount() const { return constants_.wiseTipsTotal; }
    int Cycle() const { return ActiveProfile().cycle; }
    void SetCycle(int v) { ActiveProfile().cycle = v; }
    void AssignUid();
    void WriteResultToHiScores();
    HiScoresElem HiScoresLine(int line) const;
    bool Fullscreen() const { return options_.fullscreen; }
    void SetFullscreen(bool on) { options_.fullscreen = on; }
    int SoundVolume() const { return options_.soundVolume; }
    void SetSoundVolume(int v) { options_.soundVolume = v; }
    int MusicVolume() const { return options_.musicVolume; }
    void SetMusicVolume(int v) { options_.musicVolume = v; }
    bool CustomCursor() const { return options_.customCursor; }
    void SetCustomCursor(bool on) { options_.customCursor = on; }
    bool ShowSSTip() const { return ActiveProfile().showSSTip; }
    void SetShowSSTip(bool on) { ActiveProfile().showSSTip = on; }
    bool NeedDecLivesOnExit() const { return needDecLivesOnExit_; }
    void ResetInfoToBeginLevel();
    void DestroyCountryProgress();
    void FirstMultIsShow() { ActiveProfile().firstMultIsShow = true; }
    bool UseExternalScreensaver() const { return options_.useExternalScreensaver; }
    bool UseScreensaver() const { return options_.useScreensaver; }
    int SplashCount() const { return options_.numOfSplashes; }
    bool NeedCollectArtefact() const { return needCollectArtefact_; }
    void IncreaseDifficultyLevel();
    void SetNeedShowArtefactTip(bool on) { ActiveProfile().needShowArtefactTip = on; }

private:
    void ClearProfileCache() const { cacheValid_ = false; }
    PlayerProfile* FindActive() const;
    const StageMusic* MusicOf(int stageIndex) const;
    void WriteDifficulty(const char* title, int value) const;
    bool WritePlayerFile();
    void TellNotReadWhole();

    ProfileMap profiles_;
    std::string activeName_;
    std::vector<HiScoresElem> hiScores_;
    LevelMap levelMap_;
    bool gameOver_ = false;
    std::vector<StageMusic> stageMusic_;
    ChainMessages chainMessages_;
    GameplayConstants constants_;
    mutable PlayerProfile defaultProfile_;
    bool demoMode_ = false;
    LevelStartSnapshot levelStart_;
    LayoutSummary layoutSummary_;
    bool needDecLivesOnExit_ = false;
    bool needCollectArtefact_ = false;
    PlayerOptions options_;

    std::string dataFolder_;
    // Why the player file must be kept aside before it is written over (it exists but did not
    // read, or not whole, at the last Load); empty when it may be.
    std::string keepAsideBecause_;
    std::string leftOut_;
    bool notReadWholeTold_ = false;
    bool cannotSaveTold_ = false;
    ExcludedTimeRunner excludedTime_;

    // The active profile looked up by name; cleared when profiles are added, deleted or loaded.
    mutable bool cacheValid_ = false;
    mutable std::string cachedName_;
    mutable PlayerProfile* cachedProfile_ = nullptr;
};

} // namespace Game
