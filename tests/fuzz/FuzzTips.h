#pragma once

// The field's one-time tips as the game shows them: the field reads the tips' texts, its screen
// reads the box's controls, and each tip is offered, faded in, clicked across the row of its
// controls, drawn, and closed from its button.
#include "FuzzScreen.h"
#include "game/field/FieldModel.h"
#include "game/field/GameInfoProgress.h"
#include "game/field/GuiFieldScreen.h"
#include "game/field/TipMessageBox.h"
#include "game/state/GameInfo.h"
#include "unit/field/FieldStateAccess.h"

#include <string>

inline void PlayTips(FuzzScreen& scene, const std::string& messagesFile, const std::string& buttonsFile) {
    Game::GameInfo info;
    info.AddNewPlayer("Fuzz");
    info.ActiveProfile().hintsEnabled = true;
    info.ActiveProfile().timeToLevel = 100;
    scene.Install();
    {
        Field::FieldModel field("pole1", scene.controllers);
        Field::GuiFieldScreen screen;
        Field::GameInfoProgress progress(field.Context(), info, screen);
        field.SetScreen(&screen);
        field.SetProgress(&progress);
        field.SetGameInfo(&info);
        screen.SetButtonsFile(buttonsFile);
        field.Tips().LoadTexts(messagesFile);
        FieldTest::Mutable(field).falls.settled = true;
        int shown = 0;
        for (const char* tip : {"msg_1", "bonus_5", "thisIsTimer", "youTakeSun", "noSuchTip"}) {
            const int x = 100 + 150 * shown;
            if (!field.Tips().Show(tip, x, 80 + 110 * shown, shown % 2 == 0, shown == 1)) {
                continue;
            }
            ++shown;
            for (int frame = 0; frame < 12; ++frame) {
                scene.Frame(0.05f);
                Field::TipMessageBox* box = screen.TipBox();
                if (!box) {
                    break;
                }
                if (frame == 8) {
                    // Across the row of the check box and the button, pressed and let go.
                    for (int across = 0; across <= box->Width(); across += 20) {
                        const Core::Point at(box->AbsX() + across, box->AbsY() + 30);
                        box->MouseMove(at);
                        box->MouseDown(at);
                        box->MouseUp(at);
                    }
                    (void)box->TakeButtonPress();
                }
                if (frame % 4 == 0) {
                    box->Draw();
                    scene.device.ClearRecords();
                }
            }
            field.Tips().CloseFromButton();
            for (int frame = 0; frame < 8 && field.Tips().Box().open; ++frame) {
                scene.Frame(0.05f);
            }
        }
        scene.controllers.Clear();
    }
    scene.Uninstall();
}
