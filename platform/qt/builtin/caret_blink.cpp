// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/builtin/caret_blink.h"

#include "platform/qt/base/runtime_testing.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLibrary>
#include <QPointer>
#include <QRect>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// GNOME's own default, and what applies where the desktop says nothing.
constexpr int kDefaultTimeout = 10'000;

// What a blink may cost: half a frame at 60 Hz. Ordinary text repaints its caret in a fraction
// of a millisecond; beyond this a blinking caret keeps the processor busy for nothing.
constexpr double kBlinkBudgetMs = 8.0;

// GNOME's blink timeout in milliseconds, read through GLib's settings library where it is
// installed, as on every GNOME desktop. The library is loaded here, the first time the caret
// has been left alone, and never at start-up, where it would cost the first frame time.
std::optional<int> GnomeBlinkTimeout() {
    QLibrary gio(QStringLiteral("gio-2.0"), 0);
    gio.setLoadHints(QLibrary::PreventUnloadHint);
    if (!gio.load()) return std::nullopt;
    using Pointer = void*;
    const auto defaultSource =
        reinterpret_cast<Pointer (*)()>(gio.resolve("g_settings_schema_source_get_default"));
    const auto lookup = reinterpret_cast<Pointer (*)(Pointer, const char*, int)>(
        gio.resolve("g_settings_schema_source_lookup"));
    const auto hasKey =
        reinterpret_cast<int (*)(Pointer, const char*)>(gio.resolve("g_settings_schema_has_key"));
    const auto unrefSchema =
        reinterpret_cast<void (*)(Pointer)>(gio.resolve("g_settings_schema_unref"));
    const auto settingsFor = reinterpret_cast<Pointer (*)(Pointer, Pointer, const char*)>(
        gio.resolve("g_settings_new_full"));
    const auto readInt =
        reinterpret_cast<int (*)(Pointer, const char*)>(gio.resolve("g_settings_get_int"));
    const auto unref = reinterpret_cast<void (*)(Pointer)>(gio.resolve("g_object_unref"));
    if (!defaultSource || !lookup || !hasKey || !unrefSchema || !settingsFor || !readInt || !unref)
        return std::nullopt;
    // Asked for without its schema, GLib would end the program; a desktop without GNOME's
    // schemas has none.
    const Pointer source = defaultSource();
    const Pointer schema = source ? lookup(source, "org.gnome.desktop.interface", 1) : nullptr;
    if (!schema) return std::nullopt;
    std::optional<int> timeout;
    if (hasKey(schema, "cursor-blink-timeout")) {
        const Pointer settings = settingsFor(schema, nullptr, nullptr);
        const int seconds = readInt(settings, "cursor-blink-timeout");
        unref(settings);
        // Beyond what a timer counts in milliseconds, the caret blinks on for 24 days.
        constexpr int kLongest = std::numeric_limits<int>::max() / 1000;
        if (seconds > 0) timeout = std::min(seconds, kLongest) * 1000;
    }
    unrefSchema(schema);
    return timeout;
}

// One for the whole program: only the control with the focus shows a caret. The blinking is
// stopped the one way every text control of the toolkit follows at once, whatever it is doing:
// a flash time of 0, which each of them answers by showing its caret steadily and stopping its
// timer. Restored, the flash time starts them blinking again.
class CaretBlinkWatch : public QObject {
  public:
    explicit CaretBlinkWatch(QObject* parent) : QObject(parent) {
        idle_.setSingleShot(true);
        connect(&idle_, &QTimer::timeout, this, &CaretBlinkWatch::LeftAlone);
        // Whoever else sets the flash time while the blinking is stopped owns it from then on.
        connect(QGuiApplication::styleHints(), &QStyleHints::cursorFlashTimeChanged, this, [this] {
            if (!adjusting_) stoppedFlashTime_ = 0;
        });
    }

    void Watch(QWidget* control) {
        control->installEventFilter(this);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
            area->viewport()->installEventFilter(this);
    }

    // For tests: a timeout of their own, or below 0 the desktop's again.
    void SetTimeout(int milliseconds) {
        chosenTimeout_ = milliseconds >= 0 ? std::optional<int>(milliseconds) : std::nullopt;
    }
    void SetPaintCost(double milliseconds) { paintCostForTests_ = milliseconds; }

