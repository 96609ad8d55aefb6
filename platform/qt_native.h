#pragma once
// The native (Qt) side of the runtime's objects. Only the runtime's own sources include this.
#include "platform/desktop_control.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <string_view>

class DesktopWindow;

QString ToQString(std::string_view utf8);
std::string ToStdString(const QString& text);

// The native side of a control: its widget and the few things that differ by class.
struct ControlNative {
    explicit ControlNative(QWidget* w) : widget(w) {}
    virtual ~ControlNative();
    ControlNative(const ControlNative&) = delete;
    ControlNative& operator=(const ControlNative&) = delete;

    // Whether the widget can take the keyboard focus at all (labels cannot), and whether a
    // click gives it the focus.
    virtual bool CanTakeFocus() const { return true; }
    virtual bool TakesClickFocus() const { return true; }
    virtual void SetText(const QString&) {}
    virtual QString Text() const { return {}; }
    // Colours: text and background colour of the widget.
    virtual void SetTextColor(const QColor& color);
    virtual void SetBackgroundColor(const QColor& color);
    virtual void SetFont(const QFont& font) { widget->setFont(font); }

    QPointer<QWidget> widget;
};

struct PictureNative {
    QImage image; // pixels at image.devicePixelRatio() pixels per point
};

QColor ToQColor(Color color);

// The native window widget that a window's controls sit on.
QWidget* _NativeWindowWidget(const DesktopWindow& window);
// Whether the application currently shows a dark appearance.
bool _IsDarkAppearance();

// The font that a control's font settings describe: FontUnit 0 counts pixels, FontSize 0 is
// the platform's default size, "System" is the platform's UI font, and "Courier" and
// "Consolas" fall back to a fixed-pitch family.
QFont FontFromSettings(std::string_view name, double size, std::int64_t unit, bool bold,
                       bool italic, bool underline);
