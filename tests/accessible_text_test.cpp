// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Text as a screen reader reads it, through Qt's accessibility interfaces only: every question
// at every offset of texts of every kind (emoji first and last, joined emoji, combining marks,
// flags, CJK, right-to-left runs, several lines, nothing at all) is answered at once and holds
// the asked character; removals are told with the text they took, emoji whole; the licence
// moves by paragraph.
#include "calculator/win_main.h"
#include "info/win_license.h"
#include "platform/qt/accessibility/accessible_text.h"
#include "tests/gui_test_support.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

QAccessibleInterface* Accessible(const DesktopControl* control) {
    return QAccessible::queryAccessibleInterface(NativeWidget(*control));
}

// Ends the test run, naming what it was doing, when a step has not come back in time: a
// question that never returns would otherwise hang the run with no word of which text.
class Watchdog {
  public:
    explicit Watchdog(std::string doing) : doing_(std::move(doing)), thread_([this] { Watch(); }) {}
    ~Watchdog() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        finished_.notify_one();
        thread_.join();
    }

  private:
    void Watch() {
        std::unique_lock lock(mutex_);
        if (finished_.wait_for(lock, std::chrono::seconds(60), [this] { return done_; })) return;
        std::fprintf(stderr, "no answer within a minute: %s\n", doing_.c_str());
        std::abort();
    }

    std::string doing_;
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::thread thread_;
};

struct Piece {
    QString text;
    int start = -1, end = -1;
};

Piece Ask(QAccessibleTextInterface* iface, int offset, QAccessible::TextBoundaryType boundary,
          int toward) {
    Piece piece;
    if (toward < 0)
        piece.text = iface->textBeforeOffset(offset, boundary, &piece.start, &piece.end);
    else if (toward > 0)
        piece.text = iface->textAfterOffset(offset, boundary, &piece.start, &piece.end);
    else
        piece.text = iface->textAtOffset(offset, boundary, &piece.start, &piece.end);
    return piece;
}

const char* BoundaryName(QAccessible::TextBoundaryType boundary) {
    switch (boundary) {
    case QAccessible::CharBoundary:
        return "character";
    case QAccessible::WordBoundary:
        return "word";
    case QAccessible::SentenceBoundary:
        return "sentence";
    case QAccessible::LineBoundary:
        return "line";
    case QAccessible::ParagraphBoundary:
        return "paragraph";
    default:
        return "whole text";
    }
}

constexpr QAccessible::TextBoundaryType kBoundaries[] = {
    QAccessible::CharBoundary, QAccessible::WordBoundary,      QAccessible::SentenceBoundary,
    QAccessible::LineBoundary, QAccessible::ParagraphBoundary, QAccessible::NoBoundary};

// What must hold of every answer: the piece at an offset inside the text holds the character
// there and is the text between its offsets; the piece before ends where the one at begins,
// the piece after begins where it ends; nothing reaches past the text.
void CheckEveryOffset(QAccessibleTextInterface* iface, const QString& text) {
    const int count = static_cast<int>(text.toUcs4().size());
    ASSERT_EQ(iface->characterCount(), count);
    for (QAccessible::TextBoundaryType boundary : kBoundaries) {
        SCOPED_TRACE(BoundaryName(boundary));
        for (int offset = 0; offset <= count; ++offset) {
            SCOPED_TRACE("offset " + std::to_string(offset));
            const Piece at = Ask(iface, offset, boundary, 0);
            ASSERT_LE(0, at.start);
            ASSERT_LE(at.start, at.end);
            ASSERT_LE(at.end, count);
            EXPECT_EQ(at.text, iface->text(at.start, at.end));
            if (offset < count) {
                EXPECT_LE(at.start, offset);
                EXPECT_LT(offset, at.end);
            }
            const Piece before = Ask(iface, offset, boundary, -1);
            EXPECT_EQ(before.text, iface->text(before.start, before.end));
            EXPECT_EQ(before.end, at.start);
            EXPECT_EQ(before.text.isEmpty(), at.start == 0);
            const Piece after = Ask(iface, offset, boundary, 1);
            EXPECT_EQ(after.text, iface->text(after.start, after.end));
            EXPECT_EQ(after.start, at.end);
            EXPECT_EQ(after.text.isEmpty(), at.end == count);
        }
    }
    // The caret's offset (-2) and the end's (-1) are answered as those offsets are.
    const Piece atEnd = Ask(iface, -1, QAccessible::WordBoundary, 0);
    const Piece atCount = Ask(iface, count, QAccessible::WordBoundary, 0);
    EXPECT_EQ(std::tie(atEnd.text, atEnd.start, atEnd.end),
              std::tie(atCount.text, atCount.start, atCount.end));
    iface->setCursorPosition(count / 2);
    const Piece atCaret = Ask(iface, -2, QAccessible::WordBoundary, 0);
    const Piece atMiddle = Ask(iface, count / 2, QAccessible::WordBoundary, 0);
    EXPECT_EQ(std::tie(atCaret.text, atCaret.start, atCaret.end),
              std::tie(atMiddle.text, atMiddle.start, atMiddle.end));
}

