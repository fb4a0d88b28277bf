// A name typed into an edit box reaches the script on Enter and goes into a list.
#include "support/Installation.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

// Drives an edit box and a list headless: a small GUI file declares them, start.lua connects them
// and a replayed event file types the characters. Enter makes the layer's handler read the box,
// add the text to the list, select it there and print both values. Those printed lines are what
// the test checks.
TEST(TextEntry, TypedNameIsReportedOnEnterAndAddedToTheList) {
    TestSupport::Installation inst;
    namespace fs = std::filesystem;
    // copy_file does not create parent folders, so this one must exist before common.xml goes in.
    fs::create_directories(inst.game + "/resources");
    fs::copy(std::string(ZEPHYRA_GAME_DIR) + "/font", inst.game + "/font", fs::copy_options::recursive);
    fs::copy_file(std::string(ZEPHYRA_GAME_DIR) + "/resources/common.xml",
                  inst.game + "/resources/common.xml");

    TestSupport::WriteFile(inst.game + "/names.xml", R"(<GUI><Layer name="Names"><Script>onNames</Script>
  <Controls>
    <EditBox name="name" limit="5"><position x="300" y="100"/></EditBox>
    <ListBox name="players" width="300" step="40" numOfItems="3"><position x="400" y="300"/>
      <items><item>Ann</item></items></ListBox>
  </Controls></Layer></GUI>)");
    TestSupport::WriteFile(inst.game + "/start.lua", R"(
LoadResource("resources/common.xml")
GUI:LoadLayers("names.xml")
names = GUI:getLayer("Names")
Screen:pushLayer(names)
function onNames(m)
  if m:getPublisher() == "Ok" and m:getData() == "press" then
    local box = names:getWidget("name")
    local text = box:QueryState(Message("Text")):getData()
    print("entered [" .. text .. "]")
    local list = names:getWidget("players")
    list:AcceptMessage(Message("Add", text))
    list:AcceptMessage(Message("Set", text))
    print("current [" .. list:QueryState(Message("CurrentItem")):getData() .. "]")
    box:AcceptMessage(Message("Clear"))
  end
end
)");
    // A leading blank is dropped, "!" is refused, the sixth letter passes the limit of 5, and
    // a backspace takes the last letter back.
    std::string events = "# frame event numbers\n";
    int frame = 2;
    // The box grows from B to Bobby, z is refused at five letters, 8 leaves Bobb and 13 enters it.
    for (int code : {32, 66, 111, 33, 98, 98, 121, 122, 8, 13}) {
        events += std::to_string(frame++) + " char " + std::to_string(code) + "\n";
    }
    TestSupport::WriteFile(inst.game + "/events.txt", events);

    // Ten codes starting at frame 2 leave frame at 12, so the run of 14 frames outlasts the Enter
    // on frame 11.
    auto run = inst.RunHeadless(frame + 2, {"--input", "events.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // The second line is read back from the list, so it shows that the name arrived there.
    EXPECT_NE(run.output.find("entered [Bobb]\ncurrent [Bobb]\n"), std::string::npos) << run.output;
}
