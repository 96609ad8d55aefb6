// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/windows/window_frame.h"

#include "platform/qt/window_system/wayland_decorations.h"
#include "platform/qt/window_system/wayland_shell.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace {

// The window's edge is a line; the shadow round it is soft, and wide enough to take hold of.
constexpr int kLineBorder = 1;
constexpr int kShadow = 10;
constexpr int kCornerRadius = 8;
// How dark the shadow is where it meets the window, out of 255.
constexpr int kShadowAlpha = 64;
constexpr int kLineAlpha = 70;

std::optional<bool>& TitleBarChoice() {
    static std::optional<bool> choice;
    return choice;
}

bool Filled(Qt::WindowStates states) {
    return states & (Qt::WindowFullScreen | Qt::WindowMaximized);
}

// A rectangle with its top corners rounded.
QPainterPath RoundedAtTheTop(const QRectF& box, qreal radius) {
    QPainterPath rounded, whole;
    rounded.addRoundedRect(box.adjusted(0, 0, 0, radius), radius, radius);
    whole.addRect(box);
    return rounded.intersected(whole);
}

} // namespace

bool RuntimeDrawsTitleBars() {
    std::optional<bool>& choice = TitleBarChoice();
    if (!choice) choice = RunsOnWayland() && !CompositorDrawsTitleBars();
    return *choice;
}

void ForceRuntimeTitleBars(bool drawn) { TitleBarChoice() = drawn; }

WindowFrame::WindowFrame(QWidget* content, Qt::WindowFlags flags)
    : QWidget(nullptr, flags | Qt::FramelessWindowHint), content_(content),
      bar_(new TitleBar(this)), shadowed_(CanDeclareVisibleWindow()) {
    // The shadow is drawn in see-through colours over what lies behind the window.
    setAttribute(Qt::WA_TranslucentBackground);
    content_->setParent(this);
    content_->show();
    bar_->onClose = [this] {
        if (onCloseRequest) onCloseRequest();
    };
    setMouseTracking(true); // the pointer shows where the shadow resizes the window
}

void WindowFrame::SetDecorations(const TitleBarControls& controls) {
    titleBar_ = controls.titleBar;
    resizeable_ = controls.resizeable;
    bar_->SetButtons(controls);
}

int WindowFrame::Shadow() const { return shadowed_ && !Filled(windowState()) ? kShadow : 0; }

int WindowFrame::Border() const { return Filled(windowState()) ? 0 : kLineBorder; }

int WindowFrame::CornerRadius() const { return Filled(windowState()) ? 0 : kCornerRadius; }

int WindowFrame::BarHeight() const {
    return titleBar_ && !(windowState() & Qt::WindowFullScreen) ? TitleBar::kHeight : 0;
}

QSize WindowFrame::ChromeSize() const {
    const int edge = Shadow() + Border();
    return {2 * edge, 2 * edge + BarHeight()};
}

QRect WindowFrame::VisibleRect() const {
    const int shadow = Shadow();
    return rect().adjusted(shadow, shadow, -shadow, -shadow);
}

void WindowFrame::ResizeForContent(QSize content) {
    ownSize_ = content + ChromeSize();
    resize(ownSize_);
    Arrange();
}

// The compositor sizes a window as it sees it, without the shadow (resizing it, or giving it its
// size back after maximising): a size that came from it is the visible window's, and the
// surface grows by the shadow round it. Otherwise the window would shrink by its shadow at every
// such step; a size below the window's least is the least. Looked at once the compositor's change
// is complete, since Qt applies a new size before the new state that comes with it (maximised,
// which has no shadow).
void WindowFrame::FitShadowAroundCompositorSize() {
    if (fitQueued_) return;
    fitQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        fitQueued_ = false;
        if (!resizeable_ || Shadow() == 0 || size() == ownSize_ || size() == minimumSize()) return;
        ownSize_ = size() + QSize(2 * Shadow(), 2 * Shadow());
        resize(ownSize_);
    });
}

void WindowFrame::Arrange() {
    const QRect inner = VisibleRect().adjusted(Border(), Border(), -Border(), -Border());
    const int barHeight = BarHeight();
    bar_->setVisible(barHeight > 0);
    bar_->setGeometry(inner.x(), inner.y(), inner.width(), barHeight);
    bar_->SetCornerRadius(std::max(0, CornerRadius() - Border()));
    content_->setGeometry(inner.adjusted(0, barHeight, 0, 0));
    DeclareVisiblePart();
}

