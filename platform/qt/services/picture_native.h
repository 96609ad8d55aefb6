// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The native (Qt) side of a picture. Only the runtime's own sources include this.
#include <QImage>
#include <QSize>

struct PictureNative {
    QImage image; // pixels at image.devicePixelRatio() pixels per point
    // The size in points a blank picture was made with. At a fractional ratio the pixels are
    // rounded up, so the size cannot be read back from them; empty for a loaded picture.
    QSize points;
};
