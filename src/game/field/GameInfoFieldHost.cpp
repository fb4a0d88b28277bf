/*
 * Hands the field's requests to two places: player data goes into a GameInfo, while rule calls,
 * tips and particles go back to the FieldModel. The model gets to know this object only through
 * Attach, which has to be called after construction. Bonus counting takes the stage and level from
 * the field's context and writes to the record in the GameInfo. Field and info are held by
 * reference, so both must outlive this object.
 */
#include "game/field/GameInfoFieldHost.h"

#include "core/Random.h"
#include "effects/ParticleEffect.h"
#include "game/field/FieldModel.h"
#include "game/state/GameInfo.h"

namespace Field {

GameInfoFieldHost::GameInfoFieldHost(FieldModel& field, Game::GameInfo& info) : field_(field), info_(info) {}

// The field is given the addresses of this object and of its GameInfo, so both must stay in place
// for as long as the field uses them.
void GameInfoFieldHost::Attach() {
    field_.SetHost(this);
    field_.SetGameInfo(&info_);
}

void GameInfoFieldHost::SetConfirmTexts(const std::string& key) {
    // Both exit dialogs get the same text, so whichever one is opened tells the current cost of
    // leaving.
    for (const char* layer : {"ExitGame", "ExitGameNoLostLife"}) {
        SendToWidget(layer, "ConfirmText", Gui::Message("SetText", key));
    }
}

// The dialog text and the flag change together, so that what the player is told agrees with what
// leaving will do.
void GameInfoFieldHost::PrepareExitWithoutLoss() {
    SetConfirmTexts("EndGame");
    info_.SetNeedDecLivesOnExit(false);
}

void GameInfoFieldHost::PrepareExitWithLifeLoss() {
    // With one life left, leaving costs the last one, so 1 picks the last-life text and 2 the
    // ordinary one.
    SetConfirmTexts(info_.ActiveProfile().lives < 2 ? "EndGameAndLostLastLife" : "EndGameAndLostLife");
    info_.SetNeedDecLivesOnExit(true);
}

void GameInfoFieldHost::SetTimeToLevel(float t) {
    info_.ActiveProfile().timeToLevel = t;
}

void GameInfoFieldHost::AddMatches(int n) {
    info_.AddNumMatches(n);
}

void GameInfoFieldHost::AddTiles(int n) {
    info_.AddTiles(n);
}

void GameInfoFieldHost::SetScore(int score) {
    info_.setScore(score);
}

void GameInfoFieldHost::SetLives(int lives) {
    info_.setLives(lives);
}

void GameInfoFieldHost::AddPieces(int n) {
    // Adds to the total in the profile, while SetScore and SetLives replace theirs.
    info_.ActiveProfile().pieces += n;
}

void GameInfoFieldHost::SetArtefactSwapped() {
    info_.ArtefactSwapped();
}

void GameInfoFieldHost::SetBonusStock(int slot, int count) {
    info_.setBonusCount(slot, count);
}

// The counts lie in blocks of kBonusSlots, block 0 for taken and block 1 for used bonuses. Used
// slot 2 is therefore at index kBonusSlots + 2.
void GameInfoFieldHost::ChangeLevelRecord(int slot, int group) {
    // A slot outside the range would land in the other block or outside the array: taken slot
    // kBonusSlots would count as used slot 0.
    if (slot < 0 || slot >= Game::kBonusSlots) {
        return;
    }
    const LevelContext& context = field_.Context();
    // Stage and level count from 1 in the context and from 0 in the records, so stage 1, level 1
    // is record (0, 0). This is a copy: the increment takes effect only when it is stored back.
    Game::BonusRecord record = info_.GetLevelRecord(context.stage - 1, context.level - 1);
    ++record.counts[size_t(group * Game::kBonusSlots + slot)];
    info_.SetLevelRecord(context.stage - 1, context.level - 1, record);
}

void GameInfoFieldHost::AddTakenBonus(int slot) {
    ChangeLevelRecord(slot, 0);
}

void GameInfoFieldHost::AddUsedBonus(int slot) {
    ChangeLevelRecord(slot, 1);
}

void GameInfoFieldHost::CheckCompleteLevel() {
    field_.CheckCompleteLevel();
}

void GameInfoFieldHost::CheckNoMoves() {
    field_.CheckNoMoves();
}

void GameInfoFieldHost::StartArtefactFlash() {
    field_.StartArtefactFlash();
}

void GameInfoFieldHost::OfferTip(TipCase tip, ClickBonus slot) {
    field_.Tips().Offer(tip, slot);
}

void GameInfoFieldHost::RequestCloseTipBox() {
    field_.Tips().RequestClose();
}

void GameInfoFieldHost::ShowSlotCaption(ClickBonus bonus) {
    field_.Tips().ShowSlotCaption(bonus);
}

void GameInfoFieldHost::ShowSecondSwapCaption() {
    field_.Tips().ShowSecondSwapCaption();
}

void GameInfoFieldHost::SendFieldMessage(const std::string& message) {
    field_.AcceptMessage(Gui::Message(message));
}

void GameInfoFieldHost::ApplyLightning(int x, int y) {
    field_.ApplyLightning(x, y);
}

bool GameInfoFieldHost::ApplySwapBonus(Square& clicked, Square& selected) {
    return field_.ApplySwapBonus(clicked, selected);
}

void GameInfoFieldHost::ApplyBomb(int x, int y) {
    field_.ApplyBomb(x, y);
}

void GameInfoFieldHost::ApplyTimeBonus() {
    field_.ApplyTimeBonus();
}

void GameInfoFieldHost::FireSun() {
    field_.FireSun();
}

void GameInfoFieldHost::StartSunEnergy(const std::vector<Cell>& group) {
    field_.StartSunEnergy(group);
}

void GameInfoFieldHost::CollectLifeBonus(float x, float y) {
    field_.CollectLifeBonus(x, y);
}

void GameInfoFieldHost::StartParticleEffect(const std::string& name, float x, float y) {
    field_.StartParticles(name, x, y);
}

void GameInfoFieldHost::RemoveParticleEffect(const std::string& name) {
    field_.StopParticles(name);
}

void GameInfoFieldHost::StopSunGlow() {
    field_.StopParticles("SunGlow");
}

void GameInfoFieldHost::StartSunSparkle(const Core::Color& colour) {
    ParticleLink sparkle =
        field_.StartParticles("SunSparkle", float(field_.sun.CentreX()), float(field_.sun.CentreY()));
    // Both the link and what it points to are tested before the tint is set. The tint takes shares
    // of 1, so a channel of 51 becomes 0.2; the alpha is always full, whatever the colour's own
    // alpha is.
    if (sparkle && *sparkle) {
        (*sparkle)->SetTint(float(colour.r) / 255.0f, float(colour.g) / 255.0f, float(colour.b) / 255.0f,
                            1.0f);
    }
}

void GameInfoFieldHost::SpinDecorations() {
    Display& display = field_.display;
    display.decorationSpinAt = field_.clock.observerTime;
    // The remainder runs from 0 to 360, which gives whole numbers from -180 to 180, both ends
    // included.
    display.decorationSpin = float(int(Core::Rand() % 361) - 180);
}

} // namespace Field
