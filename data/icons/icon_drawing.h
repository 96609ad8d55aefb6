// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Drawing the application icon from its SVG, and telling whether two drawings of it show the
// same picture: the committed PNGs are checked against what the SVG draws now.
#include <QByteArray>
#include <QImage>
#include <QString>

// The SVG drawn anti-aliased on a transparent SIZE x SIZE image; a null image if it is no SVG.
QImage DrawIcon(const QByteArray& svg, int size);

// How far a colour channel (0 to 255) may stray beyond what the other drawing has around the
// same place. SVG renderers of different versions shade an edge's pixels differently, and may
// place the edge up to a pixel apart; a colour, a shape or a place changed in the drawing moves
// pixels further than that.
constexpr int kChannelTolerance = 8;

struct DrawingComparison {
    bool same = false;
    // Pixels whose colour the other drawing has nowhere within a pixel of them.
    int differentPixels = 0;
    // The first of them, for the message.
    int x = -1, y = -1;
};

// Two drawings are the same when every pixel of each, channel by channel, lies within
// kChannelTolerance of the range the other has in the 3 x 3 pixels around the same place.
DrawingComparison CompareDrawings(const QImage& a, const QImage& b);
