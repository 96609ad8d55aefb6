// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Pictures: blank pictures of a size, pictures from the application's resources, and scaled
// drawing of one picture into another.
#include <cstdint>
#include <memory>
#include <string_view>

struct PictureNative;
class Picture;

class Graphics {
  public:
    // Draws the source rectangle (sx, sy, sw, sh) of picture scaled into the destination
    // rectangle (dx, dy, dw, dh); each axis is scaled on its own.
    void DrawPicture(const Picture& picture, double dx, double dy, double dw, double dh, double sx,
                     double sy, double sw, double sh);

  private:
    friend class Picture;
    explicit Graphics(Picture& target) : target_(target) {}
    Picture& target_;
};

class Picture {
  public:
    // A blank, fully transparent picture of width × height points. With high-resolution
    // support on, it holds pixels at the screen's device pixel ratio.
    Picture(std::int64_t width, std::int64_t height);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    std::int64_t Width() const;
    std::int64_t Height() const;
    ::Graphics& Graphics();

    // The picture of that name from the application's resources, or nullptr when there is none.
    static std::shared_ptr<Picture> _OpenFromApp(std::string_view name);

    PictureNative& Native() const { return *native_; }
    explicit Picture(std::unique_ptr<PictureNative> native);

  private:
    std::unique_ptr<PictureNative> native_;
    std::unique_ptr<::Graphics> graphics_;
};
