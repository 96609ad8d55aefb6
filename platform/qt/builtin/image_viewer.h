// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// An image viewer: a picture shown at its own size, centred, that may act on a click.
#include "platform/qt/controls/desktop_control.h"

#include <memory>

class Picture;

// Shows a picture at its own size, centred. Raises MouseDown like a label.
class DesktopImageViewer : public DesktopControl {
  public:
    static constexpr std::string_view kClassName = "DesktopImageViewer";
    DesktopImageViewer();
    AccessibleKind Accessible() const override { return AccessibleKind::Picture; }
    ~DesktopImageViewer() override;
    // The picture shown, or nullptr for none.
    std::shared_ptr<Picture> Image() const;
    void Image(std::shared_ptr<Picture> picture);

  private:
    std::shared_ptr<Picture> image_;
};