    // A blink over the budget stops the blinking of the control with the focus at once; it
    // stays stopped for that control, whatever input comes, until one of its paints is cheap.
    void Painted(QWidget* control, bool caretAlone, double milliseconds) {
        if (paintCostForTests_ >= 0) milliseconds = paintCostForTests_;
        if (milliseconds > kBlinkBudgetMs) {
            if (!caretAlone || !control->hasFocus()) return;
            tooDearToBlink_ = control;
            StopBlinking();
        } else if (tooDearToBlink_ == control) {
            tooDearToBlink_ = nullptr;
            if (control->hasFocus()) Used(control);
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::FocusIn:
            Used(ControlOf(watched));
            break;
        case QEvent::FocusOut:
            // The caret goes with the focus; where the focus went, if anywhere, starts again.
            idle_.stop();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    static QObject* ControlOf(QObject* watched) {
        auto* area = qobject_cast<QAbstractScrollArea*>(watched->parent());
        return area && area->viewport() == watched ? area : watched;
    }

    // Before the control itself sees the input, so that it finds its blinking restored.
    void Used(QObject* control) {
        if (control == tooDearToBlink_) {
            StopBlinking();
            return;
        }
        if (stoppedFlashTime_ > 0) SetFlashTime(stoppedFlashTime_);
        stoppedFlashTime_ = 0;
        idle_.start(Timeout());
    }

    void LeftAlone() {
        // The desktop's timeout is first read now, when the default one has passed: where the
        // desktop's is longer, the rest of it is waited for.
        if (!chosenTimeout_ && !desktopTimeout_) {
            desktopTimeout_ = GnomeBlinkTimeout().value_or(kDefaultTimeout);
            if (*desktopTimeout_ > idle_.interval()) {
                idle_.start(*desktopTimeout_ - idle_.interval());
                return;
            }
        }
        StopBlinking();
    }

    void StopBlinking() {
        idle_.stop();
        const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
        if (flashTime <= 0) return; // not blinking anyway
        SetFlashTime(0);
        stoppedFlashTime_ = flashTime;
    }

    // Back to the platform's own flash time where that is the one that was stopped, so that
    // the platform's later changes still count.
    void SetFlashTime(int milliseconds) {
        adjusting_ = true;
        QStyleHints* hints = QGuiApplication::styleHints();
        if (milliseconds > 0) hints->setCursorFlashTime(-1);
        if (hints->cursorFlashTime() != milliseconds) hints->setCursorFlashTime(milliseconds);
        adjusting_ = false;
    }

    int Timeout() const {
        return chosenTimeout_.value_or(desktopTimeout_.value_or(kDefaultTimeout));
    }

    QTimer idle_;
    std::optional<int> chosenTimeout_;
    std::optional<int> desktopTimeout_;
    int stoppedFlashTime_ = 0;
    bool adjusting_ = false;
    QPointer<QWidget> tooDearToBlink_;
    double paintCostForTests_ = -1;
};

CaretBlinkWatch* TheWatch() {
    static QPointer<CaretBlinkWatch> watch;
    if (!watch) watch = new CaretBlinkWatch(QCoreApplication::instance());
    return watch;
}

} // namespace

void StopCaretBlinkWhenIdle(QWidget* control) { TheWatch()->Watch(control); }

void SetCaretBlinkTimeout(int milliseconds) { TheWatch()->SetTimeout(milliseconds); }

void SetCaretPaintCostForTesting(double milliseconds) { TheWatch()->SetPaintCost(milliseconds); }

CaretControlPaint::CaretControlPaint(QWidget* control, const QRect& painted, const QRect& caret)
    : control_(control), caretAlone_(caret.contains(painted)),
      start_(std::chrono::steady_clock::now()) {}

CaretControlPaint::~CaretControlPaint() {
    const std::chrono::duration<double, std::milli> took =
        std::chrono::steady_clock::now() - start_;
    TheWatch()->Painted(control_, caretAlone_, took.count());
}
