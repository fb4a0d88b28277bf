#pragma once

#include "core/ControllerManager.h"
#include "core/Services.h"
#include "gui/CursorSet.h"
#include "gui/GUIManager.h"
#include "gui/InputRouter.h"
#include "gui/MessageQueue.h"
#include "gui/ScreenStack.h"
#include "gui/WidgetFactory.h"
#include "support/RecordingRenderDevice.h"
#include "support/ScopedServices.h"

#include <gtest/gtest.h>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

// The GUI services of one run, behind the service pointers, drawing into a recorder.
class GuiFixture : public ::testing::Test {
protected:
    GuiFixture() : gui(factory), screen(router, Gui::messageQueue()) {
        Gui::RegisterBasicWidgets(factory);
        Core::services().gui = &gui;
        Core::services().screen = &screen;
        Core::services().router = &router;
        Core::services().controllers = &controllers;
        Core::services().cursors = &cursors;
        Core::services().renderDevice = &device;
        device.CreateDevice(true);
        router.SetPointerSource([this] { return pointer; });
        Gui::messageQueue().Clear();
    }
    ~GuiFixture() override {
        controllers.Clear();
        Gui::messageQueue().Clear();
    }

    // A layer built from GUI file text holding one "Layer" element.
    std::unique_ptr<Gui::Layer> Build(const std::string& layerXml) {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(layerXml.c_str()));
        return gui.BuildLayer(doc.document_element());
    }
    // A widget made by the factory from one element.
    std::unique_ptr<Gui::Widget> Make(const std::string& elementXml) {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(elementXml.c_str()));
        return factory.Create(doc.document_element());
    }
    // Every queued message as "publisher:data:param", taken from the queue.
    std::vector<std::string> Drain() {
        std::vector<std::string> out;
        Gui::Message m;
        while (Gui::messageQueue().TakeFirst(m)) {
            out.push_back(m.Publisher() + ":" + m.Data() + ":" + std::to_string(m.IntegerParam()));
        }
        return out;
    }

    Gui::WidgetFactory factory;
    Gui::InputRouter router;
    Gui::GUIManager gui;
    Gui::ScreenStack screen;
    Core::ControllerManager controllers;
    Gui::CursorSet cursors;
    Render::RecordingRenderDevice device;
    Core::Point pointer;
    // Last: the services are put back before the objects they point at go.
    TestSupport::ScopedServices services_;
};
