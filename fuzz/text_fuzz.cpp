// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Asks what a screen reader asks of a text field and a text area holding arbitrary text: the
// character, word, sentence, line, paragraph or whole text at, before and after an offset,
// through the accessibility interfaces the runtime gives them. For any text and offset every
// question must come back (libFuzzer's time limit catches one that does not), count in
// characters (code points), and give a piece that holds the asked character, lies within the
// text, is the text between its own offsets, and meets the pieces before and after it.
//
// Input: one byte choosing the control, two bytes of offset (little-endian, taken modulo the
// text's length plus three, so that -2 (the caret), -1 (the end) and the end itself come up),
// then the text in UTF-8.
#include "platform/qt/accessibility/accessible_text.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTextEdit>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct Controls {
    QLineEdit field;
    QTextEdit area;
    // Kept for the whole run, as the toolkit keeps the ones it makes.
    QAccessibleInterface* fieldText = NewTextAccessible(&field);
    QAccessibleInterface* areaText = NewTextAccessible(&area);
};

Controls* controls = nullptr;

[[noreturn]] void Fail(const char* what, int offset, int boundary, int toward) {
    std::fprintf(stderr, "text_fuzz: %s (offset %d, boundary %d, toward %d)\n", what, offset,
                 boundary, toward);
    std::abort();
}

struct Piece {
    QString text;
    int start = -1, end = -1;
};

Piece Ask(QAccessibleTextInterface* text, int offset, QAccessible::TextBoundaryType boundary,
          int toward) {
    Piece piece;
    if (toward < 0)
        piece.text = text->textBeforeOffset(offset, boundary, &piece.start, &piece.end);
    else if (toward > 0)
        piece.text = text->textAfterOffset(offset, boundary, &piece.start, &piece.end);
    else
        piece.text = text->textAtOffset(offset, boundary, &piece.start, &piece.end);
    return piece;
}

void Check(QAccessibleTextInterface* text, int count, int offset) {
    for (int b = QAccessible::CharBoundary; b <= QAccessible::NoBoundary; ++b) {
        const auto boundary = static_cast<QAccessible::TextBoundaryType>(b);
        const Piece at = Ask(text, offset, boundary, 0);
        if (at.start < 0 || at.start > at.end || at.end > count)
            Fail("piece outside the text", offset, b, 0);
        if (at.text != text->text(at.start, at.end))
            Fail("piece is not the text between its offsets", offset, b, 0);
        if (offset >= 0 && offset < count && (at.start > offset || at.end <= offset))
            Fail("piece does not hold the asked character", offset, b, 0);
        const Piece before = Ask(text, offset, boundary, -1);
        if (before.end != at.start || before.start > before.end || before.start < 0 ||
            before.text != text->text(before.start, before.end))
            Fail("piece before does not end where the piece at begins", offset, b, -1);
        const Piece after = Ask(text, offset, boundary, 1);
        if (after.start != at.end || after.start > after.end || after.end > count ||
            after.text != text->text(after.start, after.end))
            Fail("piece after does not begin where the piece at ends", offset, b, 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QApplication(*argc, *argv); // lives for the whole run
    controls = new Controls();
    // Narrow and shown, so that the area's long lines wrap and lines are laid-out lines.
    controls->area.resize(120, 200);
    controls->area.show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const bool inArea = data[0] & 1;
    const int rawOffset = data[1] | (data[2] << 8);
    const QString given = QString::fromUtf8(reinterpret_cast<const char*>(data + 3),
                                            static_cast<qsizetype>(size - 3));
    QAccessibleInterface* iface = inArea ? controls->areaText : controls->fieldText;
    if (inArea)
        controls->area.setPlainText(given);
    else
        controls->field.setText(given);
    QAccessibleTextInterface* text = iface->textInterface();
    const QString held = inArea ? controls->area.toPlainText() : controls->field.text();
    const int count = static_cast<int>(held.toUcs4().size());
    if (text->characterCount() != count) Fail("count is not in characters", 0, -1, 0);
    Check(text, count, rawOffset % (count + 3) - 2);
    return 0;
}
