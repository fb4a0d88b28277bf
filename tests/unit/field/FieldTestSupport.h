#pragma once

#include "FieldStateAccess.h"
#include "core/ControllerManager.h"
#include "game/field/FieldController.h"
#include "game/field/FieldModel.h"
#include "game/field/GameInfoProgress.h"
#include "game/field/SquareKind.h"
#include "game/state/GameInfo.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace FieldTest {

struct RecordingSound : Field::IFieldSound {
    std::vector<std::string> samples;
    void PlaySample(const std::string& name) override { samples.push_back(name); }
    int Count(const std::string& name) const { return int(std::count(samples.begin(), samples.end(), name)); }
};

// The field's surroundings as far as the tests look at them: the progress it reports, the
// tip boxes it asks for (each refused, so no box holds the field), the hand cursor and the
// particle effects it starts.
struct RecordingHost : Field::IFieldProgress, Field::IFieldScreen, Field::IFieldParticles {
    std::vector<std::string> tipBoxes;
    std::vector<std::string> particles;
    std::vector<int> taken;
    std::vector<std::pair<int, int>> stock;
    int lastLives = -1;
    int lastScore = -1;
    int tiles = 0;
    int matches = 0;
    float timeToLevel = -1;
    std::vector<bool> handCursor;

    void SetTimeToLevel(float t) override { timeToLevel = t; }
    void AddMatches(int n) override { matches += n; }
    void AddTiles(int n) override { tiles += n; }
    void SetScore(int s) override { lastScore = s; }
    void SetLives(int l) override { lastLives = l; }
    void SetBonusStock(int slot, int count) override { stock.emplace_back(slot, count); }
    void AddTakenBonus(int slot) override { taken.push_back(slot); }
    void SetHandCursor(bool hand) override { handCursor.push_back(hand); }
    bool OpenTipBox(const std::string& tip, const std::string&, bool, int&, int&) override {
        tipBoxes.push_back(tip);
        return false;
    }
    Field::ParticleLink Start(const std::string& name, float, float) override {
        particles.push_back(name);
        return Field::ParticleLink();
    }
    void Move(const Field::ParticleLink&, float, float) override {}
    void Stop(const std::string&) override {}
};

// Makes the field play for the active profile of a GameInfo, on the test's screen.
struct ProfileProgress {
    ProfileProgress(Field::FieldModel& field, Game::GameInfo& info, Field::IFieldScreen& screen)
        : progress(field.Context(), info, screen) {
        field.SetScreen(&screen);
        field.SetProgress(&progress);
        field.SetGameInfo(&info);
    }
    Field::GameInfoProgress progress;
};

// A field on a hand-drawn board. Pictures list rows top first, one character a cell:
// '0'..'9' an ordinary chip of that colour, '.' an empty cell, '#' a hole.
class Board : public ::testing::Test {
protected:
    // Declared before the field so the controllers outlive it.
    Core::ControllerManager controllers;
    RecordingSound sound;
    RecordingHost host;
    std::unique_ptr<Field::FieldModel> field;

    void SetUp() override { Reset(); }

    void Reset(int stage = 1) {
        field.reset();
        controllers.Clear();
        field = std::make_unique<Field::FieldModel>("pole1", controllers);
        field->SetSound(&sound);
        field->SetProgress(&host);
        field->SetScreen(&host);
        field->SetParticles(&host);
        field->SetWallClock([] { return std::time_t(1234567); });
        field->Context().stage = stage;
        field->Context().levelName = "board";
    }

    // Loads a level of the picture's shape through the level file reader, then places its chips.
    void Build(const std::vector<std::string>& picture, const std::string& chips = "0123") {
        std::string xml = "<Levels><Level name=\"board\" time=\"100\" tip_time=\"10\" qMusor=\"4\" chips=\"" +
                          chips + "\">";
        for (const std::string& row : picture) {
            std::string line;
            for (char c : row) {
                line += c == '#' ? '0' : '1';
            }
            xml += "<Line>" + line + "</Line>";
        }
        xml += "</Level></Levels>";
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(xml.c_str()));
        ASSERT_TRUE(field->LoadLevelDocument(doc));
        FieldTest::Mutable(*field).flags.fieldActive = true; // as LoadLevel sets it
        field->ClearSquares();
        int rows = int(picture.size());
        for (int k = 0; k < rows; ++k) {
            for (int x = 0; x < int(picture[size_t(k)].size()); ++x) {
                char c = picture[size_t(k)][size_t(x)];
                if (c >= '0' && c <= '9') {
                    field->AddSquare(x, rows - 1 - k, c - '0');
                }
            }
        }
    }

    void Put(int x, int y, int kind) {
        field->RemoveSquareAt(x, y);
        field->AddSquare(x, y, kind);
    }

    int KindAt(int x, int y) const {
        Field::Square* square = field->SquareAt(x, y);
        return square ? square->kind : Field::SquareKind::Empty;
    }

    // One frame as the main loop runs it.
    void Frame(float dt) {
        controllers.Commit();
        controllers.Update(dt);
        controllers.Commit();
    }
    void Run(float seconds, float dt = 0.01f) {
        for (float t = 0; t < seconds; t += dt) {
            Frame(dt);
        }
    }
    // Runs until the field is idle (nothing blocked, no controller left), at most a minute.
    void Settle() {
        for (int i = 0;
             i < 6000 && (field->IsBlocked() || controllers.ActiveCount() + controllers.PendingCount() > 0);
             ++i) {
            Frame(0.01f);
        }
    }

    template <typename T> std::vector<const T*> Live() const {
        std::vector<const T*> found;
        for (size_t i = 0; i < controllers.ActiveCount(); ++i) {
            if (auto* c = dynamic_cast<const T*>(controllers.Active(i))) {
                found.push_back(c);
            }
        }
        return found;
    }

    int SquaresOn(int x, int y) const {
        int n = 0;
        for (const auto& square : field->Squares()) {
            n += (square->x == x && square->y == y) ? 1 : 0;
        }
        return n;
    }

    // Screen point in the middle of a cell.
    int PX(int x) const { return field->OriginX() + 40 * x + 20; }
    int PY(int y) const { return field->OriginY() + 40 * y + 20; }
    void Click(int x, int y) {
        field->MouseDown(PX(x), PY(y));
        field->MouseUp(PX(x), PY(y));
    }
};

} // namespace FieldTest

namespace FieldTest {

// Replaces every '-' by a background colour (x + 2y) % 4 that never lines up by itself, so a
// picture only needs to draw the chips that matter.
inline std::vector<std::string> Overlay(std::vector<std::string> picture) {
    int rows = int(picture.size());
    for (int k = 0; k < rows; ++k) {
        int y = rows - 1 - k;
        for (size_t x = 0; x < picture[size_t(k)].size(); ++x) {
            char& c = picture[size_t(k)][x];
            if (c == '-') {
                c = char('0' + (int(x) + 2 * y) % 4);
            }
        }
    }
    return picture;
}

} // namespace FieldTest
