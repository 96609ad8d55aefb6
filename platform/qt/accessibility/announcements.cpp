// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/accessibility/announcements.h"

#include "platform/qt/base/runtime_testing.h"

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Before Qt 6.8 there is no announcement event. A notification that appears is what a screen
// reader reads out at once wherever the focus is (Orca speaks its role and name), so the
// message is told as a notification of the window that appears: an object of its own, in no
// window's list of children, that shows nothing and never takes the focus.
class NotificationAccessible : public QAccessibleInterface {
  public:
    NotificationAccessible(QWidget* window, const QString& message)
        : window_(window), message_(message) {}

    bool isValid() const override { return !window_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return window_ ? QAccessible::queryAccessibleInterface(window_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? message_ : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

  private:
    QPointer<QWidget> window_;
    const QString message_;
};

// A window's last notifications. Each message is a notification of its own: a screen reader
// reads an object's name when it comes to the event, and drops an event that a later one from
// the same object makes obsolete, so a reused one would lose the bill to "copied" when Copy
// follows Calculate at once. The last few stay for a reader that is behind.
class Notifications : public QObject {
  public:
    explicit Notifications(QWidget* window) : QObject(window) {}
    ~Notifications() override {
        for (const QAccessible::Id id : ids_)
            QAccessible::deleteAccessibleInterface(id);
    }

    QAccessibleInterface* Add(QWidget* window, const QString& message) {
        auto* notification = new NotificationAccessible(window, message);
        ids_.append(QAccessible::registerAccessibleInterface(notification));
        if (ids_.size() > kKept) QAccessible::deleteAccessibleInterface(ids_.takeFirst());
        return notification;
    }

  private:
    static constexpr qsizetype kKept = 8;
    QList<QAccessible::Id> ids_;
};

QAccessibleInterface* NewNotification(QWidget* window, const QString& message) {
    Notifications* notifications = nullptr;
    for (QObject* child : window->children())
        if ((notifications = dynamic_cast<Notifications*>(child))) break;
    if (!notifications) notifications = new Notifications(window);
    return notifications->Add(window, message);
}
#endif

AnnouncementObserver announcementObserver = nullptr;

} // namespace

void Announce(QWidget* source, const QString& message) {
    if (!source || message.isEmpty() || (!QAccessible::isActive() && !announcementObserver)) return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(source, message);
#else
    QAccessibleEvent event(NewNotification(source->window(), message), QAccessible::ObjectShow);
#endif
    if (announcementObserver) announcementObserver(&event);
    QAccessible::updateAccessibility(&event);
}

void ObserveAnnouncements(AnnouncementObserver observer) { announcementObserver = observer; }
