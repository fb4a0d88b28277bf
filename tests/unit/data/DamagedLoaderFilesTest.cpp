// Data files that do not parse: every loader writes an error record that names its step and
// the file with the parser's reason, and the game goes on without what the file held.
#include "core/ControllerManager.h"
#include "core/Log.h"
#include "core/Services.h"
#include "effects/ParticleLibrary.h"
#include "game/field/FieldModel.h"
#include "game/screens/help/HelpScreen.h"
#include "game/screens/scenes/SceneObjects.h"
#include "game/screens/story/StoryPages.h"
#include "render/Font.h"
#include "resources/ResourceManager.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Gives each loader a file of broken XML and looks in the log for the record it should leave.
// Every table entry pairs the file name and the expected record title with a function that runs
// the loader, by constructing an object or by calling it, and where possible checks that nothing
// was loaded. The test then repeats the same steps for each entry: write the file, open a log, run
// the loader, close the log and search its text.
struct Loader {
    const char* file;
    const char* title;
    std::function<void(Core::ControllerManager&)> load;
};

} // namespace

TEST(DamagedLoaderFiles, EachLoaderNamesItsFileWithTheParsersReason) {
    const Loader loaders[] = {
        {"help.xml", "Help file load error",
         [](Core::ControllerManager& controllers) {
             Screens::HelpScreen help("Help", "help.xml", controllers);
         }},
        {"HistoryTextEffects.xml", "Story pages load error",
         [](Core::ControllerManager&) { Screens::StoryPages pages("History", "HistoryTextEffects.xml"); }},
        {"traces.xml", "Traces file load error",
         [](Core::ControllerManager& controllers) {
             Field::FieldModel field("pole1", controllers);
             field.SetTracesFile("traces.xml");
             EXPECT_TRUE(field.GetTracePath("timeLine1").empty());
         }},
        {"Artefact.xml", "Scene artefact load error",
         [](Core::ControllerManager&) {
             Screens::ArtefactObject artefact("artefact");
             artefact.Do("0");
             EXPECT_EQ(artefact.PieceCount(), 0u);
         }},
        {"res.xml", "Resource file load error",
         [](Core::ControllerManager&) {
             Render::FontTable fonts;
             Resources::ResourceManager resources(&fonts);
             EXPECT_FALSE(resources.LoadResource("res.xml"));
         }},
        {"Particles.xml", "Particles file load error",
         [](Core::ControllerManager&) {
             EXPECT_FALSE(Effects::ParticleLibrary().LoadParticles("Particles.xml"));
         }},
        {"Effects.xml", "Effects file load error",
         [](Core::ControllerManager&) {
             EXPECT_FALSE(Effects::ParticleLibrary().LoadEffects("Effects.xml"));
         }},
    };
    for (const Loader& loader : loaders) {
        SCOPED_TRACE(loader.file);
        TestSupport::TempDir dir;
        // The loaders are given bare file names, or none at all as with the artefact, so the
        // folder with the damaged file must be the current one.
        TestSupport::ScopedCurrentFolder current(dir.Path());
        // The text is 25 characters long and its elements are never closed, so the parser stops at
        // the last character, offset 24.
        TestSupport::WriteFile(dir / loader.file, "<Data><Unclosed name=\"a\">");
        Core::Log log([] { return std::tm{}; });
        log.Open(dir / "log.htm", true);
        // Made after the log, so it is destroyed first and the services no longer point to the log
        // when that goes.
        TestSupport::ScopedServices scoped;
        Core::services().log = &log;
        Core::ControllerManager controllers;
        loader.load(controllers);
        log.Close();

        const std::string text = TestSupport::ReadFile(dir / "log.htm");
        const std::string start =
            "<B><Font Size = 1 Color = Red Face = Verdana>" + std::string(loader.title) +
            " : </B></Font><Font Size = 1 Color = Black Face = Verdana>" + loader.file + ": ";
        const size_t found = text.find(start);
        if (found == std::string::npos) {
            ADD_FAILURE() << "no record starting " << start << " in\n" << text;
            // Cutting the record out at npos would throw and end the test, so the remaining
            // loaders would go unchecked.
            continue;
        }
        const std::string record = text.substr(found, text.find("</Font><BR>", found) - found);
        EXPECT_NE(record.find(" at offset 24"), std::string::npos) << "where the parser stopped: " << record;
    }
}
