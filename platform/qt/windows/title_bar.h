// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// A title bar drawn by the runtime, for desktops where neither the compositor nor Qt draws one
// that keeps to the window's settings: the window's icon and title, and exactly the controls
// the window allows, where the desktop sets them out. Dragging it moves the window; a
// double-click maximises only a window that may be maximised; a right-click opens the
// compositor's window menu. Dark where the desktop's title bars are dark, whatever the window.
#include "platform/qt/window_system/title_bar_controls.h"
#include "platform/qt/windows/title_bar_layout.h"

#include <QWidget>

#include <functional>

class QAbstractButton;

// The bar's colour: the window's, a little towards its text, so that the bar stands apart in
// light and dark appearance alike. Taken from the palette at each paint, so a change of
// appearance while the program runs shows at once.
QColor TitleBarColor(const QPalette& palette);
// The palette of a dark bar, over a window of any colour.
QPalette DarkTitleBarPalette();

class TitleBar : public QWidget {
    Q_OBJECT

  public:
    explicit TitleBar(QWidget* parent);

    void SetButtons(const TitleBarControls& controls);
    // Rounds the bar's top corners, where the window has them; 0 for square ones.
    void SetCornerRadius(int radius);
    // Raised by the close control; the window decides what closing means.
    std::function<void()> onClose;

    // Logical pixels; Qt scales them with the screen.
    static constexpr int kHeight = 30;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAbstractButton* Button(TitleBarControl control) const;
    // Places one end's shown controls; gives the room they take, edge gap included.
    int PlaceEnd(const std::vector<TitleBarControl>& controls, bool atLeft);
    void PlaceButtons();
    void ToggleMaximized();

    TitleBarControls controls_{false, false, false, false, false};
    TitleBarLayout layout_;
    int cornerRadius_ = 0;
    // The room each end's controls take, which the title keeps clear of.
    int leftRoom_ = 0;
    int rightRoom_ = 0;
    QAbstractButton* minimizeButton_;
    QAbstractButton* maximizeButton_;
    QAbstractButton* closeButton_;
    // Where a drag began, for platforms that cannot move the window themselves.
    QPoint dragOffset_;
    bool dragging_ = false;
};
