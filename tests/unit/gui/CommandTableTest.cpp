// A widget's command table: a known command runs its entry; an unknown one is noted in the log
// with the widget's name, and key presses, which every widget of a layer is handed, are not.
#include "gui/CommandTable.h"

#include "core/Log.h"
#include "core/Services.h"
#include "gui/KeyMessages.h"
#include "gui/Widget.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class Lamp : public Gui::Widget {
public:
    Lamp() : Widget("Lamp") {}
    void AcceptMessage(const Gui::Message& message) override {
        static const Gui::CommandTable<Lamp> kCommands{
            {"On", [](Lamp& l, const Gui::Message&) { l.on = true; }},
            {"Level", [](Lamp& l, const Gui::Message& m) { l.level = m.IntegerParam(); }},
        };
        kCommands.Run(*this, message);
    }
    bool on = false;
    int level = 0;
};

class CommandTableTest : public ::testing::Test {
protected:
    CommandTableTest() {
        log.Open(dir / "log.htm", true);
        Core::services().log = &log;
    }
    std::string LogText() {
        log.Close();
        return TestSupport::ReadFile(dir / "log.htm");
    }

    TestSupport::TempDir dir;
    Core::Log log;
    // Last: the services are put back before the log goes.
    TestSupport::ScopedServices services_;
};

} // namespace

TEST_F(CommandTableTest, AKnownCommandRunsItsEntry) {
    Lamp lamp;
    lamp.AcceptMessage(Gui::Message("On"));
    lamp.AcceptMessage(Gui::Message("Level", 3));
    EXPECT_TRUE(lamp.on);
    EXPECT_EQ(lamp.level, 3);
    EXPECT_EQ(LogText().find("Unknown command"), std::string::npos);
}

TEST_F(CommandTableTest, AnUnknownCommandIsLoggedWithTheWidgetsName) {
    Lamp lamp;
    lamp.AcceptMessage(Gui::Message("Off"));
    EXPECT_FALSE(lamp.on);
    const std::string logged = LogText();
    EXPECT_NE(logged.find("Unknown command"), std::string::npos) << logged;
    EXPECT_NE(logged.find("Lamp does not take"), std::string::npos) << logged;
    EXPECT_NE(logged.find("Off"), std::string::npos) << logged;
}

TEST_F(CommandTableTest, KeyPressesAreNotCommands) {
    Lamp lamp;
    lamp.AcceptMessage(Gui::KeyPressMessage('a'));
    EXPECT_EQ(LogText().find("Unknown command"), std::string::npos);
}
