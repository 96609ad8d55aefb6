// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/services/picture.h"

#include "platform/core/runtime_exception.h"
#include "platform/qt/base/qt_types.h"
#include "platform/qt/base/runtime.h"
#include "platform/qt/services/picture_native.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// QImage sizes are int and QPainter degrades beyond this; a bill calculator never gets near.
constexpr std::int64_t kMaxSide = 32767;

void CheckSize(std::int64_t width, std::int64_t height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        throw RuntimeException("Picture: invalid size " + std::to_string(width) + " x " +
                               std::to_string(height));
}

// Pictures are drawn on the screen, so high-resolution pictures take the primary screen's
// ratio; without high-resolution support one pixel is one point.
qreal PictureRatio() {
    if (!SupportsHiDPI() || !qGuiApp) return 1.0;
    return std::max<qreal>(1.0, qGuiApp->devicePixelRatio());
}

QImage BlankImage(std::int64_t width, std::int64_t height) {
    const qreal ratio = PictureRatio();
    QImage image(static_cast<int>(std::ceil(static_cast<qreal>(width) * ratio)),
                 static_cast<int>(std::ceil(static_cast<qreal>(height) * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) throw RuntimeException("Picture: out of memory");
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(ratio);
    return image;
}

bool Positive(double value) { return std::isfinite(value) && value > 0; }

} // namespace

Picture::Picture(std::int64_t width, std::int64_t height)
    : native_(std::make_unique<PictureNative>()) {
    CheckSize(width, height);
    native_->image = BlankImage(width, height);
    native_->points = QSize(static_cast<int>(width), static_cast<int>(height));
}

Picture::Picture(std::unique_ptr<PictureNative> native) : native_(std::move(native)) {
    if (!native_ || native_->image.isNull()) throw RuntimeException("Picture: no image");
}

Picture::~Picture() = default;

std::int64_t Picture::Width() const {
    if (!native_->points.isEmpty()) return native_->points.width();
    return std::llround(native_->image.deviceIndependentSize().width());
}

std::int64_t Picture::Height() const {
    if (!native_->points.isEmpty()) return native_->points.height();
    return std::llround(native_->image.deviceIndependentSize().height());
}

Graphics& Picture::Graphics() {
    if (!graphics_) graphics_.reset(new ::Graphics(*this));
    return *graphics_;
}

std::shared_ptr<Picture> Picture::_OpenFromApp(std::string_view name) {
    QImage image(QStringLiteral(":/pictures/") + ToQString(name) + QStringLiteral(".png"));
    if (image.isNull()) return nullptr;
    auto native = std::make_unique<PictureNative>();
    native->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return std::make_shared<Picture>(std::move(native));
}

void Graphics::DrawPicture(const Picture& picture, double dx, double dy, double dw, double dh,
                           double sx, double sy, double sw, double sh) {
    const QImage& source = picture.Native().image;
    if (source.isNull()) throw RuntimeException("Graphics.DrawPicture: the picture is empty");
    // An empty rectangle on either side draws nothing, like a zero-sized shape.
    if (!Positive(dw) || !Positive(dh) || !Positive(sw) || !Positive(sh)) return;
    // Drawing a picture into itself would read pixels already overwritten.
    const QImage copy = &picture == &target_ ? source.copy() : QImage();
    const QImage& from = copy.isNull() ? source : copy;
    const qreal ratio = from.devicePixelRatio();
    QPainter painter(&target_.Native().image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The source rectangle of drawImage counts pixels, so points are scaled by the ratio.
    painter.drawImage(QRectF(dx, dy, dw, dh), from,
                      QRectF(sx * ratio, sy * ratio, sw * ratio, sh * ratio));
}
