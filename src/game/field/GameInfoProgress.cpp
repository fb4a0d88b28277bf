/*
 * Keeps the player's gains and losses on the field in a GameInfo, and counts taken and used
 * bonuses in the record of the current level. The two exit preparations also send the matching
 * wording to the screen's dialogs. Level, GameInfo and screen are held by reference: they must
 * outlive this object, and a new stage or level in the context applies from the next call.
 */
#include "game/field/GameInfoProgress.h"

#include "game/field/FieldScreen.h"
#include "game/field/LevelContext.h"
#include "game/state/GameInfo.h"

namespace Field {

GameInfoProgress::GameInfoProgress(const LevelContext& level, Game::GameInfo& info, IFieldScreen& screen)
    : level_(level), info_(info), screen_(screen) {}

void GameInfoProgress::SetConfirmTexts(const std::string& key) {
    for (const char* layer : {"ExitGame", "ExitGameNoLostLife"}) {
        screen_.SendToWidget(layer, "ConfirmText", Gui::Message("SetText", key));
    }
}

void GameInfoProgress::PrepareExitWithoutLoss() {
    SetConfirmTexts("EndGame");
    info_.SetNeedDecLivesOnExit(false);
}

void GameInfoProgress::PrepareExitWithLifeLoss() {
    // Lives of 2 still leave one after the loss; 1 or fewer picks the last-life text.
    SetConfirmTexts(info_.ActiveProfile().lives < 2 ? "EndGameAndLostLastLife" : "EndGameAndLostLife");
    info_.SetNeedDecLivesOnExit(true);
}

void GameInfoProgress::SetTimeToLevel(float t) {
    info_.ActiveProfile().timeToLevel = t;
}

void GameInfoProgress::AddMatches(int n) {
    info_.AddNumMatches(n);
}

void GameInfoProgress::AddTiles(int n) {
    info_.AddTiles(n);
}

void GameInfoProgress::SetScore(int score) {
    info_.SetScore(score);
}

void GameInfoProgress::SetLives(int lives) {
    info_.SetLives(lives);
}

void GameInfoProgress::AddPieces(int n) {
    info_.ActiveProfile().pieces += n;
}

void GameInfoProgress::SetArtefactSwapped() {
    info_.ArtefactSwapped();
}

void GameInfoProgress::SetBonusStock(int slot, int count) {
    info_.SetBonusCount(slot, count);
}

void GameInfoProgress::ChangeLevelRecord(int slot, int group) {
    if (slot < 0 || slot >= Game::kBonusSlots) {
        return;
    }
    // Context numbers count from 1 and record numbers from 0. The copy is changed and then stored
    // whole, and the used counts follow the kBonusSlots taken ones.
    Game::BonusRecord record = info_.GetLevelRecord(level_.stage - 1, level_.level - 1);
    ++record.counts[size_t(group * Game::kBonusSlots + slot)];
    info_.SetLevelRecord(level_.stage - 1, level_.level - 1, record);
}

void GameInfoProgress::AddTakenBonus(int slot) {
    ChangeLevelRecord(slot, 0);
}

void GameInfoProgress::AddUsedBonus(int slot) {
    ChangeLevelRecord(slot, 1);
}

} // namespace Field
