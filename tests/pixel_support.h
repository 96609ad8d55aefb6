#pragma once
// Reading what a window shows from its pixels: contrast as WCAG 2 measures it, and the colour
// a picture is mostly made of.
#include <QColor>
#include <QImage>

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
