#pragma once

#include "FieldStateAccess.h"
#include "core/ControllerManager.h"
#include "core/Services.h"
#include "game/field/GameField.h"
#include "resources/ResourceManager.h"
#include "support/ScopedServices.h"
#include "unit/resources/ResourceTestSupport.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace FieldTest {

// The play field widget drawing on the recording device, in a data folder of its own: the
// draw tests of the field share it. Open() writes the pictures as blank PNGs of their sizes,
// loads the resource file's text into the services' resource manager and, given a levels file,
// loads its level "Small".
class DrawnField : public ::testing::Test {
protected:
    struct Picture {
        const char* path;
        int width;
        int height;
    };
    using Draw = Render::RecordingRenderDevice::Draw;

    void Open(const char* resourceText, std::initializer_list<Picture> pictures,
              const char* levels = nullptr) {
        for (const Picture& picture : pictures) {
            folder.WritePng(picture.path, picture.width, picture.height);
        }
        ASSERT_TRUE(resources.LoadResourceText(resourceText, "field.xml"));
        Core::services().resources = &resources;
        field = std::make_unique<Field::GameField>("pole1", controllers);
        if (levels) {
            folder.Write("level.xml", levels);
            field->Model().Context().levelName = "Small";
            ASSERT_TRUE(field->LoadCurrentLevel("level.xml"));
        }
        folder.device.SetScreenTransforms();
    }
    void TearDown() override {
        field.reset();
        controllers.Clear();
    }

    uint32_t Handle(const std::string& id) { return resources.FindTexture2D(id)->handle; }
    // The recorded draws from a texture, in order.
    std::vector<const Draw*> DrawsWith(uint32_t handle) const {
        std::vector<const Draw*> found;
        for (const auto& draw : folder.device.draws) {
            if (draw.textureHandle == handle) {
                found.push_back(&draw);
            }
        }
        return found;
    }
    // One frame's picture on a fresh record.
    void DrawFrame() {
        folder.device.ClearRecords();
        folder.device.BeginFrame();
        field->Draw();
    }
    // Adds and commits a controller, as the field's rules do.
    template <typename T> T* Add(T* controller) {
        field->Model().AddController(controller);
        controllers.Commit();
        return controller;
    }

    ResourceFolder folder;
    Resources::ResourceManager resources;
    Core::ControllerManager controllers;
    std::unique_ptr<Field::GameField> field;
    // Last: the services are put back before the objects they point at go.
    TestSupport::ScopedServices services_;
};

} // namespace FieldTest