const char* const kTexts[] = {
    "\U0001F4B012",                                      // an emoji first, as pasted into a field
    "\U0001F4C4 Donationware \U0001F4A1",                // emoji first and last
    "\U0001F4B0",                                        // one astral character alone
    "",                                                  // nothing
    "\U0001F468\u200D\U0001F469\u200D\U0001F467 family", // one joined emoji of five characters
    "e\u0301te\u0301 cafe\u0301",                        // combining accents
    "\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA flags",    // two flags
    "\u4E2D\u6587\u6587\u672C\u3002\u7B2C\u4E8C\u53E5\u3002", // CJK, two sentences
    "\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD abc \u0645\u0631\u062D\u0628\u0627",
    "\u2696\uFE0F Terms. \u26A0\uFE0F Disclaimer!", // pictographs with their selector
    "  - leading spaces and a dash",
    "$12.50 + 15 % = ?",
};

class AccessibleTextTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { QAccessible::setActive(true); }
};

// A field and the licence's area, each holding every text in turn; the area also several
// lines, and the licence's own text.
TEST_F(AccessibleTextTest, EveryQuestionAtEveryOffsetIsAnswered) {
    class winMain* window = winMain();
    class winLicense* license = winLicense();
    const std::string licenceText = license->txtLicense()->Text();
    std::vector<std::pair<DesktopTextControl*, std::string>> cases;
    for (const char* text : kTexts) {
        cases.emplace_back(window->txtPrice(), text);
        cases.emplace_back(license->txtLicense(), text);
    }
    for (const char* lines :
         {"a\n\nb\n", "\U0001F4C4 first\n\n\U0001F4A1 third\n", "\n\U0001F4B0\n", "one\r\ntwo"})
        cases.emplace_back(license->txtLicense(), lines);
    cases.emplace_back(license->txtLicense(), licenceText);
    for (const auto& [control, text] : cases) {
        SCOPED_TRACE(control->Name() + ": " + text);
        const Watchdog watchdog(control->Name() + " holding \"" + text + "\"");
        control->Text(text);
        ProcessEvents();
        QAccessibleTextInterface* iface = Accessible(control)->textInterface();
        ASSERT_NE(iface, nullptr);
        // What the control holds: an area keeps a line feed of a carriage return and line feed.
        CheckEveryOffset(iface, QString::fromStdString(control->Text()));
    }
    license->Close();
    ProcessEvents();
}

// Half of a pair, which no well-formed text holds but an area can be given, is one character
// of its own and answered like any other.
TEST_F(AccessibleTextTest, ALoneHalfOfAPairIsACharacter) {
    class winLicense* license = winLicense();
    auto* area = qobject_cast<QTextEdit*>(NativeWidget(*license->txtLicense()));
    ASSERT_NE(area, nullptr);
    const QString text = QString(QChar(0xD83D)) + "a" + QChar(0xDCB0) + QChar(0xD83D);
    const Watchdog watchdog("an area holding lone halves of pairs");
    area->setPlainText(text);
    QAccessibleTextInterface* iface = Accessible(license->txtLicense())->textInterface();
    ASSERT_EQ(iface->characterCount(), 4);
    for (QAccessible::TextBoundaryType boundary : kBoundaries)
        for (int offset = 0; offset < 4; ++offset) {
            const Piece at = Ask(iface, offset, boundary, 0);
            EXPECT_LE(at.start, offset);
            EXPECT_LT(offset, at.end);
        }
    license->Close();
    ProcessEvents();
}

