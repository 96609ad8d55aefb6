// The clipboard as plain text, and opening web addresses.
#include "tests/gui_test_support.h"

#include "platform/core/runtime_exception.h"
#include "platform/core/settings_batch.h"
#include "platform/qt/clipboard.h"
#include "platform/qt/web.h"

#include "tests/address_catcher.h"
#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ClipboardTest, TextRoundTrips) {
    Clipboard clipboard;
    for (const std::string text : {"Total\nTip 15%\n", "Pizza 🍕 for 4 € ✓", "", "one line"}) {
        clipboard.Text(text);
        EXPECT_EQ(clipboard.Text(), text);
    }
}

TEST(ClipboardTest, InvalidUtf8IsReplacedNotFatal) {
    Clipboard clipboard;
    clipboard.Text("bad \xFF\xFE bytes");
    const std::string read = clipboard.Text();
    EXPECT_TRUE(IsValidUtf8(read));
    EXPECT_EQ(read.rfind("bad ", 0), 0u) << read;
    EXPECT_NE(read.find(" bytes"), std::string::npos) << read;
}

TEST(ClipboardTest, ClosedClipboardRaises) {
    Clipboard clipboard;
    clipboard.Text("kept");
    clipboard.Close();
    EXPECT_THROW(clipboard.Text(), RuntimeException);
    EXPECT_THROW(clipboard.Text("more"), RuntimeException);
    EXPECT_EQ(Clipboard().Text(), "kept");
}

class WebTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* scheme : {"http", "https", "mailto", "file", "ftp", "javascript"})
            QDesktopServices::setUrlHandler(scheme, &catcher_, "Open");
    }
    void TearDown() override {
        for (const char* scheme : {"http", "https", "mailto", "file", "ftp", "javascript"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    AddressCatcher catcher_;
};

TEST_F(WebTest, BothCallsOpenTheAddressEachTime) {
    using Opener = void (*)(std::string_view);
    const std::pair<const char*, Opener> openers[] = {{"GotoURL", GotoURL}, {"ShowURL", ShowURL}};
    const char* addresses[] = {"https://example.com/bill?tip=15&people=4", "http://example.org",
                               "mailto:someone@example.com"};
    for (const auto& [name, open] : openers) {
        for (const char* address : addresses) {
            catcher_.opened.clear();
            open(address);
            open(address);
            ASSERT_EQ(catcher_.opened.size(), 2u) << name << " " << address;
            EXPECT_EQ(catcher_.opened[0], QUrl(address)) << name;
            EXPECT_EQ(catcher_.opened[1], QUrl(address)) << name;
        }
    }
}

TEST_F(WebTest, MalformedOrNonWebAddressesRaise) {
    for (const char* address :
         {"", "   ", "example.com", "not a url", "https://", "http://exa mple.com",
          "ftp://example.com/file", "file:///etc/passwd", "javascript:alert(1)",
          "mailto:", "https://example.com/%zz"}) {
        EXPECT_THROW(GotoURL(address), RuntimeException) << address;
        EXPECT_THROW(ShowURL(address), RuntimeException) << address;
    }
    EXPECT_TRUE(catcher_.opened.empty());
}

} // namespace
