/*
 * Checks that a message box shown with no presenter set ends up as caption and text in the log,
 * and that a presenter, once set, receives both strings.
 */
#include "core/MessageBox.h"

#include "core/Log.h"
#include "core/Services.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(MessageBox, HeadlessPresenterWritesAnErrorRecordTitledWithTheCaption) {
    TestSupport::TempDir dir;
    Core::Log log;
    TestSupport::ScopedServices scoped;
    log.Open(dir / "log.htm", true);
    Core::services().log = &log;
    Core::ShowMessageBox("Unsupported image type.", "TGA");
    EXPECT_NE(
        TestSupport::ReadFile(dir / "log.htm")
            .find("TGA : </B></Font><Font Size = 1 Color = Black Face = Verdana>Unsupported image type."),
        std::string::npos);

    std::string seen;
    Core::SetMessageBoxPresenter(
        [&](const std::string& text, const std::string& caption) { seen = caption + text; });
    Core::ShowMessageBox("b", "a");
    // The presenter holds a reference to the local seen, so it is cleared before this test
    // returns.
    Core::SetMessageBoxPresenter(nullptr);
    EXPECT_EQ(seen, "ab");
}
