/*
 * Checks the command-line parser with good and bad arguments, then holds the usage text and the
 * manual page to the same list of options. Two helpers reduce each document to entries such as
 * "--fixed-dt SECONDS", one from the lines of the usage text, the other from the roff source. The
 * last test compares the two lists, feeds each option but the help one back to the parser, and
 * looks for the program version in the page title.
 */
#include "app/CommandLine.h"

#include "support/TestSupport.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <sstream>

using App::CommandLine;
using App::ParseCommandLine;

TEST(CommandLine, ParsesEveryOption) {
    CommandLine c;
    std::string error;
    ASSERT_TRUE(ParseCommandLine({"--headless", "--fixed-dt", "0.02", "--frames", "5", "--screenshot",
                                  "s.png", "--input", "events.txt", "--no-splash-delay", "--seed",
                                  "4294967295", "--fps", "30"},
                                 c, &error))
        << error;
    EXPECT_TRUE(c.headless);
    EXPECT_FLOAT_EQ(c.fixedDt, 0.02f);
    EXPECT_EQ(c.frames, 5);
    EXPECT_EQ(c.screenshot, "s.png");
    EXPECT_EQ(c.input, "events.txt");
    EXPECT_TRUE(c.noSplashDelay);
    // The largest value 32 unsigned bits can hold; the next test expects one more to be refused.
    EXPECT_EQ(c.seed, 4294967295L);
    EXPECT_EQ(c.fps, 30);
}

TEST(CommandLine, RejectsBadValuesWithAReason) {
    for (auto args : std::vector<std::vector<std::string>>{{"--fixed-dt"},
                                                           {"--fixed-dt", "-1"},
                                                           {"--fixed-dt", "abc"},
                                                           {"--frames", "x"},
                                                           {"--bogus"},
                                                           {"--seed", "-1"},
                                                           {"--seed", "4294967296"},
                                                           {"--seed", "7x"},
                                                           {"--fps"},
                                                           {"--fps", "-1"},
                                                           {"--fps", "60.5"}}) {
        CommandLine c;
        std::string error;
        EXPECT_FALSE(ParseCommandLine(args, c, &error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

namespace {

// "--fixed-dt SECONDS" and the like: the option names of each usage line and the argument
// after them (a word starting with a capital letter), without the explanation that follows.
std::vector<std::string> UsageOptions() {
    std::vector<std::string> options;
    std::istringstream lines(App::UsageText());
    std::string line;
    while (std::getline(lines, line)) {
        // Only a dash after exactly two spaces starts an entry; other lines are skipped.
        if (line.rfind("  -", 0) != 0) {
            continue;
        }
        std::istringstream words(line);
        std::string word, entry;
        while (words >> word) {
            const bool option = word[0] == '-';
            // An explanation that directly follows an option must start with a small letter, or
            // its first word would count as the argument. After a comma another option name is
            // expected, so no argument is taken there.
            const bool argument = !option && !entry.empty() && entry.back() != ',' && std::isupper(word[0]);
            if (!option && !argument) {
                break;
            }
            entry += (entry.empty() ? "" : " ") + word;
            if (argument) {
                break;
            }
        }
        options.push_back(entry);
    }
    return options;
}

// The tag line of each ".TP" entry of the page's OPTIONS section, as the reader sees it:
// roff escapes and quotes gone, the arguments of an alternating-font macro (.BI, .BR, ...)
// run together, those of .B and .I joined by spaces.
std::vector<std::string> ManualPageOptions(const std::string& page) {
    std::vector<std::string> options;
    std::istringstream lines(page);
    std::string line;
    bool inOptions = false, tagNext = false;
    while (std::getline(lines, line)) {
        if (line.rfind(".SH", 0) == 0) {
            inOptions = line == ".SH OPTIONS";
            continue;
        }
        if (!inOptions) {
            continue;
        }
        if (line == ".TP") {
            tagNext = true;
            continue;
        }
        if (!tagNext) {
            continue;
        }
        // Only the first line after .TP is the tag; the lines that follow are its description.
        tagNext = false;
        std::string macro = line.substr(0, line.find(' '));
        std::vector<std::string> args;
        std::string current;
        bool quoted = false;
        // Starts at the space after the macro, where current is still empty and nothing is added.
        // From .BI \-\-fixed\-dt " SECONDS" come the arguments --fixed-dt and SECONDS, the second
        // with the leading space its quotes protect.
        for (size_t i = macro.size(); i < line.size(); ++i) {
            char c = line[i];
            if (c == '"') {
                quoted = !quoted;
            } else if (c == ' ' && !quoted) {
                if (!current.empty()) {
                    args.push_back(current);
                }
                current.clear();
            } else if (c == '\\' && i + 1 < line.size()) {
                current += line[++i]; // "\-" is a minus sign
            } else {
                current += c;
            }
        }
        if (!current.empty()) {
            args.push_back(current);
        }
        // The dot counts, so .BI and .BR have three characters while .B and .I have two.
        const bool alternating = macro.size() == 3;
        std::string entry;
        for (const std::string& a : args) {
            entry += (alternating || entry.empty() ? "" : " ") + a;
        }
        options.push_back(entry);
    }
    return options;
}

} // namespace

TEST(CommandLine, ManualPageNamesTheOptionsOfTheUsageTextAndTheVersion) {
    const std::string page = TestSupport::ReadFile(std::string(ZEPHYRA_SOURCE_DIR) + "/docs/zephyra.6");
    // ReadFile gives an empty string for a missing page, so this catches a wrong path.
    ASSERT_FALSE(page.empty());
    const std::vector<std::string> usage = UsageOptions();
    // The order of the options has to agree as well.
    EXPECT_EQ(ManualPageOptions(page), usage);
    // Known entries guard against both helpers finding nothing, which would compare equal.
    EXPECT_NE(std::find(usage.begin(), usage.end(), "--fixed-dt SECONDS"), usage.end());
    EXPECT_NE(std::find(usage.begin(), usage.end(), "-h, --help"), usage.end());

    // Every option the parser takes is on both.
    for (const std::string& entry : usage) {
        std::istringstream words(entry);
        std::string name, value;
        words >> name;
        // The name read here still has its comma, so it cannot be passed on as an option.
        if (name == "-h,") {
            continue;
        }
        std::vector<std::string> args{name};
        if (words >> value) {
            args.push_back(value == "SECONDS" ? "1" : (value == "N" ? "3" : "x"));
        }
        App::CommandLine c;
        std::string error;
        EXPECT_TRUE(ParseCommandLine(args, c, &error)) << entry << ": " << error;
    }

    // The leading newline ties .TH to the start of a line. The title begins one past it and ends
    // before the next newline: with newlines at 10 and 50 it is the 39 characters from 11.
    const size_t th = page.find("\n.TH ");
    ASSERT_NE(th, std::string::npos);
    const std::string title = page.substr(th + 1, page.find('\n', th + 1) - th - 1);
    EXPECT_NE(title.find("\"Zephyra " ZEPHYRA_VERSION "\""), std::string::npos) << title;
}
