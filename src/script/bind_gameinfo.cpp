// Script classes GameInfo and HiScoresElem, and the global "gameInfo".

#include "core/Services.h"
#include "game/state/GameInfo.h"
#include "script/Binding.h"
#include "script/ScriptInterface.h"

namespace Script {

namespace {

using Game::GameInfo;
using Game::HiScoresElem;

// Gives scripts the player data and the high score entries. Entries are reached through four small
// accessors, since name and score are plain fields, while the GameInfo methods are bound directly,
// with no wrapper in between. Registration describes both classes first and then sets "gameInfo"
// if the player data is already among the services. If it is not, the global is left alone and
// SetGameInfoGlobal has to be called once the data exists. Unlike the kernel and resource
// functions, which look their object up at each call, scripts here work through the pointer given
// at that moment.
std::string HiScoreName(const HiScoresElem& e) {
    return e.name;
}
// Takes the name by value because the accessor keeps it: the string made for the call is moved
// into the entry, not copied a second time. The text is stored as it comes, with no limit on
// length and no check for an empty name.
void SetHiScoreName(HiScoresElem& e, std::string name) {
    e.name = std::move(name);
}
// Returns the number by value, so arithmetic on it in a script leaves the entry alone until the
// result is assigned back to the property.
int HiScoreScore(const HiScoresElem& e) {
    return e.score;
}
// Stores the score as given, negative or not. Nothing is sorted here, so changing a score does not
// by itself move the entry among the others.
void SetHiScoreScore(HiScoresElem& e, int score) {
    e.score = score;
}

} // namespace

// Registration itself does not need a player: both classes are described even when the services
// hold no GameInfo. Only the global at the end depends on one.
void BindGameInfo(lua_State* L) {
    // Each property pairs a getter with a setter, so scripts can both read and write the two
    // fields. The getters take a const entry and the setters a mutable one.
    Class<HiScoresElem>(L, "HiScoresElem")
        .Property("name", Fn<&HiScoreName>(), Fn<&SetHiScoreName>())
        .Property("score", Fn<&HiScoreScore>(), Fn<&SetHiScoreScore>());
    // The quoted names are what scripts call, so renaming a C++ method must leave its string alone
    // or every script using it breaks. Names match on both sides except for the last two entries:
    // "Load" and "Save" are second names for LoadGameState and SaveGameState, and both spellings
    // reach the same method. Each method is named without a cast, which works only while it has a
    // single overload; adding another makes the address ambiguous and calls for a static_cast, as
    // with Message::is.
    Class<GameInfo>(L, "GameInfo")
        .Method("getName", {Fn<&GameInfo::getName>()})
        .Method("getLevelFileName", {Fn<&GameInfo::getLevelFileName>()})
        .Method("getLevel", {Fn<&GameInfo::getLevel>()})
        .Method("getStage", {Fn<&GameInfo::getStage>()})
        .Method("getMaxLevel", {Fn<&GameInfo::getMaxLevel>()})
        .Method("getMaxStage", {Fn<&GameInfo::getMaxStage>()})
        .Method("getLives", {Fn<&GameInfo::getLives>()})
        .Method("getScore", {Fn<&GameInfo::getScore>()})
        .Method("getNumberOfPlayers", {Fn<&GameInfo::getNumberOfPlayers>()})
        .Method("getMenuParam1", {Fn<&GameInfo::getMenuParam1>()})
        .Method("getWiseTipNumber", {Fn<&GameInfo::getWiseTipNumber>()})
        .Method("getNumOfWiseTips", {Fn<&GameInfo::getNumOfWiseTips>()})
        .Method("getCycle", {Fn<&GameInfo::getCycle>()})
        .Method("getSoundVolume", {Fn<&GameInfo::getSoundVolume>()})
        .Method("getMusicVolume", {Fn<&GameInfo::getMusicVolume>()})
        .Method("getNumOfSplashes", {Fn<&GameInfo::getNumOfSplashes>()})
        .Method("getLevelTime", {Fn<&GameInfo::getLevelTime>()})
        .Method("getSunEnergy", {Fn<&GameInfo::getSunEnergy>()})
        .Method("getBonusCount", {Fn<&GameInfo::getBonusCount>()})
        .Method("IsHintShow", {Fn<&GameInfo::IsHintShow>()})
        .Method("AddNewPlayer", {Fn<&GameInfo::AddNewPlayer>()})
        .Method("isPlayerExist", {Fn<&GameInfo::isPlayerExist>()})
        .Method("IsArtefactSwapped", {Fn<&GameInfo::IsArtefactSwapped>()})
        .Method("getWin", {Fn<&GameInfo::getWin>()})
        .Method("IsGameOver", {Fn<&GameInfo::IsGameOver>()})
        .Method("getViewHistory", {Fn<&GameInfo::getViewHistory>()})
        .Method("getShowHelp", {Fn<&GameInfo::getShowHelp>()})
        .Method("getFullscreen", {Fn<&GameInfo::getFullscreen>()})
        .Method("getShowSSTip", {Fn<&GameInfo::getShowSSTip>()})
        .Method("NeedDecLivesOnExit", {Fn<&GameInfo::NeedDecLivesOnExit>()})
        .Method("NoPlayers", {Fn<&GameInfo::NoPlayers>()})
        .Method("getCustomCursor", {Fn<&GameInfo::getCustomCursor>()})
        .Method("getHintsEnabled", {Fn<&GameInfo::getHintsEnabled>()})
        .Method("getUseExternalScreensaver", {Fn<&GameInfo::getUseExternalScreensaver>()})
        .Method("getUseScreensaver", {Fn<&GameInfo::getUseScreensaver>()})
        .Method("getNeedCollectArtefact", {Fn<&GameInfo::getNeedCollectArtefact>()})
        .Method("HintsEnabled", {Fn<&GameInfo::HintsEnabled>()})
        .Method("setLevelTime", {Fn<&GameInfo::setLevelTime>()})
        .Method("setSunEnergy", {Fn<&GameInfo::setSunEnergy>()})
        .Method("setLives", {Fn<&GameInfo::setLives>()})
        .Method("setScore", {Fn<&GameInfo::setScore>()})
        .Method("setMenuParam1", {Fn<&GameInfo::setMenuParam1>()})
        .Method("setWiseTipNumber", {Fn<&GameInfo::setWiseTipNumber>()})
        .Method("setCycle", {Fn<&GameInfo::setCycle>()})
        .Method("setSoundVolume", {Fn<&GameInfo::setSoundVolume>()})
        .Method("setMusicVolume", {Fn<&GameInfo::setMusicVolume>()})
        .Method("setBonusCount", {Fn<&GameInfo::setBonusCount>()})
        .Method("setWin", {Fn<&GameInfo::setWin>()})
        .Method("setViewHistory", {Fn<&GameInfo::setViewHistory>()})
        .Method("setShowHelp", {Fn<&GameInfo::setShowHelp>()})
        .Method("setFullscreen", {Fn<&GameInfo::setFullscreen>()})
        .Method("setShowSSTip", {Fn<&GameInfo::setShowSSTip>()})
        .Method("setCustomCursor", {Fn<&GameInfo::setCustomCursor>()})
        .Method("setHintsEnabled", {Fn<&GameInfo::setHintsEnabled>()})
        .Method("setNeedShowArtefactTip", {Fn<&GameInfo::setNeedShowArtefactTip>()})
        .Method("ShowHint", {Fn<&GameInfo::ShowHint>()})
        .Method("setActivePlayer", {Fn<&GameInfo::setActivePlayer>()})
        .Method("DeletePlayer", {Fn<&GameInfo::DeletePlayer>()})
        .Method("ArtefactSwapped", {Fn<&GameInfo::ArtefactSwapped>()})
        .Method("CompleteLevel", {Fn<&GameInfo::CompleteLevel>()})
        .Method("LoadLevelMap", {Fn<&GameInfo::LoadLevelMap>()})
        .Method("LoadGameState", {Fn<&GameInfo::LoadGameState>()})
        .Method("SaveGameState", {Fn<&GameInfo::SaveGameState>()})
        .Method("setUID", {Fn<&GameInfo::setUID>()})
        .Method("WriteResultToHiScores", {Fn<&GameInfo::WriteResultToHiScores>()})
        .Method("ResetInfoToBeginLevel", {Fn<&GameInfo::ResetInfoToBeginLevel>()})
        .Method("DestroyCountryProgress", {Fn<&GameInfo::DestroyCountryProgress>()})
        .Method("FirstMultIsShow", {Fn<&GameInfo::FirstMultIsShow>()})
        .Method("IncreaseDifficultyLevel", {Fn<&GameInfo::IncreaseDifficultyLevel>()})
        .Method("getPlayerName", {Fn<&GameInfo::getPlayerName>()})
        .Method("getStageStartMusicName", {Fn<&GameInfo::getStageStartMusicName>()})
        .Method("getStageMainMusicName", {Fn<&GameInfo::getStageMainMusicName>()})
        .Method("getStageMainMusicDelay", {Fn<&GameInfo::getStageMainMusicDelay>()})
        .Method("getStageStartFadeSpeed", {Fn<&GameInfo::getStageStartFadeSpeed>()})
        .Method("getStageMainFadeSpeed", {Fn<&GameInfo::getStageMainFadeSpeed>()})
        .Method("getHiScoresLine", {Fn<&GameInfo::getHiScoresLine>()})
        .Method("Load", {Fn<&GameInfo::LoadGameState>()})
        .Method("Save", {Fn<&GameInfo::SaveGameState>()});
    // The player data may come up before or after the script interface. This test covers the first
    // case and keeps a null pointer from being bound; in the second the host sets the global
    // later.
    if (Core::services().gameInfo) {
        SetGameInfoGlobal(L, Core::services().gameInfo);
    }
}

// Used both from BindGameInfo and by the host when the player data arrives after registration. The
// pointer is passed on without a null check, so the caller decides whether there is something to
// bind, as BindGameInfo does with its test.
void SetGameInfoGlobal(lua_State* L, Game::GameInfo* gameInfo) {
    SetGlobal(L, "gameInfo", gameInfo);
}

} // namespace Script
