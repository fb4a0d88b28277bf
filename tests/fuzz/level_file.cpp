// The level file reader and the field it builds must survive any bytes: a level is read,
// rejected or not found, and whatever is read can be filled, searched and refilled.
#include "core/ControllerManager.h"
#include "core/MessageBox.h"
#include "game/field/FieldModel.h"
#include "unit/field/FieldStateAccess.h"

#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Core::SetMessageBoxPresenter([](const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) {
        return 0;
    }
    Core::ControllerManager controllers;
    Field::FieldModel field("fuzz", controllers);
    field.SetWallClock([] { return std::time_t(7); });
    field.Context().cycle = 3;
    field.Context().constants = {2, 1, 4};
    pugi::xml_node first = doc.document_element().first_child();
    field.Context().levelName = first.attribute("name").value();
    field.Context().takenCounts = {1, 1, 0, 0, 1, 0, 0};
    if (!field.LoadLevelDocument(doc)) {
        return 0;
    }
    FieldTest::Mutable(field).flags.fieldActive = true;
    field.FillField();
    field.FindMoves();
    field.CheckMatch3(Field::MatchCheck::Score);
    field.RunFalling(-80, 0.01f, 0.01f);
    for (int frame = 0; frame < 50; ++frame) {
        controllers.Commit();
        controllers.Update(0.05f);
    }
    return 0;
}
