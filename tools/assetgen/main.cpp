// Writes the game's generated assets: zephyra_assetgen GAME_DIR FSDATA_DIR [STAMP]
// or prints the resource file that declares them: zephyra_assetgen - resource-file [menulife|shield]
// or draws the application icon in every size:     zephyra_assetgen - icons HICOLOR_DIR
// or prints the travel map's resource file:        zephyra_assetgen - map-resource-file
// or prints the level map its markers make:         zephyra_assetgen - level-map
#include "Generator.h"
#include "MapArt.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    try {
        if (argc == 3 && std::strcmp(argv[2], "resource-file") == 0) {
            std::fputs(AssetGen::ResourceFileText().c_str(), stdout);
            return 0;
        }
        if (argc == 4 && std::strcmp(argv[2], "resource-file") == 0) {
            const std::string which = argv[3];
            if (which != "menulife" && which != "shield") {
                std::fprintf(stderr, "no resource file %s (menulife, shield)\n", argv[3]);
                return 2;
            }
            std::fputs(
                (which == "menulife" ? AssetGen::MenuLifeResourceText() : AssetGen::ShieldResourceText())
                    .c_str(),
                stdout);
            return 0;
        }
        if (argc == 3 && std::strcmp(argv[2], "scene-resource-file") == 0) {
            std::fputs(AssetGen::SceneResourceText().c_str(), stdout);
            return 0;
        }
        if (argc == 3 && std::strcmp(argv[2], "map-resource-file") == 0) {
            std::fputs(AssetGen::MapResourceFileText().c_str(), stdout);
            return 0;
        }
        if (argc == 3 && std::strcmp(argv[2], "level-map") == 0) {
            std::fputs(AssetGen::MapLevelMapText().c_str(), stdout);
            return 0;
        }
        if (argc == 4 && std::strcmp(argv[2], "icons") == 0) {
            AssetGen::WriteIcons(argv[3]);
            return 0;
        }
        if (argc < 3) {
            std::fprintf(stderr, "usage: %s GAME_DIR FSDATA_DIR [STAMP]\n", argv[0]);
            return 2;
        }
        auto t0 = std::chrono::steady_clock::now();
        std::string summary = AssetGen::GenerateAll({argv[1], argv[2]}, true);
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("Generated assets: %s in %.1f s\n", summary.c_str(), s);
        if (argc > 3)
            std::ofstream(argv[3]) << "done\n";
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "asset generation failed: %s\n", e.what());
        return 1;
    }
}
