// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/windows/window_frame.h"

#include "platform/qt/window_system/wayland_decorations.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QWindow>

#include <optional>

namespace {

// A resizeable window's border is wide enough to take hold of; a fixed one is a line.
constexpr int kResizeBorder = 4;
constexpr int kLineBorder = 1;

std::optional<bool>& TitleBarChoice() {
    static std::optional<bool> choice;
    return choice;
}

} // namespace

bool RuntimeDrawsTitleBars() {
    std::optional<bool>& choice = TitleBarChoice();
    if (!choice)
        choice = QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
                 !CompositorDrawsTitleBars();
    return *choice;
}

void ForceRuntimeTitleBars(bool drawn) { TitleBarChoice() = drawn; }

WindowFrame::WindowFrame(QWidget* content, Qt::WindowFlags flags)
    : QWidget(nullptr, flags | Qt::FramelessWindowHint), content_(content),
      bar_(new TitleBar(this)) {
    content_->setParent(this);
    content_->show();
    bar_->onClose = [this] {
        if (onCloseRequest) onCloseRequest();
    };
    setMouseTracking(true); // the border shows where it resizes
}

void WindowFrame::SetDecorations(const TitleBarControls& controls) {
    titleBar_ = controls.titleBar;
    resizeable_ = controls.resizeable;
    bar_->SetButtons(controls);
}

int WindowFrame::Border() const {
    if (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)) return 0;
    return resizeable_ ? kResizeBorder : kLineBorder;
}

int WindowFrame::BarHeight() const {
    return titleBar_ && !(windowState() & Qt::WindowFullScreen) ? TitleBar::kHeight : 0;
}

QSize WindowFrame::ChromeSize() const { return {2 * Border(), 2 * Border() + BarHeight()}; }

void WindowFrame::ResizeForContent(QSize content) {
    resize(content + ChromeSize());
    Arrange();
}

void WindowFrame::Arrange() {
    const int border = Border();
    const int barHeight = BarHeight();
    const int inner = width() - 2 * border;
    bar_->setVisible(barHeight > 0);
    bar_->setGeometry(border, border, inner, barHeight);
    content_->setGeometry(border, border + barHeight, inner, height() - 2 * border - barHeight);
}

void WindowFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Arrange();
}

void WindowFrame::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) Arrange();
}

void WindowFrame::closeEvent(QCloseEvent* event) {
    event->ignore(); // the window decides for itself whether and how it closes
    if (onCloseRequest) onCloseRequest();
}

// The border is a ring in the title bar's colour, edged by a line so that the window stands
// out from what lies behind it (a compositor without decorations draws no shadow either).
void WindowFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const int border = Border();
    if (border == 0) return;
    const QColor ring = TitleBarColor(palette());
    painter.fillRect(0, 0, width(), border, ring);
    painter.fillRect(0, height() - border, width(), border, ring);
    painter.fillRect(0, 0, border, height(), ring);
    painter.fillRect(width() - border, 0, border, height(), ring);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// On the border, a point near a corner takes both edges: corners are hard to hit otherwise.
Qt::Edges WindowFrame::EdgesAt(QPoint point) const {
    const int border = Border();
    if (!resizeable_ || border == 0) return {};
    if (rect().adjusted(border, border, -border, -border).contains(point)) return {};
    constexpr int kCornerReach = 4 * kResizeBorder;
    Qt::Edges edges;
    if (point.x() < kCornerReach) edges |= Qt::LeftEdge;
    if (point.x() >= width() - kCornerReach) edges |= Qt::RightEdge;
    if (point.y() < kCornerReach) edges |= Qt::TopEdge;
    if (point.y() >= height() - kCornerReach) edges |= Qt::BottomEdge;
    return edges;
}

void WindowFrame::mousePressEvent(QMouseEvent* event) {
    const Qt::Edges edges = EdgesAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && edges && windowHandle())
        windowHandle()->startSystemResize(edges);
    QWidget::mousePressEvent(event);
}

void WindowFrame::mouseMoveEvent(QMouseEvent* event) {
    const Qt::Edges edges = EdgesAt(event->position().toPoint());
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        const bool falling =
            edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge);
        setCursor(falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
    } else if (horizontal) {
        setCursor(Qt::SizeHorCursor);
    } else if (vertical) {
        setCursor(Qt::SizeVerCursor);
    } else {
        unsetCursor();
    }
    QWidget::mouseMoveEvent(event);
}
