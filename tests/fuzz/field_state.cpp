// The help lessons' field state reader must survive any bytes: a state is taken whole or
// refused, and a field it builds plays on under scripted presses as a lesson would.
#include "core/ControllerManager.h"
#include "core/MessageBox.h"
#include "game/field/FieldModel.h"
#include "unit/field/FieldStateAccess.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Core::SetMessageBoxPresenter([](const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    Core::ControllerManager controllers;
    Field::FieldModel field("fuzz", controllers);
    field.SetWallClock([] { return std::time_t(7); });
    field.Context().helpPlayback = true;
    field.Help().SetChips({1, 2, 3});
    if (!field.Help().LoadFieldStateText(std::string(reinterpret_cast<const char*>(data), size), "fuzz")) {
        return 0;
    }
    FieldTest::Mutable(field).flags.fieldActive = true;
    FieldTest::Mutable(field).flags.stopTime = false;
    field.FindMoves();
    for (int frame = 0; frame < 40; ++frame) {
        if (frame % 10 == 0) {
            const int cx = (frame / 10) % field.Columns();
            field.MouseDown(field.OriginX() + 40 * cx + 20, field.OriginY() + 20);
            field.MouseUp(field.OriginX() + 40 * cx + 20, field.OriginY() + 20);
        }
        controllers.Commit();
        controllers.Update(0.05f);
    }
    return 0;
}
