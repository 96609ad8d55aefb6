// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// A caret stops blinking once its control has been left alone for the blink timeout, stays
// shown, and blinks again on the next key, click or focus.
#include "platform/qt/builtin/caret_blink.h"
#include "tests/gui_test_support.h"
#include "tests/runtime_test_window.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Counts the timer events that reach a control or anything it owns, such as the text engine
// whose timer blinks its caret.
class TimerCounter : public QObject {
  public:
    explicit TimerCounter(QObject* control) : control_(control) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~TimerCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    int ticks = 0;

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Timer) {
            for (QObject* o = receiver; o; o = o->parent())
                if (o == control_) ++ticks;
        }
        return QObject::eventFilter(receiver, event);
    }

  private:
    QObject* control_;
};

// Whether the empty control shows its caret: a line far off the background (the toolkit draws
// it inverted on some surfaces, in the text's colour on others), inside the focus frame.
bool ShowsCaret(QWidget* control) {
    QWidget* face = control;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) face = area->viewport();
    const QImage picture = face->grab().toImage();
    const QColor base = face->palette().color(QPalette::Base);
    for (int y = 4; y < picture.height() - 4; ++y)
        for (int x = 2; x < picture.width() - 2; ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (std::abs(pixel.red() - base.red()) + std::abs(pixel.green() - base.green()) +
                    std::abs(pixel.blue() - base.blue()) >
                300)
                return true;
        }
    return false;
}

class CaretBlinkTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        flashTime_ = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(kFlashTime);
        SetCaretBlinkTimeout(kTimeout);
        // Every paint as cheap as ordinary text's, whatever a loaded machine makes of it.
        SetCaretPaintCostForTesting(kCheap);
        window_ = new TestWindow();
        ASSERT_TRUE(MakeActiveWindow(window_->Native()));
        control_ = window_->NativeOf(GetParam());
        // Empty, so that anything drawn inside is the caret.
        if (auto* area = qobject_cast<QTextEdit*>(control_)) area->clear();
        control_->setFocus();
        ASSERT_TRUE(control_->hasFocus());
    }
    void TearDown() override {
        CloseAllWindows();
        SetCaretPaintCostForTesting(-1);
        SetCaretBlinkTimeout(-1);
        QApplication::setCursorFlashTime(flashTime_);
    }

    // Whether the caret shows, steadily, over a few blink periods.
    void ExpectSteadyCaret(const std::string& when) {
        for (int i = 0; i < 6; ++i) {
            EXPECT_TRUE(ShowsCaret(control_)) << when << ", picture " << i;
            QTest::qWait(kFlashTime / 4);
        }
    }

    // Ticks counted over a time, starting after a wait.
    int TicksOver(int milliseconds) {
        TimerCounter counter(control_);
        QTest::qWait(milliseconds);
        return counter.ticks;
    }

    static constexpr int kFlashTime = 100; // a blink every 50 ms
    static constexpr int kTimeout = 400;
    static constexpr double kCheap = 0.2;
    static constexpr double kDear = 40; // a line of colour emoji takes seconds
    TestWindow* window_ = nullptr;
    QWidget* control_ = nullptr;
    int flashTime_ = 0;
};

TEST_P(CaretBlinkTest, StopsShownAfterTheTimeoutAndBlinksAgainOnInput) {
    EXPECT_GT(TicksOver(200), 0) << "blinking after the focus came";
    QTest::qWait(kTimeout);
    EXPECT_EQ(TicksOver(6 * kFlashTime), 0) << "a timer ran after the timeout";
    ExpectSteadyCaret("after the timeout");
    // What starts the blinking again, each after the blinking has stopped once more.
    const std::vector<std::pair<std::string, std::function<void()>>> inputs = {
        {"a key", [this] { QTest::keyClick(control_, Qt::Key_End); }},
        {"a click",
         [this] {
             auto* area = qobject_cast<QAbstractScrollArea*>(control_);
             QTest::mouseClick(area ? area->viewport() : control_, Qt::LeftButton);
         }},
        {"the focus coming back",
         [this] {
             control_->clearFocus();
             control_->setFocus();
         }},
    };
    for (const auto& [what, input] : inputs) {
        input();
        EXPECT_GT(TicksOver(200), 0) << what << " did not start the blinking";
        QTest::qWait(kTimeout);
        EXPECT_EQ(TicksOver(3 * kFlashTime), 0) << "after " << what;
    }
}

// A blink dearer than its budget stops the blinking at once, long before the timeout, and no
// input starts it again while the control's paints stay dear; once one is cheap, it blinks again.
TEST_P(CaretBlinkTest, StopsShownAtOnceWhenABlinkIsDear) {
    SetCaretBlinkTimeout(60'000);
    SetCaretPaintCostForTesting(kDear);
    QTest::qWait(3 * kFlashTime);
    EXPECT_EQ(TicksOver(6 * kFlashTime), 0) << "still blinking after a dear blink";
    ExpectSteadyCaret("after a dear blink");
    QTest::keyClick(control_, Qt::Key_End);
    control_->clearFocus();
    control_->setFocus();
    EXPECT_EQ(TicksOver(6 * kFlashTime), 0) << "blinking again while its paints are dear";
    ExpectSteadyCaret("after input, its paints still dear");
    SetCaretPaintCostForTesting(kCheap);
    QTest::keyClick(control_, Qt::Key_Space); // a change, which repaints it
    EXPECT_GT(TicksOver(200), 0) << "not blinking once its paints were cheap again";
}

// A field and an area. A read-only area shows its caret steadily and has no timer to stop.
INSTANTIATE_TEST_SUITE_P(TextControls, CaretBlinkTest, ::testing::Values("txtPrice", "txtNotes"));

// Whoever sets the flash time while the blinking is stopped keeps it: a flash time of 0 that
// someone asked for is not undone by the next key.
TEST(CaretBlink, LeavesAFlashTimeSetByOthers) {
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(100);
    SetCaretBlinkTimeout(100);
    auto* window = new TestWindow();
    ASSERT_TRUE(MakeActiveWindow(window->Native()));
    QWidget* field = window->NativeOf("txtPrice");
    field->setFocus();
    QTest::qWait(300);
    EXPECT_EQ(QApplication::cursorFlashTime(), 0) << "stopped";
    QApplication::setCursorFlashTime(0);
    QApplication::setCursorFlashTime(250);
    QApplication::setCursorFlashTime(0);
    QTest::keyClick(field, Qt::Key_End);
    EXPECT_EQ(QApplication::cursorFlashTime(), 0);
    CloseAllWindows();
    SetCaretBlinkTimeout(-1);
    QApplication::setCursorFlashTime(flashTime);
}

} // namespace
