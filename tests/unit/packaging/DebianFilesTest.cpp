// The Debian package's own files in packaging/: the machine-readable copyright file names a
// licence for every file group and quotes the licences Debian does not ship itself, word
// for word as the project states them; the changelog's newest entry is the version built.
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

namespace {

using TestSupport::ReadFile;

const std::string kSource = ZEPHYRA_SOURCE_DIR;

// A paragraph of a Debian control-style file: field name to value, continuation lines kept
// with their leading space.
using Paragraph = std::map<std::string, std::string>;

std::vector<Paragraph> Paragraphs(const std::string& text) {
    std::vector<Paragraph> paragraphs(1);
    std::istringstream lines(text);
    std::string line, field;
    while (std::getline(lines, line)) {
        if (line.empty()) {
            if (!paragraphs.back().empty()) {
                paragraphs.emplace_back();
            }
        } else if (line[0] == ' ') {
            EXPECT_FALSE(field.empty()) << "a continuation line opens a paragraph: " << line;
            paragraphs.back()[field] += "\n" + line;
        } else {
            const size_t colon = line.find(':');
            EXPECT_NE(colon, std::string::npos) << "not a field: " << line;
            field = line.substr(0, colon);
            EXPECT_EQ(paragraphs.back().count(field), 0u) << "a second " << field << " field";
            paragraphs.back()[field] = line.substr(std::min(line.size(), colon + 2));
        }
    }
    if (paragraphs.back().empty()) {
        paragraphs.pop_back();
    }
    return paragraphs;
}

// The text of a licence field's continuation lines, with " ." as an empty line.
std::string LicenceText(const std::string& value) {
    std::istringstream lines(value);
    std::string line, text;
    std::getline(lines, line); // the short name
    while (std::getline(lines, line)) {
        text += (line == " ." ? "" : line.substr(1)) + "\n";
    }
    return text;
}

// Trailing spaces dropped and runs of empty lines made one, which is all the copyright file's
// folding can lose.
std::string Normalised(const std::string& text) {
    std::string out = std::regex_replace(text, std::regex("[ \t]+\n"), "\n");
    out = std::regex_replace(out, std::regex("\n{3,}"), "\n\n");
    while (!out.empty() && out.back() == '\n') {
        out.pop_back();
    }
    return out;
}

} // namespace

TEST(DebianFiles, CopyrightFileGivesEveryFileGroupALicenceAndQuotesTheLegalCode) {
    const std::vector<Paragraph> paragraphs = Paragraphs(ReadFile(kSource + "/packaging/copyright"));
    ASSERT_GE(paragraphs.size(), 3u);
    EXPECT_EQ(paragraphs[0].at("Format"),
              "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
    EXPECT_EQ(paragraphs[0].count("Upstream-Name"), 1u);

    std::map<std::string, std::string> licenceOf; // Files pattern list -> short name
    std::map<std::string, std::string> texts;     // stand-alone licence paragraphs
    for (size_t i = 1; i < paragraphs.size(); ++i) {
        const Paragraph& p = paragraphs[i];
        ASSERT_EQ(p.count("License"), 1u) << "paragraph " << i << " names no licence";
        const std::string licence = p.at("License");
        const std::string shortName = licence.substr(0, licence.find('\n'));
        if (p.count("Files")) {
            EXPECT_EQ(p.count("Copyright"), 1u) << p.at("Files");
            licenceOf[p.at("Files")] = shortName;
        } else {
            EXPECT_NE(licence.find('\n'), std::string::npos) << shortName << " has no text";
            texts[shortName] = LicenceText(licence);
        }
    }
    EXPECT_EQ(licenceOf["*"], "GPL-3+");
    EXPECT_EQ(licenceOf["data/*\n docs/screenshots/*"], "CC-BY-SA-4.0");
    EXPECT_EQ(licenceOf["data/*.lua"], "GPL-3+") << "scripts are code";
    EXPECT_EQ(licenceOf["packaging/com.korvane.zephyra.metainfo.xml"], "CC0-1.0");
    for (const auto& [files, licence] : licenceOf) {
        EXPECT_EQ(texts.count(licence), 1u) << files << ": no paragraph for " << licence;
    }

    // Debian ships the GPL and CC0; CC BY-SA is quoted in full, as LICENSE-ASSETS has it.
    EXPECT_NE(texts["GPL-3+"].find("\"/usr/share/common-licenses/GPL-3\""), std::string::npos);
    EXPECT_NE(texts["CC0-1.0"].find("\"/usr/share/common-licenses/CC0-1.0\""), std::string::npos);
    const std::string assets = ReadFile(kSource + "/LICENSE-ASSETS");
    const size_t legalCode = assets.find("\nAttribution-ShareAlike 4.0 International\n");
    ASSERT_NE(legalCode, std::string::npos) << "LICENSE-ASSETS holds no legal code";
    EXPECT_EQ(Normalised(texts["CC-BY-SA-4.0"]), Normalised(assets.substr(legalCode + 1)));
}

TEST(DebianFiles, ChangelogsNewestEntryIsTheBuiltVersion) {
    const std::string changelog = ReadFile(kSource + "/packaging/changelog");
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(changelog, m, std::regex(R"(^zephyra \(([^)]+)\) [a-z-]+; urgency=[a-z]+\n)")))
        << changelog.substr(0, 200);
    EXPECT_EQ(m[1].str(), ZEPHYRA_VERSION "-1") << "the package's release is 1 (cmake/Install.cmake)";
    // The entry ends with its author and an RFC 5322 date.
    EXPECT_TRUE(
        std::regex_search(changelog, std::regex(R"(\n -- [^<\n]+ <[^@>\s]+@[^@>\s]+>  [A-Z][a-z]{2}, \d{2} )"
                                                R"([A-Z][a-z]{2} \d{4} \d{2}:\d{2}:\d{2} [+-]\d{4}\n)")));
}
