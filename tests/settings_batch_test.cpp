// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Settings batches applied: a bad batch leaves the control or window it was meant for untouched,
// and its message names the window, the control, the entry and the offset. The encoding itself is
// tested without Qt in settings_batch_codec_test.cpp.
#include "tests/gui_test_support.h"
#include "tests/runtime_test_window.h"

#include "platform/core/runtime_exception.h"
#include "platform/core/settings_batch.h"
#include "platform/qt/builtin/controls.h"

#include <QFont>
#include <QLabel>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Each int becomes one raw char, for writing malformed bytes directly.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

} // namespace

// Each test allocates a TestWindow with new and never deletes it, so TearDown closes every window
// instead.
class BadBatchTest : public ::testing::Test {
  protected:
    void TearDown() override { CloseAllWindows(); }
};

// Each case puts valid Text and Left entries before the bad one. The checks after each case show
// that those valid entries were not applied either.
TEST_F(BadBatchTest, ControlKeepsEverythingWhenABatchIsRejected) {
    auto* window = new TestWindow();
    auto* label = window->Get<DesktopLabel>("lblTotal");
    QWidget* native = window->NativeOf("lblTotal");
    const QFont fontBefore = native->font();

    const struct {
        const char* what;
        SettingsBatch batch;
        const char* message;
    } cases[] = {
        {"unknown property at the end",
         SettingsBatch().Text("Text", "changed").Integer("Left", 99).Integer("Bogus", 1),
         "'Bogus'"},
        {"Boolean 2 at the end",
         SettingsBatch()
             .Text("Text", "changed")
             .Integer("Left", 99)
             .Append(SettingsBatch::FromBytes("Visible " + Bytes({2}))),
         "'Visible'"},
        {"another control's name",
         SettingsBatch().Text("Text", "changed").Integer("Left", 99).Text("Name", "lblOther"),
         "lblOther"},
        // FontUnit is one byte on the built-in controls; eight bytes leave seven stray bytes.
        {"FontUnit as an integer",
         SettingsBatch()
             .Text("Text", "changed")
             .Text("FontName", "Courier")
             .Single("FontSize", 30)
             .Integer("FontUnit", 0),
         "DesktopLabel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // ADD_FAILURE is reached only when _SetProperties returns without throwing.
            label->_SetProperties(c.batch);
            ADD_FAILURE() << "the batch was accepted";
        } catch (const RuntimeException& e) {
            EXPECT_CONTAINS(e.what(), c.message);
        }
        // Both the accessor and the stored property are checked, so neither the live state nor the
        // property store may be partly written.
        EXPECT_EQ(label->Text(), "0.00");
        EXPECT_EQ(std::get<std::string>(*label->Property("Text")), "0.00");
        EXPECT_EQ(label->Left(), kTotalRect.left);
        EXPECT_EQ(std::get<std::int64_t>(*label->Property("Left")), kTotalRect.left);
        EXPECT_TRUE(native->isVisible());
        EXPECT_EQ(native->font(), fontBefore);
        EXPECT_EQ(std::get<std::uint8_t>(*label->Property("FontUnit")), 0);
    }

    // The same font settings with FontUnit as its one byte are taken.
    label->_SetProperties(
        SettingsBatch().Text("FontName", "Courier").Single("FontSize", 30).Byte("FontUnit", 0));
    // A pixel size of 30 shows that the font size reached the native widget once FontUnit was
    // written as a Byte.
    EXPECT_EQ(native->font().pixelSize(), 30);
}

