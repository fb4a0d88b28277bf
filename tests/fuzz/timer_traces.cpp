// Fuzz target: "traces.xml", the paths the field's sparks follow. The two runs along the level
// gauge start as the field starts them and follow the time left, a closed run goes round one
// path, and a run asks for a path the file may lack; each spark is placed every frame as the
// field's drawing places it.
#include "FuzzQuiet.h"
#include "core/ControllerManager.h"
#include "game/field/FieldModel.h"
#include "game/field/FlowControllers.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <pugixml.hpp>
#include <vector>

namespace {

// The field reads the paths from a file by name, in the working folder.
const char kFile[] = "timer_traces.xml";

void WriteFile(const char* path, const uint8_t* data, size_t size) {
    if (FILE* f = std::fopen(path, "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    static pugi::xml_document* level = [] {
        auto* doc = new pugi::xml_document();
        doc->load_string(R"(<Levels><Level name="fuzz" time="100" tip_time="10" chips="0123">
            <Line>1111</Line><Line>1111</Line><Line>1111</Line></Level></Levels>)");
        return doc;
    }();
    WriteFile(kFile, data, size);

    Core::ControllerManager controllers;
    Field::FieldModel field("pole1", controllers);
    field.SetTracesFile(kFile);
    field.Context().levelName = "fuzz";
    field.LoadLevelDocument(*level);

    std::vector<std::unique_ptr<Field::LevelLighting>> runs;
    Field::LevelLighting::Params timer;
    timer.timer = true;
    for (const char* path : {"timeLine1", "timeLine2"}) {
        timer.path = path;
        timer.offsetY = 3 + int(runs.size());
        runs.push_back(std::make_unique<Field::LevelLighting>(field, timer));
    }
    Field::LevelLighting::Params round;
    round.path = "timeLine1";
    round.closed = true;
    round.sparks = 7;
    round.clipX = 0, round.clipY = 0, round.clipW = 800, round.clipH = 600;
    runs.push_back(std::make_unique<Field::LevelLighting>(field, round));
    Field::LevelLighting::Params missing;
    missing.path = "noSuchPath";
    missing.sparks = 0;
    runs.push_back(std::make_unique<Field::LevelLighting>(field, missing));

    for (int frame = 0; frame < 60; ++frame) {
        // The level clock sweeps past its end, as a level played to the last second does.
        field.SetElapsed(float(frame) * 2.5f);
        for (const auto& run : runs) {
            run->Update(frame % 10 == 9 ? 1.0f : 0.05f);
            bool allPast = true;
            int j = 0;
            for (float p : run->Positions()) {
                allPast = allPast && p >= 1;
                const float q = run->GetParams().closed ? p - std::floor(p) : p;
                float x = 0, y = 0;
                if (q >= 0 && q < 1 && run->PointAt(q, x, y)) {
                    (void)run->SparkAlpha(j);
                }
                ++j;
            }
            run->MarkDrawn(allPast);
            (void)run->IsFinished();
        }
    }
    return 0;
}
