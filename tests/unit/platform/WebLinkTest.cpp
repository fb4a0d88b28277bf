/*
 * Checks that a web address is taken from an Internet shortcut only when it is a plain http or
 * https one, and that the desktop opener refuses anything else. Shortcuts are written to a
 * temporary folder and read from there; one test also parses the same bytes directly and expects
 * the same outcome.
 */
#include "platform/WebLink.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(WebLinkTest, OnlyPlainWebAddressesAreTakenFromAShortcut) {
    TestSupport::TempDir dir;
    struct Case {
        const char* text;
        const char* url; // empty: refused
    } cases[] = {
        {"[InternetShortcut]\r\nURL=https://zephyra.example/\r\n", "https://zephyra.example/"},
        {"[DEFAULT]\nBASEURL=x\n[InternetShortcut]\nIconIndex=0\nurl = http://a.example/p?q=1 \n",
         "http://a.example/p?q=1"},
        {"URL=https://zephyra.example/\n", ""},                                 // no section
        {"[InternetShortcut]\nIconIndex=0\n", ""},                              // no address
        {"[InternetShortcut]\nURL=file:///etc/passwd\n", ""},                   // not the web
        {"[InternetShortcut]\nURL=--help\n", ""},                               // an option for the opener
        {"[InternetShortcut]\nURL=https://a.example/x y\n", ""},                // a blank inside
        {"[InternetShortcut]\nURL=https://a.example/$(reboot)`id`;\x01\n", ""}, // a control character
        {"[InternetShortcut]\nURL=https://\n", ""},                             // no host
        {"\x89PNG\r\n\x1a\n\x00\x00", ""},                                      // damaged
    };
    // The cases share one file name, so each write replaces the shortcut of the case before.
    for (const Case& c : cases) {
        TestSupport::WriteFile(dir / "website.url", c.text);
        std::string url, error;
        const bool ok = Platform::ReadInternetShortcut(dir / "website.url", url, error);
        EXPECT_EQ(ok, *c.url != 0) << c.text;
        EXPECT_EQ(url, c.url) << c.text;
        // An error text is given exactly when the read fails.
        EXPECT_EQ(error.empty(), ok) << c.text;
    }
    std::string url, error;
    EXPECT_FALSE(Platform::ReadInternetShortcut(dir / "missing.url", url, error));
    EXPECT_NE(error.find("missing.url"), std::string::npos);
}

TEST(WebLinkTest, AShortcutsBytesReadAsItsFileDoes) {
    TestSupport::TempDir dir;
    // The last text needs its explicit length, or it would be empty instead of two zero bytes.
    for (const std::string& text :
         {std::string("[InternetShortcut]\nURL=https://zephyra.example/\n"),
          std::string("[InternetShortcut]\nURL=--help\n"), std::string("\0\0", 2)}) {
        TestSupport::WriteFile(dir / "website.url", text);
        std::string fromFile, fileError, fromBytes, bytesError;
        const bool fileOk = Platform::ReadInternetShortcut(dir / "website.url", fromFile, fileError);
        // Both calls get the same path, so an error that names the file can match word for word.
        EXPECT_EQ(Platform::ParseInternetShortcut(text, dir / "website.url", fromBytes, bytesError), fileOk);
        EXPECT_EQ(fromBytes, fromFile);
        EXPECT_EQ(bytesError, fileError);
    }
}

TEST(WebLinkTest, AShortcutWithoutLineBreaksIsRefusedAsTooLarge) {
    TestSupport::TempDir dir;
    // The text before the run of letters is 41 bytes, so the file has 1048576 + 41 = 1048617
    // bytes.
    TestSupport::WriteFile(dir / "website.url",
                           "[InternetShortcut]\nURL=https://a.example/" + std::string(1 << 20, 'a'));
    std::string url, error;
    EXPECT_FALSE(Platform::ReadInternetShortcut(dir / "website.url", url, error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    EXPECT_TRUE(url.empty());
}

TEST(WebLinkTest, TheOpenerRefusesWhatIsNoWebAddressWithoutStartingAnything) {
    EXPECT_FALSE(Platform::OpenWithDesktop("; rm -rf ~"));
    EXPECT_FALSE(Platform::OpenWithDesktop("-x"));
    // This one has a proper scheme and host and plain characters, but is 18 + 3000 = 3018
    // characters long, so its length is the reason to refuse it.
    EXPECT_FALSE(Platform::OpenWithDesktop(std::string("https://a.example/") + std::string(3000, 'a')));
}

} // namespace
