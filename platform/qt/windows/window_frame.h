// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// A window's frame drawn by the runtime: a frameless top-level window holding a title bar above
// the widget the window's controls sit on, edged by a thin line, with rounded top corners and a
// soft shadow round it. The shadow lies on the window's surface but is not part of the window:
// the compositor is told so, and places, snaps and tiles the window by what is seen of it. The
// shadow's margin is where a resizeable window is taken hold of to resize it. Maximised or full
// screen, the window has neither shadow nor line nor rounded corners.
// Used where the desktop would otherwise draw title bars that ignore the window's settings
// (Qt's own title bars on Wayland compositors that draw none).
#include "platform/qt/windows/title_bar.h"

#include <QWidget>

#include <functional>

class WindowFrame : public QWidget {
  public:
    WindowFrame(QWidget* content, Qt::WindowFlags flags);

    // What the frame shows; the size follows with the next ResizeForContent.
    void SetDecorations(const TitleBarControls& controls);
    // What the frame adds around the content: the title bar, the edge line and the shadow.
    QSize ChromeSize() const;
    // The shadow's width on each side; 0 while maximised or full screen, or where the compositor
    // cannot be told that the shadow is not part of the window.
    int Shadow() const;
    // The window as the desktop is to see it: the frame without its shadow, in the frame's
    // own coordinates.
    QRect VisibleRect() const;
    // Sizes the frame for content of that size and places the content at once, shown or not.
    void ResizeForContent(QSize content);
    // Raised when the user asks to close the window: the title bar's close control, or the
    // compositor's request.
    std::function<void()> onCloseRequest;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    int Border() const;
    int BarHeight() const;
    int CornerRadius() const;
    Qt::Edges EdgesAt(QPoint point) const;
    void Arrange();
    void PaintShadow(QPainter& painter) const;
    // Tells the compositor which part of the surface is the window.
    void DeclareVisiblePart();
    void FitShadowAroundCompositorSize();
    bool RestatesVisibleSize(QSize size) const;

    QWidget* content_;
    TitleBar* bar_;
    bool titleBar_ = true;
    bool resizeable_ = false;
    // Whether the window has a shadow: only where the compositor can be told it is not part of
    // the window.
    bool shadowed_;
    // The size the frame last gave itself; any other came from the compositor.
    QSize ownSize_;
    bool fitQueued_ = false;
};

// Whether windows get the runtime's frame: on Wayland when the compositor draws no title bars.
// Decided once, when the first window is built.
bool RuntimeDrawsTitleBars();
// For tests: windows built from now on get the runtime's frame, or not, whatever the platform.
void ForceRuntimeTitleBars(bool drawn);
