// Script classes GameInfo and HiScoresElem, and the global "gameInfo".

#include "core/Services.h"
#include "game/state/GameInfo.h"
#include "script/Binding.h"
#include "script/ScriptInterface.h"

namespace Script {

namespace {

using Game::GameInfo;
using Game::HiScoresElem;

// These four free functions exist because a property needs a getter and a setter to call, while
// HiScoresElem offers plain data members. The name is returned by value, so what the script does
// with its string cannot alter the element.
std::string HiScoreName(const HiScoresElem& e) {
    return e.name;
}
// The name arrives by value, so it can be moved into the element instead of being copied a second
// time. It is stored as given: an empty or very long name is accepted here.
void SetHiScoreName(HiScoresElem& e, std::string name) {
    e.name = std::move(name);
}
int HiScoreScore(const HiScoresElem& e) {
    return e.score;
}
// Overwrites the score alone, with no range check; a negative value is kept as it is. Nothing here
// moves the element to another place in a list, so a changed score does not re-sort anything.
void SetHiScoreScore(HiScoresElem& e, int score) {
    e.score = score;
}

} // namespace

// Publishes the two classes first and the global last, so that the class of gameInfo is already
// registered when the object is handed to scripts. The quoted names are what scripts call, while
// the member pointers are resolved by the compiler. A C++ method can therefore be renamed freely
// as long as its string stays, but a changed string breaks the scripts that use it.
void BindGameInfo(lua_State* L) {
    // Both fields are readable and writable as properties. No constructor is registered here, so
    // this binding gives a script no way to make an element of its own.
    Class<HiScoresElem>(L, "HiScoresElem")
        .Property("name", Fn<&HiScoreName>(), Fn<&SetHiScoreName>())
        .Property("score", Fn<&HiScoreScore>(), Fn<&SetHiScoreScore>());
    // The script name and the C++ name often differ, so look up the pair here before changing
    // either: getWin reads Won, setUID runs AssignUid and isPlayerExist runs HasPlayer. Two
    // similar names are separate calls: getHintsEnabled goes to HintsOn, the counterpart of
    // setHintsEnabled, while HintsEnabled goes to the method of that same name. Load and Save at
    // the end are second names for LoadGameState and SaveGameState, so a change to either method
    // reaches both spellings. Each name has a single overload.
    Class<GameInfo>(L, "GameInfo")
        .Method("getName", {Fn<&GameInfo::ActiveName>()})
        .Method("getLevelFileName", {Fn<&GameInfo::LevelFileName>()})
        .Method("getLevel", {Fn<&GameInfo::Level>()})
        .Method("getStage", {Fn<&GameInfo::Stage>()})
        .Method("getMaxLevel", {Fn<&GameInfo::MaxLevel>()})
        .Method("getMaxStage", {Fn<&GameInfo::MaxStage>()})
        .Method("getLives", {Fn<&GameInfo::Lives>()})
        .Method("getScore", {Fn<&GameInfo::Score>()})
        .Method("getNumberOfPlayers", {Fn<&GameInfo::PlayerCount>()})
        .Method("getMenuParam1", {Fn<&GameInfo::MenuParam1>()})
        .Method("getWiseTipNumber", {Fn<&GameInfo::WiseTipNumber>()})
        .Method("getNumOfWiseTips", {Fn<&GameInfo::WiseTipCount>()})
        .Method("getCycle", {Fn<&GameInfo::Cycle>()})
        .Method("getSoundVolume", {Fn<&GameInfo::SoundVolume>()})
        .Method("getMusicVolume", {Fn<&GameInfo::MusicVolume>()})
        .Method("getNumOfSplashes", {Fn<&GameInfo::SplashCount>()})
        .Method("getLevelTime", {Fn<&GameInfo::LevelTime>()})
        .Method("getSunEnergy", {Fn<&GameInfo::SunEnergy>()})
        .Method("getBonusCount", {Fn<&GameInfo::BonusCount>()})
        .Method("IsHintShow", {Fn<&GameInfo::IsHintShow>()})
        .Method("AddNewPlayer", {Fn<&GameInfo::AddNewPlayer>()})
        .Method("isPlayerExist", {Fn<&GameInfo::HasPlayer>()})
        .Method("IsArtefactSwapped", {Fn<&GameInfo::IsArtefactSwapped>()})
        .Method("getWin", {Fn<&GameInfo::Won>()})
        .Method("IsGameOver", {Fn<&GameInfo::IsGameOver>()})
        .Method("getViewHistory", {Fn<&GameInfo::ViewHistory>()})
        .Method("getShowHelp", {Fn<&GameInfo::ShowHelp>()})
        .Method("getFullscreen", {Fn<&GameInfo::Fullscreen>()})
        .Method("getShowSSTip", {Fn<&GameInfo::ShowSSTip>()})
        .Method("NeedDecLivesOnExit", {Fn<&GameInfo::NeedDecLivesOnExit>()})
        .Method("NoPlayers", {Fn<&GameInfo::NoPlayers>()})
        .Method("getCustomCursor", {Fn<&GameInfo::CustomCursor>()})
        .Method("getHintsEnabled", {Fn<&GameInfo::HintsOn>()})
        .Method("getUseExternalScreensaver", {Fn<&GameInfo::UseExternalScreensaver>()})
        .Method("getUseScreensaver", {Fn<&GameInfo::UseScreensaver>()})
        .Method("getNeedCollectArtefact", {Fn<&GameInfo::NeedCollectArtefact>()})
        .Method("HintsEnabled", {Fn<&GameInfo::HintsEnabled>()})
        .Method("setLevelTime", {Fn<&GameInfo::SetLevelTime>()})
        .Method("setSunEnergy", {Fn<&GameInfo::SetSunEnergy>()})
        .Method("setLives", {Fn<&GameInfo::SetLives>()})
        .Method("setScore", {Fn<&GameInfo::SetScore>()})
        .Method("setMenuParam1", {Fn<&GameInfo::SetMenuParam1>()})
        .Method("setWiseTipNumber", {Fn<&GameInfo::SetWiseTipNumber>()})
        .Method("setCycle", {Fn<&GameInfo::SetCycle>()})
        .Method("setSoundVolume", {Fn<&GameInfo::SetSoundVolume>()})
        .Method("setMusicVolume", {Fn<&GameInfo::SetMusicVolume>()})
        .Method("setBonusCount", {Fn<&GameInfo::SetBonusCount>()})
        .Method("setWin", {Fn<&GameInfo::SetWon>()})
        .Method("setViewHistory", {Fn<&GameInfo::SetViewHistory>()})
        .Method("setShowHelp", {Fn<&GameInfo::SetShowHelp>()})
        .Method("setFullscreen", {Fn<&GameInfo::SetFullscreen>()})
        .Method("setShowSSTip", {Fn<&GameInfo::SetShowSSTip>()})
        .Method("setCustomCursor", {Fn<&GameInfo::SetCustomCursor>()})
        .Method("setHintsEnabled", {Fn<&GameInfo::SetHintsOn>()})
        .Method("setNeedShowArtefactTip", {Fn<&GameInfo::SetNeedShowArtefactTip>()})
        .Method("ShowHint", {Fn<&GameInfo::ShowHint>()})
        .Method("setActivePlayer", {Fn<&GameInfo::SetActivePlayer>()})
        .Method("DeletePlayer", {Fn<&GameInfo::DeletePlayer>()})
        .Method("ArtefactSwapped", {Fn<&GameInfo::ArtefactSwapped>()})
        .Method("CompleteLevel", {Fn<&GameInfo::CompleteLevel>()})
        .Method("LoadLevelMap", {Fn<&GameInfo::LoadLevelMap>()})
        .Method("LoadGameState", {Fn<&GameInfo::LoadGameState>()})
        .Method("SaveGameState", {Fn<&GameInfo::SaveGameState>()})
        .Method("setUID", {Fn<&GameInfo::AssignUid>()})
        .Method("WriteResultToHiScores", {Fn<&GameInfo::WriteResultToHiScores>()})
        .Method("ResetInfoToBeginLevel", {Fn<&GameInfo::ResetInfoToBeginLevel>()})
        .Method("DestroyCountryProgress", {Fn<&GameInfo::DestroyCountryProgress>()})
        .Method("FirstMultIsShow", {Fn<&GameInfo::FirstMultIsShow>()})
        .Method("IncreaseDifficultyLevel", {Fn<&GameInfo::IncreaseDifficultyLevel>()})
        .Method("getPlayerName", {Fn<&GameInfo::PlayerName>()})
        .Method("getStageStartMusicName", {Fn<&GameInfo::StageStartMusicName>()})
        .Method("getStageMainMusicName", {Fn<&GameInfo::StageMainMusicName>()})
        .Method("getStageMainMusicDelay", {Fn<&GameInfo::StageMainMusicDelay>()})
        .Method("getStageStartFadeSpeed", {Fn<&GameInfo::StageStartFadeSpeed>()})
        .Method("getStageMainFadeSpeed", {Fn<&GameInfo::StageMainFadeSpeed>()})
        .Method("getHiScoresLine", {Fn<&GameInfo::HiScoresLine>()})
        .Method("Load", {Fn<&GameInfo::LoadGameState>()})
        .Method("Save", {Fn<&GameInfo::SaveGameState>()});
    // Game info may not exist yet when the classes are bound. In that case this step is skipped
    // and gameInfo stays unset until SetGameInfoGlobal is called with the object.
    if (Core::services().gameInfo) {
        SetGameInfoGlobal(L, Core::services().gameInfo);
    }
}

// Sets the global apart from the class registration, so it can be called once the object exists,
// or again to point scripts at another one. The classes must be bound first. The pointer is passed
// on without a null check, and the object has to stay alive for as long as scripts can reach it
// through the global.
void SetGameInfoGlobal(lua_State* L, Game::GameInfo* gameInfo) {
    SetGlobal(L, "gameInfo", gameInfo);
}

} // namespace Script
