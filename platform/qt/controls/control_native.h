// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The native (Qt) side of a control. Only the runtime's own sources include this.
#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class DesktopControl;
class QKeyEvent;

// Makes the font that a control's font settings describe. Finding a font can mean opening font
// files, so it is made only when a control needs it.
using FontMaker = std::function<QFont()>;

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
    // A control whose look does not yet depend on its font may keep the maker until it does.
    virtual void SetFont(const FontMaker& font) { widget->setFont(font()); }

    // Keys that press the control wherever the focus is in its window. They are matched when
    // the key press is delivered, in the order the keys were typed, never ahead of the keys
    // typed before them (see the window's key handling).
    QList<QKeySequence> shortcuts;
    bool AnswersKey(const QKeyEvent& event) const;

    QPointer<QWidget> widget;
};

// Reads a message out to assistive technologies, as coming from the widget. The accessibility
// layer, which sits on the controls, installs it; until then a control's announcements go
// nowhere.
using Announcer = void (*)(QWidget* source, const QString& message);
void SetAnnouncer(Announcer announcer);

// The control whose widget this is, or nullptr for a widget of no control (or of a control
// that is already being destroyed).
DesktopControl* ControlOf(const QWidget* widget);
