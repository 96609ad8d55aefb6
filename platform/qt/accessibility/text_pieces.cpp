// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/accessibility/text_pieces.h"

#include <QTextBoundaryFinder>

#include <algorithm>

int CharactersBefore(const QString& text, int units) {
    units = std::clamp(units, 0, static_cast<int>(text.size()));
    int characters = 0;
    for (int i = 0; i < units; ++i)
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())) ++characters;
    // An offset between the halves of a pair is the pair's start.
    if (units > 0 && units < text.size() && text[units - 1].isHighSurrogate() &&
        text[units].isLowSurrogate())
        --characters;
    return characters;
}

int UnitsBefore(const QString& text, int characters) {
    int units = 0;
    for (; characters > 0 && units < text.size(); --characters)
        units += (text[units].isHighSurrogate() && units + 1 < text.size() &&
                  text[units + 1].isLowSurrogate())
                     ? 2
                     : 1;
    return units;
}

namespace {

// Words, sentences and characters are sought this far around the offset at most, so that a
// question about a paragraph of megabytes costs no more than one about a line. Only a piece
// longer than this is cut short.
constexpr int kReach = 8192;

int Size(const QString& text) { return static_cast<int>(text.size()); }

bool SplitsPair(const QString& text, int units) {
    return units > 0 && units < Size(text) && text[units - 1].isHighSurrogate() &&
           text[units].isLowSurrogate();
}

// A line break ends a paragraph; a carriage return does only where no line feed follows it.
bool EndsParagraph(const QString& text, int units) {
    const QChar c = text[units];
    if (c == u'\r') return units + 1 >= Size(text) || text[units + 1] != u'\n';
    return c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// The paragraph holding the unit, with the break that ends it.
TextSpan ParagraphHolding(const QString& text, int units) {
    int start = units;
    while (start > 0 && !EndsParagraph(text, start - 1))
        --start;
    int end = units;
    while (end < Size(text) && !EndsParagraph(text, end))
        ++end;
    return {start, std::min(end + 1, Size(text))};
}

// Where the toolkit's finder looks: the paragraph, within reach of the offset, with no
// surrogate pair cut at either edge.
TextSpan SearchedAround(const QString& text, int units) {
    TextSpan searched = ParagraphHolding(text, units);
    searched.start = std::max(searched.start, units - kReach);
    searched.end = std::min(searched.end, units + kReach);
    if (SplitsPair(text, searched.start)) --searched.start;
    if (SplitsPair(text, searched.end)) ++searched.end;
    return searched;
}

QTextBoundaryFinder::BoundaryType FinderType(QAccessible::TextBoundaryType boundary) {
    switch (boundary) {
    case QAccessible::WordBoundary:
        return QTextBoundaryFinder::Word;
    case QAccessible::SentenceBoundary:
        return QTextBoundaryFinder::Sentence;
    default:
        return QTextBoundaryFinder::Grapheme;
    }
}

// Between words the finder also reports boundaries that start or end no word (around a
// symbol, inside a run of spaces); a word piece runs from one start or end of a word to the
// next. Every boundary of the other kinds ends a piece.
bool EndsPiece(const QTextBoundaryFinder& finder) {
    if (finder.type() != QTextBoundaryFinder::Word) return true;
    return finder.boundaryReasons() &
           (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
}

// Each step of the finder moves strictly one way and reports -1 past the searched text's ends,
// so both searches end.
TextSpan FoundAround(const QString& text, int units, QTextBoundaryFinder::BoundaryType type) {
    const TextSpan searched = SearchedAround(text, units);
    const int length = searched.end - searched.start;
    const int at = units - searched.start;
    QTextBoundaryFinder finder(type, text.constData() + searched.start, length);
    int start = 0;
    finder.setPosition(at);
    if (finder.isAtBoundary() && EndsPiece(finder)) {
        start = at;
    } else {
        for (qsizetype p = finder.toPreviousBoundary(); p > 0; p = finder.toPreviousBoundary())
            if (EndsPiece(finder)) {
                start = static_cast<int>(p);
                break;
            }
    }
    int end = length;
    finder.setPosition(at);
    for (qsizetype p = finder.toNextBoundary(); p > 0 && p < length; p = finder.toNextBoundary())
        if (EndsPiece(finder)) {
            end = static_cast<int>(p);
            break;
        }
    return {searched.start + start, searched.start + end};
}

// The whole character at the unit: one code point, both halves of a pair.
TextSpan CodePointAt(const QString& text, int units) {
    if (SplitsPair(text, units)) --units;
    return {units, units + (SplitsPair(text, units + 1) ? 2 : 1)};
}

// The piece that holds the unit, 0 <= units < the text's size.
TextSpan PieceHolding(const QString& text, int units, QAccessible::TextBoundaryType boundary,
                      const VisualLines& lines) {
    TextSpan piece;
    switch (boundary) {
    case QAccessible::NoBoundary:
        return {0, Size(text)};
    case QAccessible::LineBoundary:
        if (!lines || !lines(units, &piece.start, &piece.end))
            piece = ParagraphHolding(text, units);
        break;
    case QAccessible::ParagraphBoundary:
        piece = ParagraphHolding(text, units);
        break;
    default:
        piece = FoundAround(text, units, FinderType(boundary));
        break;
    }
    // Whatever was found, the answer holds the asked character whole and no half of a pair.
    const TextSpan character = CodePointAt(text, units);
    piece.start = std::clamp(piece.start, 0, character.start);
    piece.end = std::clamp(piece.end, character.end, Size(text));
    if (SplitsPair(text, piece.start)) --piece.start;
    if (SplitsPair(text, piece.end)) ++piece.end;
    return piece;
}

// The piece at the offset; at the text's end, the last one, or none where the text ends with
// an empty line or the pieces are characters.
TextSpan PieceAt(const QString& text, int units, QAccessible::TextBoundaryType boundary,
                 const VisualLines& lines) {
    const int size = Size(text);
    if (units < size) return PieceHolding(text, units, boundary, lines);
    if (boundary == QAccessible::NoBoundary) return {0, size};
    const bool lineLike =
        boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary;
    if (size == 0 || boundary == QAccessible::CharBoundary ||
        (lineLike && EndsParagraph(text, size - 1)))
        return {size, size};
    return PieceHolding(text, size - 1, boundary, lines);
}

} // namespace

TextSpan PieceAround(const QString& text, int units, QAccessible::TextBoundaryType boundary,
                     Toward toward, const VisualLines& lines) {
    const int size = Size(text);
    units = std::clamp(units, 0, size);
    if (SplitsPair(text, units)) --units;
    const TextSpan at = PieceAt(text, units, boundary, lines);
    switch (toward) {
    case Toward::Before:
        return at.start > 0 ? PieceHolding(text, at.start - 1, boundary, lines) : TextSpan{0, 0};
    case Toward::After:
        return at.end < size ? PieceHolding(text, at.end, boundary, lines) : TextSpan{size, size};
    case Toward::At:
        break;
    }
    return at;
}

QString PieceInCharacters(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                          Toward toward, int* startOffset, int* endOffset,
                          const VisualLines& lines) {
    const int units = offset == -1 ? Size(text) : UnitsBefore(text, std::max(offset, 0));
    const TextSpan piece = PieceAround(text, units, boundary, toward, lines);
    *startOffset = CharactersBefore(text, piece.start);
    *endOffset = CharactersBefore(text, piece.end);
    return text.mid(piece.start, piece.end - piece.start);
}
