// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The pieces a screen reader reads a text by (characters, words, sentences, lines, paragraphs),
// found at, before or after an offset. Every search moves one way and stops at the text's ends,
// so an answer comes at once for any text and any offset, even where the toolkit's boundary
// finder reports no boundary of the kind asked for. Runtime-internal.
#include <QAccessible>
#include <QString>

#include <functional>

// Offsets in a text: UTF-16 units to characters and back. A character is one code point; an
// offset inside a surrogate pair counts as the pair's start.
int CharactersBefore(const QString& text, int units);
int UnitsBefore(const QString& text, int characters);

// A piece of a text, from start up to (not including) end.
struct TextSpan {
    int start = 0;
    int end = 0;
};

// The laid-out line around a UTF-16 offset of a text that wraps; false where the text's lines
// are its paragraphs.
using VisualLines = std::function<bool(int units, int* start, int* end)>;

// Where the piece is sought, relative to the asked offset.
enum class Toward { Before = -1, At = 0, After = 1 };

// In UTF-16 units: the piece of the boundary's kind at, before or after the offset. The piece
// at an offset inside the text holds the character there; at the text's end it is the last
// piece (empty for characters, and for lines after a final line break). No piece before the
// first or after the last is an empty span at that end.
TextSpan PieceAround(const QString& text, int units, QAccessible::TextBoundaryType boundary,
                     Toward toward, const VisualLines& lines = {});

// The same in characters (code points), as assistive technologies count: -1 is the text's end,
// an offset past it counts as the end. Gives the piece's text and sets its start and end.
QString PieceInCharacters(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                          Toward toward, int* startOffset, int* endOffset,
                          const VisualLines& lines = {});
