// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// The glyph room a laid-out paragraph gives back: what it draws, where its caret goes and how it
// is laid out again stay as they were, and a long paragraph in a text area gives it back itself.
#include "tests/gui_test_support.h"
#include "tests/runtime_test_window.h"

#include "platform/qt/base/layout_reserve.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

void LayOut(QTextLayout& layout, qreal width) {
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(width);
    layout.endLayout();
}

std::unique_ptr<QTextLayout> LaidOut(const QString& text, qreal width) {
    auto layout = std::make_unique<QTextLayout>(text, QFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    LayOut(*layout, width);
    return layout;
}

// The lines around the middle of the paragraph, selection and caret included, as drawn.
QImage Drawn(const QTextLayout& layout) {
    QImage image(320, 240, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    const int middle = layout.lineCount() / 2;
    const int next = std::min(middle + 1, layout.lineCount() - 1);
    const QPointF at(0, -layout.lineAt(middle).y());
    QTextLayout::FormatRange selected;
    selected.start = layout.lineAt(middle).textStart();
    selected.length = 40;
    selected.format.setBackground(Qt::yellow);
    layout.draw(&painter, at, {selected});
    layout.drawCursor(&painter, at, layout.lineAt(next).textStart() + 3);
    return image;
}

// Where the caret goes, for positions spread over the paragraph.
std::string CaretPlaces(const QTextLayout& layout) {
    std::string places;
    const int length = static_cast<int>(layout.text().size());
    for (int position = 0; position < length; position += length / 97 + 1) {
        const QTextLine line = layout.lineForTextPosition(position);
        places += std::to_string(line.lineNumber()) + ":" +
                  std::to_string(qRound(line.cursorToX(position) * 64)) + ":" +
                  std::to_string(layout.nextCursorPosition(position)) + " ";
    }
    return places;
}

const struct {
    const char* what;
    QString piece;
} kTexts[] = {
    {"words", QStringLiteral("the quick brown fox jumps over the lazy dog ")},
    {"right to left among left to right",
     QStringLiteral("total \u0627\u0644\u0645\u062C\u0645\u0648\u0639 12.50 \u200Fend ")},
    {"joined emoji and flags",
     QStringLiteral("\U0001F469\u200D\U0001F469\u200D\U0001F467 \U0001F1EB\U0001F1F7 \U0001F9FE ")},
    {"combining marks", QStringLiteral("\u0928\u092E\u0938\u094D\u0924\u0947 e\u0301\u0323 ")},
    {"no space at all", QStringLiteral("0123456789")},
};

QString Paragraph(const QString& piece, int length = 20000) {
    return piece.repeated(length / piece.size() + 1);
}

TEST(LayoutReserveTest, GivingBackChangesNothingDrawnNorWhereTheCaretGoes) {
    for (const auto& text : kTexts) {
        SCOPED_TRACE(text.what);
        const QString paragraph = Paragraph(text.piece);
        const auto kept = LaidOut(paragraph, 300);
        const auto trimmed = LaidOut(paragraph, 300);
        const std::size_t given = GiveBackUnusedGlyphRoom(trimmed.get());
        if (given == 0) GTEST_SKIP() << "Qt's text engine is not reachable in this build";
        EXPECT_EQ(trimmed->lineCount(), kept->lineCount());
        EXPECT_EQ(CaretPlaces(*trimmed), CaretPlaces(*kept));
        EXPECT_EQ(Drawn(*trimmed), Drawn(*kept));
        EXPECT_EQ(GiveBackUnusedGlyphRoom(trimmed.get()), 0u) << "given back twice";
    }
}

// A layout given back is laid out again (a new width) as a new one would be, and the room it
// sets aside then can be given back again.
TEST(LayoutReserveTest, ALayoutGivenBackIsLaidOutAgainAsANewOne) {
    for (const auto& text : kTexts) {
        SCOPED_TRACE(text.what);
        const QString paragraph = Paragraph(text.piece);
        const auto trimmed = LaidOut(paragraph, 300);
        if (GiveBackUnusedGlyphRoom(trimmed.get()) == 0) GTEST_SKIP() << "not reachable";
        LayOut(*trimmed, 180);
        const auto fresh = LaidOut(paragraph, 180);
        EXPECT_EQ(trimmed->lineCount(), fresh->lineCount());
        EXPECT_EQ(Drawn(*trimmed), Drawn(*fresh));
        EXPECT_GT(GiveBackUnusedGlyphRoom(trimmed.get()), 0u);
        EXPECT_EQ(Drawn(*trimmed), Drawn(*fresh));
    }
}

TEST(LayoutReserveTest, LeavesAloneWhatIsNotAFinishedLayout) {
    EXPECT_EQ(GiveBackUnusedGlyphRoom(nullptr), 0u);
    QTextLayout never(Paragraph(kTexts[0].piece), QFont());
    EXPECT_EQ(GiveBackUnusedGlyphRoom(&never), 0u);
    QTextLayout empty{QString(), QFont()};
    LayOut(empty, 300);
    EXPECT_EQ(GiveBackUnusedGlyphRoom(&empty), 0u);
    // Half made: its lines are still being placed.
    QTextLayout making(Paragraph(kTexts[0].piece), QFont());
    making.beginLayout();
    making.createLine().setLineWidth(300);
    EXPECT_EQ(GiveBackUnusedGlyphRoom(&making), 0u);
    for (QTextLine line = making.createLine(); line.isValid(); line = making.createLine())
        line.setLineWidth(300);
    making.endLayout();
    const auto fresh = LaidOut(making.text(), 300);
    EXPECT_EQ(Drawn(making), Drawn(*fresh));
}

// A paragraph pasted into a text area gives its room back by itself once laid out, and typing
// into it afterwards, and a narrower area, work on it as on any other.
TEST(LayoutReserveTest, ALongParagraphInATextAreaGivesItsRoomBack) {
    {
        const auto probe = LaidOut(Paragraph(kTexts[0].piece), 300);
        if (GiveBackUnusedGlyphRoom(probe.get()) == 0) GTEST_SKIP() << "not reachable";
    }
    auto* window = new TestWindow();
    ASSERT_TRUE(MakeActiveWindow(window->Native()));
    auto* edit = static_cast<QTextEdit*>(window->NativeOf("txtNotes"));
    edit->setFocus();
    const QString paragraph = Paragraph(kTexts[0].piece, 80000); // longer than others keep
    edit->insertPlainText(paragraph);
    ProcessEvents();
    QTextLayout* layout = edit->document()->firstBlock().layout();
    ASSERT_GT(layout->lineCount(), 0);
    EXPECT_EQ(GiveBackUnusedGlyphRoom(layout), 0u) << "the area kept the room";

    QTextCursor middle(edit->document());
    middle.setPosition(40000);
    edit->setTextCursor(middle);
    QTest::keyClicks(edit, "xyz");
    ProcessEvents();
    EXPECT_EQ(edit->toPlainText(), QString(paragraph).insert(40000, "xyz"));
    edit->resize(edit->width() - 40, edit->height());
    ProcessEvents();
    layout = edit->document()->firstBlock().layout();
    ASSERT_GT(layout->lineCount(), 0);
    EXPECT_EQ(GiveBackUnusedGlyphRoom(layout), 0u) << "laid out again, the room stayed";
    window->Close();
    ProcessEvents();
}

} // namespace