// The pieces a reader moves by, where they fall.
TEST_F(AccessibleTextTest, PiecesFallWhereAReaderExpects) {
    class winLicense* license = winLicense();
    license->txtLicense()->Text("\U0001F4C4 Donationware License\n\nSecond paragraph. "
                                "Two sentences.\n\U0001F468\u200D\U0001F469\u200D\U0001F467!");
    QAccessibleTextInterface* iface = Accessible(license->txtLicense())->textInterface();
    struct Row {
        int offset;
        QAccessible::TextBoundaryType boundary;
        int toward;
        const char* text;
    };
    const Row rows[] = {
        {0, QAccessible::CharBoundary, 0, "\U0001F4C4"},
        {0, QAccessible::WordBoundary, 0, "\U0001F4C4 "},
        {4, QAccessible::WordBoundary, 0, "Donationware"},
        {4, QAccessible::WordBoundary, 1, " "},
        {0, QAccessible::LineBoundary, 0, "\U0001F4C4 Donationware License\n"},
        {0, QAccessible::ParagraphBoundary, 1, "\n"},
        {26, QAccessible::SentenceBoundary, 0, "Second paragraph. "},
        {26, QAccessible::SentenceBoundary, 1, "Two sentences.\n"},
        {57, QAccessible::CharBoundary, 0, "\U0001F468\u200D\U0001F469\u200D\U0001F467"},
        {59, QAccessible::CharBoundary, 0, "\U0001F468\u200D\U0001F469\u200D\U0001F467"},
        {61, QAccessible::CharBoundary, 1, "!"},
        {63, QAccessible::CharBoundary, -1, "!"},
        {63, QAccessible::LineBoundary, 0, "\U0001F468\u200D\U0001F469\u200D\U0001F467!"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.offset) + " " + BoundaryName(row.boundary) + " " +
                     std::to_string(row.toward));
        EXPECT_EQ(Ask(iface, row.offset, row.boundary, row.toward).text,
                  QString::fromUtf8(row.text));
    }
    license->Close();
    ProcessEvents();
}

// ---- removals, as a reader hears them

struct Told {
    int position = -1;
    QString text;
    bool dropped = false;
};

// An event as the runtime passes it on to the platform's bridge.
Told Pass(QAccessibleEvent&& event) {
    Told told;
    const std::unique_ptr<QAccessibleEvent> translated =
        TextEventInCharacters(&event, &told.dropped);
    if (auto* removed = dynamic_cast<QAccessibleTextRemoveEvent*>(translated.get())) {
        told.position = removed->changePosition();
        told.text = removed->textRemoved();
    } else if (auto* updated = dynamic_cast<QAccessibleTextUpdateEvent*>(translated.get())) {
        told.position = updated->changePosition();
        told.text = updated->textRemoved();
    }
    return told;
}

void ExpectTold(const Told& told, int position, const char* text) {
    EXPECT_FALSE(told.dropped);
    EXPECT_EQ(told.position, position);
    EXPECT_EQ(told.text, QString::fromUtf8(text));
}

// The offscreen platform has no bridge to send events to, so the toolkit's removals are made
// here as it makes them. A field removes a character of two UTF-16 units as two removals of one
// half each, telling each before it goes: Backspace the second half first, Delete the first.
// The reader hears one removal, of the emoji, at its offset in characters.
TEST_F(AccessibleTextTest, AFieldTellsARemovedEmojiWhole) {
    class winMain* window = winMain();
    QWidget* field = NativeWidget(*window->txtPrice());
    const QString money = QString::fromUtf8("\U0001F4B0");

    window->txtPrice()->Text("\U0001F4B012");
    ExpectTold(Pass(QAccessibleTextRemoveEvent(field, 1, money.right(1))), 0, "\U0001F4B0");
    EXPECT_TRUE(Pass(QAccessibleTextRemoveEvent(field, 0, money.left(1))).dropped);

    window->txtPrice()->Text("1\U0001F4B02");
    ExpectTold(Pass(QAccessibleTextRemoveEvent(field, 1, money.left(1))), 1, "\U0001F4B0");
    EXPECT_TRUE(Pass(QAccessibleTextRemoveEvent(field, 1, money.right(1))).dropped);

    // A plain character is told as the toolkit tells it.
    window->txtPrice()->Text("\U0001F4B012");
    ExpectTold(Pass(QAccessibleTextRemoveEvent(field, 2, "1")), 1, "1");
    window->txtPrice()->Text("");
}

