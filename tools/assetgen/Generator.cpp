/*
 * Runs the generators one after another and builds the text of the resource file that declares
 * their output. GenerateAll writes to disk and then counts what the output folders hold.
 * ResourceFileText only returns a string. Both walk the GameFonts table, so a font added there is
 * baked and declared without a change here.
 */
#include "Generator.h"

#include "Audio.h"
#include "Chips.h"
#include "Fonts.h"
#include "MapArt.h"
#include "Textures.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace AssetGen {

void GenerateFonts(const std::string& gameDir) {
    for (const FontStyle& style : GameFonts())
        WriteFont(BakeFont(style), gameDir);
}

void GenerateTextures(const std::string& gameDir) {
    WriteTextures(gameDir);
}

void GenerateSounds(const std::string& gameDir) {
    WriteSounds(gameDir);
}

// The steps run in the order listed, on the calling thread. An exception from one of them ends the
// run, leaving the files of earlier steps in place.
std::string GenerateAll(const OutputFolders& out, bool verbose) {
    using Clock = std::chrono::steady_clock;
    std::ostringstream report;
    // Runs fn at once, whether or not verbose is set; the flag only decides if the time is
    // printed. The steady clock keeps the figure right when the system time is changed meanwhile.
    auto step = [&](const char* what, auto&& fn) {
        auto t0 = Clock::now();
        fn();
        double s = std::chrono::duration<double>(Clock::now() - t0).count();
        if (verbose)
            std::printf("  %-10s %6.2f s\n", what, s);
    };
    step("fonts", [&] { GenerateFonts(out.game); });
    step("textures", [&] { GenerateTextures(out.game); });
    step("menus", [&] { GenerateMenuArt(out.game); });
    step("levelend", [&] { WriteLevelEndArt(out.game); });
    step("map", [&] { WriteMapArt(out.game); });
    step("particles", [&] { WriteParticleSprites(out.game); });
    step("menulife", [&] { WriteMenuLifeArt(out.game); });
    step("shield", [&] { WriteShieldArt(out.game); });
    step("story", [&] { WriteStoryArt(out.game); });
    step("scenes", [&] { WriteSceneArt(out.game); });
    step("splash", [&] { WriteSplash(out.fsdata); });
    step("ship", [&] { WriteShipArt(out.game, out.fsdata); });
    step("sounds", [&] { GenerateSounds(out.game); });
    uintmax_t total = 0;
    size_t files = 0;
    // Counts whatever lies in these four folders now, including files left from earlier runs. All
    // four must exist by this point, since the iterator throws on a missing folder.
    for (const std::string& dir :
         {out.game + "/font", out.game + "/textures", out.game + "/sound", out.fsdata})
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
            if (e.is_regular_file()) {
                total += e.file_size();
                ++files;
            }
    // Whole KiB, rounded down: 1535 bytes count as 1.
    report << files << " files, " << total / 1024 << " KiB";
    return report.str();
}

namespace {
// Works on one source character at a time, so an ampersand it has just written is not escaped
// again: "a&b" becomes "a&amp;b". The sign '>' may stand as it is in an XML attribute.
std::string Escape(const std::string& s) {
    std::string r;
    for (char c : s)
        r += c == '&' ? "&amp;" : (c == '<' ? "&lt;" : (c == '"' ? "&quot;" : std::string(1, c)));
    return r;
}
} // namespace

std::string ResourceFileText() {
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
    x << "<!-- Generated pictures, fonts and sounds (tools/assetgen; regenerate with\n"
         "     \"zephyra_assetgen - resource-file\"). Game-group textures are uploaded with the field. -->\n";
    x << "<Resources>\n  <Fonts>\n";
    for (const FontStyle& style : GameFonts()) {
        // The space width is read from the baked font, so each font is baked here too, though only
        // its name and spaceSize are used.
        BakedFont f = BakeFont(style);
        x << "    <font name=\"" << f.name << "\" scale=\"1.0\" track=\"2.0\" spaceSize=\"" << f.spaceSize
          << "\"/>\n";
    }
    x << "  </Fonts>\n  <Textures2D>\n";
    // Writes one texture2D element. Optional attributes are added before the closing "/>", so a
    // new one must go above that line.
    auto declare = [&](const TextureItem& t) {
        x << "    <texture2D id=\"" << t.id << "\" path=\"" << Escape(t.path) << "\" group=\"" << t.group
          << "\" upload=\"" << (t.group == "Common" ? "true" : "false") << "\"";
        // Loaded when first drawn: the common pictures, and the field's pictures that a level
        // may never show (six of the seven backgrounds, the second chip sheet for levels of
        // fewer colours, the other countries' decorations, the chain pictures).
        const bool everyLevel = t.id == "ChipSheet1" || t.id == "squarePieces";
        // A Common texture is always deferred. A Game texture is deferred unless it belongs to an
        // atlas or is one of the two named above: "ChipSheet1" loads with its group, while another
        // Game sheet without an atlas waits. Other groups get no deferred attribute.
        if (t.group == "Common" || (t.group == "Game" && t.atlas.empty() && !everyLevel))
            x << " deferred=\"true\"";
        if (!t.atlas.empty())
            x << " atlas=\"" << t.atlas << "\"";
        x << "/>\n";
    };
    for (const TextureItem& t : TextureItems())
        declare(t);
    for (const TextureItem& t : ExtraTextureItems())
        declare(t);
    // Both blocks must come before the closing Textures2D tag, as they are inserted into the open
    // element.
    x << MenuResourceLines();
    x << LevelEndResourceText();
    x << "  </Textures2D>\n  <Sounds>\n";
    for (const SampleItem& s : SampleItems())
        x << "    <sample id=\"" << s.id << "\" path=\"" << s.file << "\" mix=\"" << s.mix << "\"/>\n";
    for (const TrackItem& t : TrackItems())
        x << "    <track id=\"" << t.id << "\" path=\"" << t.file << "\" tag=\"" << t.tag
          << "\" useSoundVolume=\"" << (t.useSoundVolume ? "true" : "false") << "\"/>\n";
    x << "  </Sounds>\n  <Animations>\n";
    for (int c = 0; c < kChipColours; ++c) {
        int first = ChipFirstFrame(c);
        x << "    <!-- colour " << c << ": " << ChipShapeName(c) << " -->\n";
        // Sheet ids start at 1 and ChipSheetOf at 0, so sheet 0 gives "#ChipSheet1".
        x << "    <animation id=\"ChipAnim" << c << "\" texture=\"#ChipSheet" << ChipSheetOf(c) + 1
          << "\">\n";
        // The count covers the frames of the whole sheet, while first and last pick this colour's
        // run. Last is inclusive, hence the -1.
        x << "      <frames width=\"" << kChipFrame << "\" height=\"" << kChipFrame << "\" count=\""
          << kColoursPerSheet * kChipFrames << "\" first=\"" << first << "\" last=\""
          << first + kChipFrames - 1 << "\"/>\n";
        x << "      <playback play=\"false\" loop=\"true\" forward=\"true\" fps=\"30\"/>\n";
        x << "    </animation>\n";
    }
    x << "  </Animations>\n</Resources>\n";
    return x.str();
}

} // namespace AssetGen
