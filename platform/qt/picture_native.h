#pragma once
// The native (Qt) side of a picture. Only the runtime's own sources include this.
#include <QImage>

struct PictureNative {
    QImage image; // pixels at image.devicePixelRatio() pixels per point
};
