// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/accessibility/arrival_hint.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace {

const char* const kName = "pelmora-arrival-hint";

// Follows one window: its activation, then the focus moves that come after it.
class ArrivalHint : public QObject {
  public:
    ArrivalHint(QWidget* window, const QString& hint) : QObject(window), hint_(hint) {
        setObjectName(kName);
        window->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, &ArrivalHint::FocusChanged);
    }

    // A new hint for the same window, given at once where the old one is held.
    void Replace(const QString& hint) {
        hint_ = hint;
        QWidget* holder = holder_;
        TakeBack();
        Give(holder);
    }

  protected:
    // The window is told it is active before its control gets the focus back, so the hint is in
    // place when the screen reader asks the control for its description.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) {
            arriving_ = true;
            Give(static_cast<QWidget*>(watched)->focusWidget());
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    // The control's own description comes back when the focus reaches it, or another control
    // of the window, by any other way than the window's activation: before the screen reader
    // hears of the move, and while its attention is still elsewhere.
    void FocusChanged(QWidget*, QWidget* now) {
        if (std::exchange(arriving_, false) && now == holder_) return;
        if (now && now->window() == parent()) TakeBack();
    }

    void Give(QWidget* control) {
        if (control == holder_) return;
        TakeBack();
        if (!control) return;
        holder_ = control;
        own_ = control->accessibleDescription();
        control->setAccessibleDescription(own_.isEmpty() ? hint_ : own_ + QLatin1Char(' ') + hint_);
    }

    void TakeBack() {
        if (holder_) holder_->setAccessibleDescription(own_);
        holder_ = nullptr;
    }

    QString hint_;
    QPointer<QWidget> holder_;
    QString own_;
    bool arriving_ = false;
};

} // namespace

void HintOnArrival(QWidget* window, const QString& hint) {
    if (auto* existing = window->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly))
        static_cast<ArrivalHint*>(existing)->Replace(hint);
    else
        new ArrivalHint(window, hint);
}
