// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Reading what a window shows from its pixels: contrast as WCAG 2 measures it, the colour a
// picture is mostly made of, and where two pictures differ.
#include <QColor>
#include <QImage>
#include <QRect>

// Relative luminance, 0 for black to 1 for white.
double Luminance(const QColor& colour);
// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double Contrast(const QColor& a, const QColor& b);

// The colour most of the picture's pixels have, near enough: a face painted as a gradient
// counts as one colour.
QColor DominantColour(const QImage& picture);

// The contrast of a text against its background, in a picture of the text: the background is
// the picture's dominant colour, the text the colour that stands out most from it.
double TextContrast(const QImage& picture);

// The smallest rectangle holding every pixel in which two pictures of one size differ; empty
// when they are the same.
QRect DifferingPixels(const QImage& a, const QImage& b);

// The contrast of a text against what is drawn behind it, from two pictures of one place: one
// with the text, one without. It is the highest contrast of a pixel that the text changes
// against the pixel it hides, 1 where the text changes none.
double InkContrast(const QImage& withText, const QImage& withoutText);

// How far a caption's ink keeps from its button's border, in pixels, from two pictures of the
// button: one with the caption, one without. The face is what is reached from the caption's
// middle through neighbours that change only as a gradient does; the clearance is the least
// number of face pixels between an ink pixel and the first pixel that is not face, 0 where the
// ink reaches past the face, and -1 when there is no ink at all.
int CaptionClearance(const QImage& withCaption, const QImage& withoutCaption);
