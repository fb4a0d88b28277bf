// Fuzz target: a GUI file, its layers shown one after another, pointed at, typed into and drawn.
#include "FuzzQuiet.h"
#include "core/ControllerManager.h"
#include "core/Services.h"
#include "gui/CursorSet.h"
#include "gui/GUIManager.h"
#include "gui/InputRouter.h"
#include "gui/MessageQueue.h"
#include "gui/ScreenStack.h"
#include "gui/WidgetFactory.h"
#include "support/RecordingRenderDevice.h"

#include <cstdint>
#include <cstdlib>
#include <pugixml.hpp>
#include <string>

// Input that fails to parse as XML is dropped before any service is set. Otherwise a GUI manager,
// router, screen stack, controllers and cursors are built for this input alone and reached by the
// widgets' code through the shared services. Each layer found by name is pushed, sent pointer and
// key events, stepped once, and drawn after its messages are dispatched. Only the recording device
// is kept between inputs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    static Render::RecordingRenderDevice* device = [] {
        auto* d = new Render::RecordingRenderDevice();
        d->CreateDevice(true);
        return d;
    }();
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) {
        return 0;
    }
    Gui::WidgetFactory factory;
    Gui::RegisterBasicWidgets(factory);
    Gui::GUIManager gui(factory);
    Gui::InputRouter router;
    Gui::ScreenStack screen(router, Gui::messageQueue());
    Core::ControllerManager controllers;
    Gui::CursorSet cursors;
    Core::Services& services = Core::services();
    services.gui = &gui;
    services.screen = &screen;
    services.router = &router;
    services.controllers = &controllers;
    services.cursors = &cursors;
    services.renderDevice = device;
    router.SetPointerSource([] { return Core::Point(400, 300); });

    gui.LoadLayerDocument(doc, "fuzz.xml");
    const Core::Point points[] = {{0, 0}, {400, 300}, {799, 599}, {-5, 700}, {120, 80}};
    int shown = 0;
    for (pugi::xml_node element : doc.document_element().children("Layer")) {
        Gui::Layer* layer = gui.FindLayer(element.attribute("name").value());
        // An unknown name does not use up the limit, because the count rises only when a layer was
        // found. The ninth found layer and later ones are skipped.
        if (!layer || ++shown > 8) {
            continue;
        }
        screen.Push(layer);
        for (const Core::Point& p : points) {
            router.MouseMove(p);
            router.MouseDown(p);
            // The release lands away from the press, so this is a drag: pressed at (400, 300), let
            // go at (430, 280).
            router.MouseMove(Core::Point(p.x + 30, p.y - 20));
            router.MouseUp(Core::Point(p.x + 30, p.y - 20));
            router.MouseDoubleClick(p);
        }
        router.KeyPress(97);
        router.KeyPress(8);
        router.KeyPress(13);
        controllers.Commit();
        controllers.Update(0.05f);
        screen.DispatchMessages();
        screen.Draw();
        device->ClearRecords();
    }
    gui.SetTextVariable("LivesLeftCount", "2");
    gui.RefreshTexts();
    screen.Draw();

    controllers.Clear();
    // The queue outlives this call, so messages left in it would reach the next input.
    Gui::messageQueue().Clear();
    router.Clear();
    screen.Clear();
    device->ClearRecords();
    // These point at locals that die on return, so they must not stay in the shared services.
    services.gui = nullptr;
    services.screen = nullptr;
    services.router = nullptr;
    services.controllers = nullptr;
    services.cursors = nullptr;
    services.renderDevice = nullptr;
    return 0;
}
