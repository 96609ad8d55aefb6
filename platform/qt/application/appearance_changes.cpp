// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/application/appearance_changes.h"

#include "platform/qt/base/appearance.h"
#include "platform/qt/base/kde_colours.h"
#include "platform/qt/windows/desktop_window.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QStyleHints>
#include <QTimer>

namespace {

// Sees every change of the application's palette or theme (Qt 6.4 tells nothing else of a
// change of colour scheme) and lets the windows follow it once the change is complete: a
// desktop theme that changes several things (qt6ct sets the palette, then hands the widgets
// palettes of its own) has finished by the time the event loop comes back.
class AppearanceWatcher : public QObject {
  public:
    void FollowSoon() {
        if (pending_) return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            // A colour scheme chosen in Plasma's settings for the first time takes over from
            // the stand-in palette of a fresh profile.
            FollowKdeColourScheme();
            NoteApplicationPalette();
            for (DesktopWindow* window : OpenWindows())
                window->FollowAppearance();
        });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ApplicationPaletteChange ||
            event->type() == QEvent::ThemeChange)
            FollowSoon();
        return QObject::eventFilter(watched, event);
    }

  private:
    bool pending_ = false;
};

} // namespace

void FollowAppearanceChanges() {
    static QPointer<AppearanceWatcher> watcher;
    if (watcher) return;
    NoteApplicationPalette();
    watcher = new AppearanceWatcher;
    watcher->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watcher);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    QObject::connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, watcher,
                     [] { watcher->FollowSoon(); });
#endif
}