// A message names the window, the control, the entry and its byte offset; where a value was
// written with another width than its type's, the entry of that value is the one named.
TEST_F(BadBatchTest, MessagesNameTheWindowTheControlTheEntryAndTheOffset) {
    auto* window = new TestWindow();
    auto* label = window->Get<DesktopLabel>("lblTotal");
    // "Text " is 5 bytes, the count is 4 and "x" is 1, so every bad entry here starts at offset
    // 10.
    const std::string text = SettingsBatch().Text("Text", "x").Bytes(); // 10 bytes
    const struct {
        const char* what;
        std::string bytes;
        const char* entry;
        std::size_t offset;
        const char* reason;
    } cases[] = {
        {"unknown property", text + SettingsBatch().Integer("Colour", 1).Bytes(), "'Colour'", 10,
         "unknown property"},
        {"FontUnit in eight bytes before another entry",
         text + "FontUnit " + Bytes({0, 0, 0, 0, 0, 0, 0, 0}) +
             SettingsBatch().Boolean("Bold", true).Bytes(),
         "'FontUnit'", 10, "wrong width: a Byte takes 1 byte"},
        {"FontUnit in eight bytes at the end", text + "FontUnit " + Bytes({0, 0, 0, 0, 0, 0, 0, 0}),
         "'FontUnit'", 10, "wrong width"},
        {"Boolean in four bytes",
         text + "Bold " + Bytes({1, 0, 0, 0}) + SettingsBatch().Boolean("Italic", false).Bytes(),
         "'Bold'", 10, "wrong width: a Boolean takes 1 byte"},
        {"integer in one byte",
         text + "Left " + Bytes({5}) +
             SettingsBatch().Integer("Top", 7).Integer("Width", 9).Bytes(),
         "'Left'", 10, "wrong width: an Integer takes 8 bytes"},
        {"integer past the end", text + "Left " + Bytes({1, 2, 3}), "'Left'", 10, "past the end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            label->_SetProperties(SettingsBatch::FromBytes(c.bytes));
            ADD_FAILURE() << "the batch was accepted";
        } catch (const RuntimeException& e) {
            const std::string message = e.what();
            // rfind with position 0 finds the prefix only at the start, so the message must begin
            // with the window's registered name, the class and the control name.
            EXPECT_EQ(message.rfind(window->RegisteredName() + ": DesktopLabel 'lblTotal': ", 0),
                      0u)
                << message;
            EXPECT_CONTAINS(message, std::string("entry ") + c.entry);
            EXPECT_CONTAINS(message, "byte offset " + std::to_string(c.offset));
            EXPECT_CONTAINS(message, c.reason);
        }
    }
}

// Each case puts valid entries before the bad one. After each case the title, width, native width
// and stored Width must keep their design values. In the text case the count says 50, but only the
// 7 bytes of "Changed" follow.
TEST_F(BadBatchTest, WindowKeepsEverythingWhenABatchIsRejected) {
    auto* window = new TestWindow();
    const struct {
        const char* what;
        SettingsBatch batch;
        const char* entry;
    } cases[] = {
        {"unknown property",
         SettingsBatch().Text("Title", "Changed").Integer("Width", 300).Integer("Colour", 1),
         "'Colour'"},
        {"Boolean 2",
         SettingsBatch()
             .Text("Title", "Changed")
             .Integer("Width", 300)
             .Append(SettingsBatch::FromBytes("Resizeable " + Bytes({2}))),
         "'Resizeable'"},
        {"text past the end",
         SettingsBatch()
             .Integer("Width", 300)
             .Append(SettingsBatch::FromBytes("Title " + Bytes({50, 0, 0, 0}) + "Changed")),
         "'Title'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            window->_SetProperties(c.batch);
            ADD_FAILURE() << "the batch was accepted";
        } catch (const RuntimeException& e) {
            // The class named for a window batch is DesktopWindow, not the TestWindow subclass.
            EXPECT_CONTAINS(e.what(), "DesktopWindow");
            EXPECT_CONTAINS(e.what(), c.entry);
        }
        EXPECT_EQ(window->Title(), kTestWindowTitle);
        EXPECT_EQ(window->Width(), kTestWindowWidth);
        EXPECT_EQ(window->Native()->width(), kTestWindowWidth);
        EXPECT_EQ(std::get<std::int64_t>(*window->Property("Width")), kTestWindowWidth);
    }
}
