#pragma once

#include "../state/StateFixture.h"
#include "FieldTestSupport.h"
#include "game/field/EndLevelManager.h"
#include "game/field/GameInfoProgress.h"
#include "game/state/GameInfo.h"

#include <map>

namespace FieldTest {

// The screen side of the field as far as the tests need it: what was pushed, sent and set, the
// tip boxes and the particle effects.
struct ScreenHost : Field::IFieldScreen, Field::IFieldParticles {
    explicit ScreenHost(Game::GameInfo& info) : info(info) {}

    Game::GameInfo& info;
    std::vector<std::string> pushed;
    std::vector<std::string> sent; // "layer/widget:publisher:data"
    std::map<std::string, std::string> variables;
    std::vector<std::string> particles;
    std::vector<std::string> tipBoxes;
    float levelTimeAtStatistics = -1; // the profile's levelTime when the results were filled
    std::map<std::string, std::string> texts;

    void PushLayer(const std::string& layer) override { pushed.push_back(layer); }
    void SendToWidget(const std::string& layer, const std::string& widget, const Gui::Message& m) override {
        sent.push_back(layer + "/" + widget + ":" + m.Publisher() + ":" + m.Data());
        if (widget == "GameStatistics" && m.Is("Start")) {
            levelTimeAtStatistics = info.ActiveProfile().levelTime;
        }
    }
    void SetTextVariable(const std::string& name, const std::string& value) override {
        variables[name] = value;
    }
    // The variables as the shown texts last took them.
    void RefreshTexts() override { shownVariables = variables; }
    std::map<std::string, std::string> shownVariables;
    Field::ParticleLink Start(const std::string& name, float, float) override {
        particles.push_back(name);
        return Field::ParticleLink();
    }
    void Move(const Field::ParticleLink&, float, float) override {}
    void Stop(const std::string&) override {}
    // The boxes opened, by tip name; each box is 200 x 100 and is placed, looked at and closed.
    bool OpenTipBox(const std::string& tip, const std::string&, bool, int& w, int& h) override {
        tipBoxes.push_back(tip);
        w = 200;
        h = 100;
        return refuseBox ? false : true;
    }
    void PlaceTipBox(int x, int y) override { boxPlace = {x, y}; }
    void SetTipBoxLook(int alpha, float, bool input) override {
        boxAlpha = alpha;
        boxInput = input;
    }
    void CloseTipBox() override { ++boxesClosed; }
    int TipBoxCheckState() override { return checkState; }
    std::pair<int, int> boxPlace{-1, -1};
    int boxAlpha = -1;
    bool boxInput = false;
    int boxesClosed = 0;
    int checkState = 1;
    bool refuseBox = false;
    std::string Text(const std::string& key) override {
        auto it = texts.find(key);
        return it == texts.end() ? key : it->second;
    }
    bool Sent(const std::string& entry) const {
        return std::find(sent.begin(), sent.end(), entry) != sent.end();
    }
    int Particles(const std::string& name) const {
        return int(std::count(particles.begin(), particles.end(), name));
    }
};

struct TrackSound : RecordingSound {
    std::vector<std::string> tracks; // "in:", "out:", "play:", "stop:" + name
    void FadeInTrack(const std::string& t, float) override { tracks.push_back("in:" + t); }
    void FadeOutTrack(const std::string& t, float) override { tracks.push_back("out:" + t); }
    void PlayTrack(const std::string& t, float) override { tracks.push_back("play:" + t); }
    void StopTrack(const std::string& t) override { tracks.push_back("stop:" + t); }
};

// A hand-drawn board whose field reaches a real profile ("Ann", stage 1, level 1) through the
// GameInfo progress, in a temporary game folder with a two-by-three level map.
class FlowBoard : public Board {
protected:
    StateTest::StateEnv env{std::vector<int>{3, 3}};
    std::unique_ptr<ScreenHost> screen;
    std::unique_ptr<ProfileProgress> progress;
    TrackSound tracks;

    void SetUp() override {
        Board::SetUp();
        env.info.LoadLevelMap();
        ASSERT_TRUE(env.info.AddNewPlayer("Ann"));
        Attach();
        std::map<std::string, std::string> tipTexts;
        for (const char* name : {"msg_1",        "msg_2",        "msg_3",
                                 "msg_4",        "locked_chip",  "double_locked_chip",
                                 "stone",        "ice",          "thisIsMusor",
                                 "bonus_1",      "bonus_2",      "bonus_3",
                                 "bonus_4",      "LifeBonus",    "clickBonus_1",
                                 "clickBonus_2", "clickBonus_3", "clickBonus_4",
                                 "thisIsTimer",  "artefactSwap", "soYouCollectSun",
                                 "goalCard",     "youTakeSun"}) {
            tipTexts[name] = std::string("Text of ") + name;
        }
        field->Tips().SetTexts(tipTexts);
    }
    void Attach() {
        screen = std::make_unique<ScreenHost>(env.info);
        progress = std::make_unique<ProfileProgress>(*field, env.info, *screen);
        field->SetParticles(screen.get());
        field->SetSound(&tracks);
    }
    Game::PlayerProfile& Profile() { return env.info.ActiveProfile(); }
    // Ann has read the first level's goal card and the clock's tip (for tests about other things).
    void ReadFirstLevelTips() {
        env.info.ShowHint("goalCard");
        env.info.ShowHint("thisIsTimer");
    }
    int TrackCount(const std::string& sample) const { return tracks.Count(sample); }

    // A level as the flow runs it: started, the clock running from the first click.
    // Without `check` the end-of-level check stays off, so a board without artefact pieces is
    // not won at once.
    void Begin(bool check = false) {
        FieldTest::Mutable(*field).flags.levelCheckEnabled = check;
        FieldTest::Mutable(*field).flags.endLevelManager = false;
        field->Context().levelNotComp = true;
        Profile().levelNotComp = true;
        FieldTest::Mutable(*field).flags.stopTime = false;
        FieldTest::Mutable(*field).falls.settled = true; // the drop-in has come to rest
        FieldTest::Mutable(*field).scoring.lives = Profile().lives;
    }
    template <typename T> int Count() const { return int(Live<T>().size()); }
};

} // namespace FieldTest
