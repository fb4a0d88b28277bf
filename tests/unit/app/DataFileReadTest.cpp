// Data files are read whole, so what may be read is bounded: a size cap, and regular files
// only (a device or a pipe need never end).
#include "core/DataFile.h"
#include "core/Path.h"
#include "support/TestSupport.h"
#include "unit/script/LogCapture.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using TestSupport::TempDir;
using TestSupport::WriteFile;

namespace {

// A file of the given size that takes no room on disk.
void MakeSparseFile(const std::string& path, off_t size) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    // Growing an empty file with ftruncate leaves a hole that reads as zeros, so no data is
    // written. A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

} // namespace

TEST(DataFileRead, WhatCannotBeADataFileIsRefusedWithARecord) {
    LogCapture log;
    TempDir dir;
    // One byte over the cap, the smallest size that must be refused.
    MakeSparseFile(dir / "huge.xml", off_t(Core::kLargestDataFile) + 1);
    ASSERT_EQ(::mkfifo((dir / "pipe.xml").c_str(), 0600), 0); // no writer: an open would wait
    // The link's target is a device that never ends, so the check has to apply to what the link
    // leads to.
    ASSERT_EQ(::symlink("/dev/zero", (dir / "zero.xml").c_str()), 0);

    struct Case {
        std::string file;
        std::string why;
        int code;
    } cases[] = {
        {dir / "huge.xml", "is larger than the 16 MB a data file may have", EFBIG},
        {dir / "pipe.xml", "is not a regular file", EINVAL},
        {dir / "zero.xml", "is not a regular file", EINVAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Filled beforehand to show that a refusal clears the caller's buffer.
        std::string bytes = "left over", error;
        size_t before = log.Errors().size();
        EXPECT_FALSE(Core::ReadWholeFile(c.file, bytes, &error));
        // errno is looked at before the log is queried, since later calls may change it.
        EXPECT_EQ(errno, c.code);
        EXPECT_TRUE(bytes.empty());
        EXPECT_EQ(error, c.file + " " + c.why);
        auto errors = log.Errors();
        // Exactly one new record for each refusal, counted from before the call.
        ASSERT_EQ(errors.size(), before + 1);
        EXPECT_EQ(errors.back().title, "Data file refused");
        EXPECT_EQ(errors.back().detail, c.file + " " + c.why + "; it is not read");

        pugi::xml_document doc;
        EXPECT_FALSE(Core::LoadDataFile(c.file, doc, &error));
        EXPECT_EQ(error, c.file + " " + c.why) << "the loader says why";
    }
}

// The cap is inclusive: exactly kLargestDataFile bytes are still read.
TEST(DataFileRead, AFileOfTheLargestSizeIsRead) {
    LogCapture log;
    TempDir dir;
    MakeSparseFile(dir / "big.txt", off_t(Core::kLargestDataFile));
    WriteFile(dir / "small.xml", "<A b=\"1\"/>");
    std::string bytes;
    EXPECT_TRUE(Core::ReadWholeFile(dir / "big.txt", bytes));
    EXPECT_EQ(bytes.size(), Core::kLargestDataFile);
    pugi::xml_document doc;
    EXPECT_TRUE(Core::LoadDataFile(dir / "small.xml", doc));
    std::string error;
    EXPECT_FALSE(Core::ReadWholeFile(dir / "missing.xml", bytes, &error));
    // The / binds tighter than the +, so the path is joined first and the text is then put before
    // it.
    EXPECT_EQ(error, "cannot open " + dir / "missing.xml");
    EXPECT_TRUE(log.Errors().empty()) << "a missing file is the caller's to report";
}
