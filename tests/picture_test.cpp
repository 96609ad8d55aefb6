// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Pictures: blank pictures, pictures from the resources, scaled drawing.
#include "tests/gui_test_support.h"

#include "platform/core/runtime_exception.h"
#include "platform/qt/services/picture.h"
#include "platform/qt/services/picture_native.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

// The QImage inside the picture's native object, which holds the pixels at the device ratio, not
// in points.
const QImage& Pixels(const Picture& picture) { return picture.Native().image; }

// A source picture whose four quadrants have four different colours.
std::unique_ptr<Picture> Quadrants(int width, int height) {
    // A new picture is blank. The quadrant sizes round down on the left and top, and the right and
    // bottom take the remainder, so an odd width of 5 splits into 2 and 3 with no gap.
    auto picture = std::make_unique<Picture>(width, height);
    QPainter painter(&picture->Native().image);
    const int w = width / 2, h = height / 2;
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, width - w, h, Qt::green);
    painter.fillRect(0, h, w, height - h, Qt::blue);
    painter.fillRect(w, h, width - w, height - h, Qt::yellow);
    return picture;
}

// Pixel colour at a point given in points.
QColor At(const Picture& picture, double x, double y) {
    const QImage& image = Pixels(picture);
    const double ratio = image.devicePixelRatio();
    // Turns points into pixels by multiplying by the ratio and truncating, so point 37 at ratio 2
    // reads pixel 74.
    return image.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
}

TEST(PictureTest, BlankPictureIsTransparentAndMeasuredInPoints) {
    const Picture picture(40, 30);
    EXPECT_EQ(picture.Width(), 40);
    EXPECT_EQ(picture.Height(), 30);
    const QImage& image = Pixels(picture);
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    // High-resolution support is on in the tests, so the picture takes the screen's ratio.
    EXPECT_EQ(image.devicePixelRatio(), std::max<qreal>(1.0, qGuiApp->devicePixelRatio()));
    // The image is 40 points times the ratio wide. At ratio 1 that is 40 pixels, and at ratio 2 it
    // is 80.
    EXPECT_EQ(image.width(), static_cast<int>(40 * image.devicePixelRatio()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixelColor(x, y).alpha(), 0) << x << "," << y;
}

TEST(PictureTest, ImpossibleSizesRaise) {
    const std::int64_t huge = std::numeric_limits<std::int64_t>::max();
    const std::pair<std::int64_t, std::int64_t> sizes[] = {
        {0, 10}, {10, 0}, {-1, 5}, {5, -1}, {32768, 1}, {1, 40000}, {huge, 1}, {1, huge}};
    for (const auto& [w, h] : sizes)
        EXPECT_THROW(Picture(w, h), RuntimeException) << w << " x " << h;
}

TEST(PictureTest, ScaledDrawingFillsTheDestinationRectangleExactly) {
    const auto source = Quadrants(400, 100);
    // A deep copy is kept so the last check can show that drawing never changes the source.
    const QImage before = Pixels(*source).copy();
    // The destination is larger than the rectangle drawn, so spill-over would show.
    Picture target(200, 120);
    target.Graphics().DrawPicture(*source, 0, 0, 190, 105, 0, 0, 400, 100);

    const struct {
        double x, y;
        QColor expected;
    } inside[] = {
        {0, 0, Qt::red},     {93, 0, Qt::red},      {0, 50, Qt::red},      {96, 0, Qt::green},
        {189, 0, Qt::green}, {189, 50, Qt::green},  {0, 55, Qt::blue},     {0, 104, Qt::blue},
        {93, 104, Qt::blue}, {96, 104, Qt::yellow}, {189, 55, Qt::yellow}, {189, 104, Qt::yellow},
    };
    for (const auto& p : inside)
        EXPECT_EQ(At(target, p.x, p.y), p.expected) << p.x << "," << p.y;
    // Column 190 and row 105 lie just outside the drawn rectangle. They must stay transparent, so
    // the drawing does not spill past it.
    for (const auto& [x, y] : {std::pair{190.0, 0.0}, {190.0, 104.0}, {0.0, 105.0}, {189.0, 105.0}})
        EXPECT_EQ(At(target, x, y).alpha(), 0) << x << "," << y;
    EXPECT_EQ(Pixels(*source), before);
}

TEST(PictureTest, SourceRectangleSelectsPartOfThePicture) {
    const auto source = Quadrants(400, 100);
    Picture target(50, 50);
    // Only the bottom-right quadrant, stretched over the whole target.
    target.Graphics().DrawPicture(*source, 0, 0, 50, 50, 200, 50, 200, 50);
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {49.0, 0.0}, {0.0, 49.0}, {49.0, 49.0}})
        EXPECT_EQ(At(target, x, y), QColor(Qt::yellow)) << x << "," << y;
}

TEST(PictureTest, DrawingAtTheSameSizeCopiesEveryPixel) {
    Picture source(190, 105);
    QImage& pixels = source.Native().image;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            pixels.setPixelColor(x, y, QColor((x * 7) % 256, (y * 13) % 256, (x + y) % 256));
    Picture target(190, 105);
    target.Graphics().DrawPicture(source, 0, 0, 190, 105, 0, 0, 190, 105);
    EXPECT_EQ(Pixels(target), pixels);
}

TEST(PictureTest, DrawingANullPictureRaises) {
    Picture target(10, 10);
    Picture broken(10, 10);
    // Replacing the pixels with a null QImage makes the picture unusable. Both drawing it and
    // building a picture around an empty native object raise.
    broken.Native().image = QImage();
    EXPECT_THROW(target.Graphics().DrawPicture(broken, 0, 0, 10, 10, 0, 0, 10, 10),
                 RuntimeException);
    EXPECT_THROW(Picture(std::make_unique<PictureNative>()), RuntimeException);
}

TEST(PictureTest, ResourcePicturesKeepTheirPixelSize) {
    const auto picture = Picture::_OpenFromApp("test_probe");
    ASSERT_NE(picture, nullptr);
    // A resource picture measures its own pixel count in points, 38 by 21, whatever the screen's
    // ratio.
    EXPECT_EQ(picture->Width(), 38);
    EXPECT_EQ(picture->Height(), 21);
    EXPECT_EQ(At(*picture, 0, 0), QColor(0xFF, 0, 0));
    EXPECT_EQ(At(*picture, 37, 20), QColor(0x33, 0x66, 0x99));
}

TEST(PictureTest, UnknownResourcePictureIsNull) {
    // Only a plain resource name is found: a path prefix, an extension or an empty name each give
    // null.
    for (const char* name : {"no_such_picture", "", "../test_probe", "test_probe.png"})
        EXPECT_EQ(Picture::_OpenFromApp(name), nullptr) << name;
}

} // namespace