// An area tells a removal with no text: the reader hears what the area held there, an emoji
// whole or a letter after one, also where the removal replaced a selection.
TEST_F(AccessibleTextTest, AnAreaTellsWhatWasRemoved) {
    class winLicense* license = winLicense();
    auto* area = qobject_cast<QTextEdit*>(NativeWidget(*license->txtLicense()));
    ASSERT_NE(area, nullptr);
    struct Row {
        const char* what;
        const char* before;
        int from, removed; // in UTF-16 units, as the toolkit counts
        const char* inserted;
        int position; // in characters
        const char* told;
    };
    const Row rows[] = {
        {"Backspace over an emoji", "a\U0001F4C4 b", 1, 2, "", 1, "\U0001F4C4"},
        {"Backspace over a letter after an emoji", "\U0001F4C4X Donationware", 2, 1, "", 1, "X"},
        {"a selection typed over", "\U0001F4A1 one two", 3, 3, "six", 2, "one"},
        {"a joined emoji deleted", "\U0001F468\u200D\U0001F469 !", 0, 5, "", 0,
         "\U0001F468\u200D\U0001F469"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        license->txtLicense()->Text(row.before);
        // Every change reaches the bridge; the last one left the text as it is now.
        Pass(QAccessibleTextCursorEvent(area, 0));
        QTextCursor cursor(area->document());
        cursor.setPosition(row.from);
        cursor.setPosition(row.from + row.removed, QTextCursor::KeepAnchor);
        // Told as the document changes, as the toolkit tells it: before the caret's move that
        // follows, which Qt 6.8 passes on even with no reader listening.
        Told told;
        const QMetaObject::Connection change =
            QObject::connect(area->document(), &QTextDocument::contentsChange, [&] {
                told = *row.inserted
                           ? Pass(QAccessibleTextUpdateEvent(area, row.from, QString(),
                                                             QString::fromUtf8(row.inserted)))
                           : Pass(QAccessibleTextRemoveEvent(area, row.from, QString()));
            });
        cursor.insertText(QString::fromUtf8(row.inserted));
        QObject::disconnect(change);
        ExpectTold(told, row.position, row.told);
    }
    license->Close();
    ProcessEvents();
}

// ---- moving by paragraph

// Ctrl+Down goes to the next paragraph's start, Ctrl+Up to the start of this one or, from
// there, of the one before; with Shift the selection follows.
TEST_F(AccessibleTextTest, TheLicenceMovesByParagraph) {
    class winLicense* license = winLicense();
    license->txtLicense()->Text("\U0001F4C4 one\n\ntwo two\nthree");
    auto* area = qobject_cast<QTextEdit*>(NativeWidget(*license->txtLicense()));
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(MakeActiveWindow(area->window()));
    area->setFocus();
    QAccessibleTextInterface* iface = Accessible(license->txtLicense())->textInterface();
    iface->setCursorPosition(2);
    const std::pair<Qt::Key, int> steps[] = {
        {Qt::Key_Down, 6}, {Qt::Key_Down, 7}, {Qt::Key_Down, 15}, {Qt::Key_Down, 20},
        {Qt::Key_Up, 15},  {Qt::Key_Up, 7},   {Qt::Key_Up, 6},    {Qt::Key_Up, 0}};
    for (const auto& [key, caret] : steps) {
        QTest::keyClick(area, key, Qt::ControlModifier);
        EXPECT_EQ(iface->cursorPosition(), caret);
    }
    QTest::keyClick(area, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    int start = -1, end = -1;
    ASSERT_EQ(iface->selectionCount(), 1);
    iface->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(0, 6));
    license->Close();
    ProcessEvents();
}

} // namespace
