// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The widget of push buttons and bevel buttons. Runtime-internal.
#include <QColor>
#include <QPushButton>

#include <optional>

class DesktopControl;

// A push button that keeps what the style would lose: a face of its own colour (a style may
// paint a gradient over it, or ignore it), and a caption that is always whole, in a smaller
// font where the style's padding leaves it too little room.
class PushButtonWidget : public QPushButton {
  public:
    void SetFace(std::optional<QColor> face) {
        face_ = face;
        update();
    }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<QColor> face_;
};

// The widget of a push button or bevel button.
PushButtonWidget* PushButtonOf(const DesktopControl& control);
