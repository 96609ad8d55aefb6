// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Image viewers: a picture shown at its own size, centred, that may act on a click.
#include "platform/qt/builtin/image_viewer.h"

#include "platform/core/property_value.h"
#include "platform/qt/base/class_registry.h"

#include "platform/qt/builtin/clickable.h"
#include "platform/qt/controls/control_native.h"
#include "platform/qt/services/picture.h"
#include "platform/qt/services/picture_native.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

// As for the other controls, the declaration happens once, at static initialisation, and the flag
// is never read.
[[maybe_unused]] const bool kDeclared =
    DeclareControlClass(DesktopImageViewer::kClassName, ClassOrigin::Builtin);

class ImageViewWidget : public QWidget {
  public:
    // update only schedules a repaint, so several images set in one turn of the event loop cost a
    // single paint.
    void setImage(const QImage& image) {
        image_ = image;
        update();
    }
    const QImage& image() const { return image_; }

  protected:
    // The picture is drawn at its own size, centred in the viewer.
    void paintEvent(QPaintEvent*) override {
        // With no picture nothing is drawn, yet the focus mark below still shows.
        if (!image_.isNull()) {
            QPainter painter(this);
            // The size is in logical pixels: a 200 by 100 image with a device pixel ratio of 2
            // counts as 100 by 50. In a 300 by 200 viewer its corner then lands at (100, 75).
            const QSizeF size = image_.deviceIndependentSize();
            painter.drawImage(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2),
                              image_);
        }
        // Drawn last, so the frame lies over the picture's edges.
        PaintFocusMark(this);
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Space, Return or Enter with no modifier other than the keypad's, and a MouseDown handler
        // present, press the viewer at its centre and go no further.
        if (!PressedByKey(this, event)) QWidget::keyPressEvent(event);
    }

  private:
    QImage image_;
};

struct ImageViewerNative : ControlNative {
    ImageViewerNative() : ControlNative(new ImageViewWidget) {}
    // The cast holds because the constructor above always makes an ImageViewWidget.
    ImageViewWidget* view() const { return static_cast<ImageViewWidget*>(widget.data()); }
    bool TakesClickFocus() const override { return false; }
};

} // namespace

static const PropertyTable& ImageViewerProperties() {
    // No settings of its own: only those every control accepts.
    static const PropertyTable table = MergeProperties({});
    return table;
}

// The handler's Boolean result claims the press, so the widget never sees it.
static const EventTable kImageViewerEvents = {
    {"MouseDown", "( DesktopImageViewer, Integer, Integer ) as Boolean"}};

DesktopImageViewer::DesktopImageViewer()
    : DesktopControl(std::string(kClassName), ImageViewerProperties(), kImageViewerEvents,
                     std::make_unique<ImageViewerNative>()) {
    // The filter belongs to the widget, so it goes with the control.
    InstallMouseDown(Native().widget,
                     [this](int x, int y) { return RaiseEvent("MouseDown", x, y); });
}

DesktopImageViewer::~DesktopImageViewer() = default;

std::shared_ptr<Picture> DesktopImageViewer::Image() const { return image_; }

// The shared pointer keeps the Picture alive while it is shown; a null one gives an empty image,
// which paints nothing.
void DesktopImageViewer::Image(std::shared_ptr<Picture> picture) {
    image_ = std::move(picture);
    auto* view = static_cast<ImageViewWidget*>(Native().widget.data());
    view->setImage(image_ ? image_->Native().image : QImage());
}
