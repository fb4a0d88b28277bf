#include "app/CommandLine.h"

#include <gtest/gtest.h>

using Core::CommandLine;
using Core::ParseCommandLine;

TEST(CommandLine, ParsesEveryOption) {
    CommandLine c;
    std::string error;
    ASSERT_TRUE(
        ParseCommandLine({"--headless", "--fixed-dt", "0.02", "--frames", "5", "--screenshot", "s.png",
                          "--input", "events.txt", "--no-splash-delay", "--seed", "4294967295"},
                         c, error))
        << error;
    EXPECT_TRUE(c.headless);
    EXPECT_FLOAT_EQ(c.fixedDt, 0.02f);
    EXPECT_EQ(c.frames, 5);
    EXPECT_EQ(c.screenshot, "s.png");
    EXPECT_EQ(c.input, "events.txt");
    EXPECT_TRUE(c.noSplashDelay);
    EXPECT_EQ(c.seed, 4294967295L);
}

TEST(CommandLine, RejectsBadValuesWithAReason) {
    for (auto args : std::vector<std::vector<std::string>>{{"--fixed-dt"},
                                                           {"--fixed-dt", "-1"},
                                                           {"--fixed-dt", "abc"},
                                                           {"--frames", "x"},
                                                           {"--bogus"},
                                                           {"--seed", "-1"},
                                                           {"--seed", "4294967296"},
                                                           {"--seed", "7x"}}) {
        CommandLine c;
        std::string error;
        EXPECT_FALSE(ParseCommandLine(args, c, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}
