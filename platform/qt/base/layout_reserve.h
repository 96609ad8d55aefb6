// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The room Qt sets aside in a laid-out paragraph for glyphs it never needed. To lay out a
// paragraph Qt reserves glyphs for half as many characters again as it holds (about 10 of its 35
// bytes a character), and keeps them for as long as the layout is kept: a hundred megabytes
// for a paste of ten. Giving that room back leaves every glyph, line and caret position as it
// was; should the paragraph later need more glyphs, Qt grows the room again as it would have.
#include <cstddef>

class QTextLayout;

// Gives back the glyph room of a finished layout beyond the glyphs it holds; returns the bytes
// given back. Does nothing to a layout being made, to one Qt could not make, or where Qt's
// inner text engine is not reachable (its private headers were missing at build time).
std::size_t GiveBackUnusedGlyphRoom(QTextLayout* layout);
