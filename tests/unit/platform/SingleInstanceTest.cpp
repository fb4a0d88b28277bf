#include "platform/SingleInstance.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using Platform::SingleInstance;
using TestSupport::TempDir;

TEST(SingleInstance, SecondHolderIsToldTheLockIsTakenAndAnUnopenableLockFails) {
    TempDir dir;
    SingleInstance first;
    SingleInstance second;
    EXPECT_EQ(first.Acquire(dir / "instance.lock"), SingleInstance::Lock::Acquired);
    EXPECT_EQ(second.Acquire(dir / "instance.lock"), SingleInstance::Lock::HeldByAnother);

    // A lock that cannot be made must not count as held: the caller decides, not the lock.
    TestSupport::WriteFile(dir / "file", "");
    SingleInstance nowhere;
    std::string error;
    EXPECT_EQ(nowhere.Acquire(dir / "file/instance.lock", &error), SingleInstance::Lock::Failed);
    EXPECT_NE(error.find(dir / "file/instance.lock"), std::string::npos) << error;
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
}