// The limits too are the window's, without the shadow; a size without limit is sent as none.
void WindowFrame::DeclareVisiblePart() {
    const QSize shadows(2 * Shadow(), 2 * Shadow());
    const QSize maximum = maximumSize();
    const bool unlimited =
        maximum.width() >= QWIDGETSIZE_MAX || maximum.height() >= QWIDGETSIZE_MAX;
    DeclareVisibleWindow(windowHandle(),
                         {VisibleRect(), (minimumSize() - shadows).expandedTo(QSize(1, 1)),
                          unlimited ? QSize() : maximum - shadows});
}

// The compositor tells the window's visible size again with each change of its state, as when
// it gains or loses the focus, often as a press arrives. That size gets the shadow back round it
// at once: laid out without it for even a moment, the controls would move by the shadow's width
// from under the pointer, and a button pressed would be released elsewhere.
bool WindowFrame::RestatesVisibleSize(QSize size) const {
    const int shadow = Shadow();
    return resizeable_ && shadow > 0 && size + QSize(2 * shadow, 2 * shadow) == ownSize_;
}

void WindowFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (RestatesVisibleSize(event->size())) {
        resize(ownSize_);
        return;
    }
    FitShadowAroundCompositorSize();
    Arrange();
}

// Maximised or back, the shadow goes or comes: the window's own area keeps its size, the
// frame round it changes.
void WindowFrame::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    FitShadowAroundCompositorSize();
    Arrange();
}

// The compositor learns of the window's visible part as soon as the window exists there.
void WindowFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    DeclareVisiblePart();
}

void WindowFrame::closeEvent(QCloseEvent* event) {
    event->ignore(); // the window decides for itself whether and how it closes
    if (onCloseRequest) onCloseRequest();
}

// Layers of a see-through black, each a little inside the last, add up to a shadow that fades
// outwards; the window's rounded shape is then filled over it and edged by a faint line, which
// keeps the window apart from a background of its own colour.
void WindowFrame::PaintShadow(QPainter& painter) const {
    const int shadow = Shadow();
    const QRectF visible = VisibleRect();
    painter.setPen(Qt::NoPen);
    for (int step = shadow; step > 0; --step) {
        const qreal share = 1.0 - qreal(step) / (shadow + 1);
        painter.setBrush(QColor(0, 0, 0, std::max(1, int(kShadowAlpha * share * share / 3))));
        const qreal radius = kCornerRadius + step;
        painter.drawRoundedRect(visible.adjusted(-step, -step, step, step), radius, radius);
    }
}

void WindowFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (Shadow() > 0) PaintShadow(painter);
    const QRectF visible = VisibleRect();
    const qreal radius = CornerRadius();
    const QColor window = palette().color(QPalette::Window);
    const QPainterPath outer = RoundedAtTheTop(visible, radius);
    painter.fillPath(outer, window);
    if (Border() == 0) return;
    // The edge line: the whole shape darkened, then all but its outermost pixels filled again.
    // Beside a bar of colours of its own (a dark bar on a light window) it is the bar's colour
    // darkened, so the bar has no light rim.
    if (bar_->testAttribute(Qt::WA_SetPalette)) {
        QPainterPath beside;
        beside.addRect(visible.adjusted(0, 0, 0, Border() + BarHeight() - visible.height()));
        painter.fillPath(outer.intersected(beside), TitleBarColor(bar_->palette()));
    }
    painter.fillPath(outer, QColor(0, 0, 0, kLineAlpha));
    const qreal line = kLineBorder;
    painter.fillPath(RoundedAtTheTop(visible.adjusted(line, line, -line, -line), radius - line),
                     window);
}

// The shadow's margin and the edge line take hold of a resizeable window; a point near a
// corner takes both edges, since corners are hard to hit otherwise.
Qt::Edges WindowFrame::EdgesAt(QPoint point) const {
    if (!resizeable_ || Shadow() == 0) return {};
    const QRect visible = VisibleRect();
    if (visible.adjusted(Border(), Border(), -Border(), -Border()).contains(point)) return {};
    const int reach = Shadow() + 2 * kCornerRadius;
    Qt::Edges edges;
    if (point.x() < reach) edges |= Qt::LeftEdge;
    if (point.x() >= width() - reach) edges |= Qt::RightEdge;
    if (point.y() < reach) edges |= Qt::TopEdge;
    if (point.y() >= height() - reach) edges |= Qt::BottomEdge;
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
