// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// The built-in controls on a window: the Tab cycle, the Return key and default buttons,
// fonts, colours, and event handlers.
#include "tests/gui_test_support.h"
#include "tests/runtime_test_window.h"

#include "platform/core/runtime_exception.h"
#include "platform/qt/builtin/controls.h"

#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each test creates its windows with new and keeps no owner for them, so TearDown calls
// CloseAllWindows after every test to keep one test's windows out of the next one's focus and
// event checks.
class ControlsTest : public ::testing::Test {
  protected:
    void TearDown() override { CloseAllWindows(); }

    // The offscreen platform gives the keyboard focus only to the active window.
    static void Activate(TestWindow* window) {
        // The native widget is the one made active, because Qt's focus checks below read
        // QApplication::focusWidget, which lives in that top-level widget.
        QWidget* native = window->Native();
        ASSERT_TRUE(MakeActiveWindow(native));
    }

    static std::string FocusedName() {
        // When no widget has the focus, the result is the readable "(none)", so a failed
        // comparison prints a name instead of dereferencing null.
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName().toStdString() : std::string("(none)");
    }
};

// Counts the mouse presses that reach a widget.
class PressCounter : public QObject {
  public:
    // This is a plain public counter that the test zeroes before each click and reads after it.
    int presses = 0;

  protected:
    // Every MouseButtonPress is counted. The base QObject::eventFilter returns false, so the press
    // is never consumed and still reaches the watched widget.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) ++presses;
        return QObject::eventFilter(watched, event);
    }
};

// This reads the text of either kind of editor, a QTextEdit through its plain text and a QLineEdit
// through text(). Any other widget gives an empty string, so passing the wrong widget shows up as
// a text mismatch.
std::string TextOf(QWidget* widget) {
    if (auto* edit = qobject_cast<QTextEdit*>(widget)) return edit->toPlainText().toStdString();
    if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->text().toStdString();
    return {};
}

} // namespace

// ---- the Tab cycle

TEST_F(ControlsTest, TabVisitsTheTabStopsInTabIndexOrderAndWraps) {
    auto* window = new TestWindow();
    Activate(window);
    EXPECT_EQ(FocusedName(), "txtPrice"); // the first Tab stop has the focus on opening

    // There are six presses over five stops: after txtResult, Tab wraps to txtPrice and then
    // txtPeople, which proves the cycle has no end.
    for (const char* next :
         {"txtPeople", "txtTip", "txtNotes", "txtResult", "txtPrice", "txtPeople"}) {
        // The key goes to whatever holds the focus at that moment, because each press moves the
        // focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(FocusedName(), next);
    }
    // Starting from txtPeople, Shift+Tab goes back to txtPrice and then wraps backwards to
    // txtResult and txtNotes.
    for (const char* previous : {"txtPrice", "txtResult", "txtNotes"}) {
        // Shift+Tab reaches a widget as Key_Backtab with the Shift modifier, so both are sent
        // together.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(FocusedName(), previous);
    }

    // Labels never take the focus, not even when clicked; buttons with TabStop false are
    // skipped by Tab.
    for (const char* name : {"lblPrice", "lblTotal"}) {
        // Two things are checked: the native widget refuses focus in Qt, and the control itself
        // reports that it is no Tab stop.
        EXPECT_EQ(window->NativeOf(name)->focusPolicy(), Qt::NoFocus) << name;
        EXPECT_FALSE(window->Get<DesktopControl>(name)->IsTabStop()) << name;
    }
    for (const char* name : {"btnCalculate", "btnClear"})
        EXPECT_FALSE(window->Get<DesktopControl>(name)->IsTabStop()) << name;
    // Clicking the label leaves the focus where the backward loop put it, on txtNotes.
    QTest::mouseClick(window->NativeOf("lblTotal"), Qt::LeftButton);
    EXPECT_EQ(FocusedName(), "txtNotes");
}

TEST_F(ControlsTest, TabLeavesATextAreaUnlessItAllowsTabs) {
    auto* window = new TestWindow();
    Activate(window);
    QWidget* notes = window->NativeOf("txtNotes");
    notes->setFocus();
    // The text area already has text, so the next step can show that Tab added nothing to it.
    QTest::keyClicks(notes, "ab");
    // Without AllowTabs, Tab moves on to the next stop, txtResult, and types nothing.
    QTest::keyClick(notes, Qt::Key_Tab);
    EXPECT_EQ(FocusedName(), "txtResult");
    EXPECT_EQ(TextOf(notes), "ab");

    // With AllowTabs the Tab key types a tab and the focus stays.
    window->Get<DesktopControl>("txtNotes")
        ->_SetProperties(SettingsBatch().Boolean("AllowTabs", true));
    // The focus went to txtResult above, so it is given back before Tab is pressed again.
    notes->setFocus();
    QTest::keyClick(notes, Qt::Key_Tab);
    EXPECT_EQ(FocusedName(), "txtNotes");
    // The tab is added after the "ab" typed earlier, because the cursor stayed at the end of the
    // text.
    EXPECT_EQ(TextOf(notes), "ab\t");
}

// An empty text area makes its font only when it first needs it, so that the fonts of an area
// that starts empty are not looked for before the window's first frame: for its first text,
// or when the keyboard or the mouse first reaches it. Once made, a new font setting applies at
// once.
TEST_F(ControlsTest, EmptyTextAreaMakesItsFontWhenFirstNeeded) {
    // Each case is a different first need. Every case gets a fresh window, so the font has never
    // been made before that need arrives.
    const struct {
        const char* what;
        std::function<void(DesktopTextArea*, QTextEdit*)> need;
    } cases[] = {
        {"its first text", [](DesktopTextArea* area, QTextEdit*) { area->Text("Total"); }},
        {"Tab into it",
         [](DesktopTextArea*, QTextEdit* edit) { edit->setFocus(Qt::TabFocusReason); }},
        {"a click into it",
         [](DesktopTextArea*, QTextEdit* edit) {
             // A QTextEdit receives mouse presses through its viewport, so the click goes there,
             // at a point inside the text.
             QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
         }},
        {"text typed in", [](DesktopTextArea*, QTextEdit* edit) { edit->insertPlainText("ab"); }},
    };
    // FontUnit 0 goes with the pixelSize checks below, so these tests read unit 0 as pixels.
    const auto courier = [](float pixels) {
        return SettingsBatch()
            .Text("FontName", "Courier")
            .Single("FontSize", pixels)
            .Byte("FontUnit", 0);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* window = new TestWindow();
        Activate(window);
        auto* notes = window->Get<DesktopTextArea>("txtNotes");
        auto* edit = static_cast<QTextEdit*>(window->NativeOf("txtNotes"));
        // The font setting arrives while the area is still empty and has not yet been reached by
        // keyboard or mouse.
        notes->_SetProperties(courier(13.0f));
        // The font is not made yet, so the widget does not show 13 pixels.
        EXPECT_NE(edit->font().pixelSize(), 13);
        c.need(notes, edit);
        EXPECT_EQ(edit->font().pixelSize(), 13);
        EXPECT_TRUE(QFontInfo(edit->font()).fixedPitch());
        // The document's default font is checked as well, because a QTextEdit lays out its text
        // with that font.
        EXPECT_EQ(edit->document()->defaultFont().pixelSize(), 13);
        // Once the font exists, a new setting of 17 pixels shows at once with no further need.
        notes->_SetProperties(courier(17.0f));
        EXPECT_EQ(edit->font().pixelSize(), 17);
        window->Close();
        // Pending events are run so the closed window is done with before the next case builds its
        // own.
        ProcessEvents();
    }
}

TEST_F(ControlsTest, ReadOnlyTextAreaIgnoresTypingButIsATabStop) {
    auto* window = new TestWindow();
    Activate(window);
    auto* result = window->Get<DesktopTextArea>("txtResult");
    QWidget* native = window->NativeOf("txtResult");
    EXPECT_TRUE(result->IsTabStop());
    native->setFocus();
    EXPECT_EQ(FocusedName(), "txtResult");
    // Typing, Backspace and Delete are all refused, so the text the window gave txtResult stays as
    // it was.
    QTest::keyClicks(native, "123");
    QTest::keyClick(native, Qt::Key_Backspace);
    QTest::keyClick(native, Qt::Key_Delete);
    EXPECT_EQ(result->Text(), "Total: 0.00");
    // txtResult is the last Tab stop, so Tab wraps round to txtPrice.
    QTest::keyClick(native, Qt::Key_Tab);
    EXPECT_EQ(FocusedName(), "txtPrice");
}

// ---- Return and default buttons

TEST_F(ControlsTest, ReturnPressesTheFirstDefaultButtonWhenTheFocusDoesNotTakeIt) {
    auto* window = new TestWindow();
    Activate(window);
    auto* calculate = window->Get<DesktopButton>("btnCalculate");
    auto* clear = window->Get<DesktopButton>("btnClear");
    // Both buttons are defaults, and Return must press only one of them.
    ASSERT_TRUE(calculate->IsDefault());
    ASSERT_TRUE(clear->IsDefault());

    QWidget* price = window->NativeOf("txtPrice");
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        window->pressed.clear();
        price->setFocus();
        // The keypad's Enter key carries KeypadModifier, as a real keypad press does.
        QTest::keyClick(price, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // Exactly one press is recorded, for btnCalculate, and none for btnClear.
        EXPECT_EQ(window->pressed, (std::vector<DesktopButton*>{calculate})) << key;
    }

    // A text area takes Return for itself.
    window->pressed.clear();
    QWidget* notes = window->NativeOf("txtNotes");
    notes->setFocus();
    QTest::keyClick(notes, Qt::Key_Return);
    EXPECT_TRUE(window->pressed.empty());
    // The window is fresh, so the notes were empty, and Return typed a single newline.
    EXPECT_EQ(TextOf(notes), "\n");

    // The second default button with the focus does not take Return: the first answers it.
    window->pressed.clear();
    QWidget* clearNative = window->NativeOf("btnClear");
    clearNative->setFocus();
    QTest::keyClick(clearNative, Qt::Key_Return);
    EXPECT_EQ(window->pressed, (std::vector<DesktopButton*>{calculate}));

    // A disabled default button is passed over.
    window->pressed.clear();
    // With btnCalculate disabled, the next default button, btnClear, answers Return.
    calculate->Enabled(false);
    price->setFocus();
    QTest::keyClick(price, Qt::Key_Return);
    EXPECT_EQ(window->pressed, (std::vector<DesktopButton*>{clear}));
}

// ---- fonts

TEST(ControlFonts, FontSettingsReachTheWidget) {
    // The application font is read before the cases run, so the size-0 case can compare against
    // it.
    const QFont standard = QApplication::font();
    const auto font = [](std::string_view name, float size) {
        return SettingsBatch().Text("FontName", name).Single("FontSize", size).Byte("FontUnit", 0);
    };
    const struct {
        const char* what;
        SettingsBatch batch;
        std::function<void(const QFont&)> check;
    } cases[] = {
        {"System 15 pixels", font("System", 15),
         [](const QFont& f) { EXPECT_EQ(f.pixelSize(), 15); }},
        {"size 0 is the default size", font("System", 0),
         [&](const QFont& f) {
             // A QFont holds either a point size or a pixel size and reports the other as -1, so
             // both are compared to show nothing was changed.
             EXPECT_EQ(f.pointSizeF(), standard.pointSizeF());
             EXPECT_EQ(f.pixelSize(), standard.pixelSize());
         }},
        {"points", font("System", 12).Byte("FontUnit", 2),
         [](const QFont& f) { EXPECT_EQ(f.pointSizeF(), 12.0); }},
        {"Courier is fixed-pitch", font("Courier", 13),
         [](const QFont& f) {
             // QFontInfo reports the font actually matched, so the check fails if the family
             // resolves to a proportional font. The matched family is printed when it does.
             EXPECT_TRUE(QFontInfo(f).fixedPitch()) << QFontInfo(f).family().toStdString();
             EXPECT_EQ(f.pixelSize(), 13);
         }},
        {"Consolas is fixed-pitch", font("Consolas", 13),
         [](const QFont& f) {
             EXPECT_TRUE(QFontInfo(f).fixedPitch()) << QFontInfo(f).family().toStdString();
         }},
        {"bold, italic, underline",
         font("System", 15)
             .Boolean("Bold", true)
             .Boolean("Italic", true)
             .Boolean("Underline", true),
         [](const QFont& f) {
             // The bold and italic flags are checked both as requested on the QFont and as matched
             // by QFontInfo.
             EXPECT_TRUE(f.bold());
             EXPECT_TRUE(f.italic());
             EXPECT_TRUE(f.underline());
             EXPECT_TRUE(QFontInfo(f).bold());
             EXPECT_TRUE(QFontInfo(f).italic());
         }},
        {"plain", font("System", 15).Boolean("Bold", false).Boolean("Italic", false),
         [](const QFont& f) {
             // Underline is not in this batch, so false here is its default.
             EXPECT_FALSE(f.bold());
             EXPECT_FALSE(f.italic());
             EXPECT_FALSE(f.underline());
         }},
    };
    // Every case runs on each of the four control classes, making 28 combinations in all.
    const std::function<std::unique_ptr<DesktopControl>()> makers[] = {
        [] { return std::make_unique<DesktopLabel>(); },
        [] { return std::make_unique<DesktopTextField>(); },
        [] { return std::make_unique<DesktopTextArea>(); },
        [] { return std::make_unique<DesktopButton>(); },
    };
    for (const auto& make : makers) {
        for (const auto& c : cases) {
            // Each combination gets a new control with no window, so settings from earlier cases
            // cannot build up on it.
            auto control = make();
            SCOPED_TRACE(control->ClassName() + ": " + c.what);
            control->_SetProperties(c.batch);
            // A text area makes its font when it first needs it, here for its first text.
            if (auto* area = dynamic_cast<DesktopTextArea*>(control.get())) area->Text("Total");
            // The native widget's font is read, not a value the control stores, so the check shows
            // the setting reached Qt.
            c.check(NativeWidget(*control)->font());
        }
    }
}

// ---- colours

TEST_F(ControlsTest, ColourGroupsShowInThePalettes) {
    auto* window = new TestWindow();
    const QPalette price = window->NativeOf("txtPrice")->palette();
    // These colours come from the groups the window sets up, and the accessors below return the
    // same groups.
    EXPECT_EQ(price.color(QPalette::Base), QColor(0xFF, 0xFF, 0xE0));
    EXPECT_EQ(price.color(QPalette::Text), QColor(0x20, 0x20, 0x80));
    EXPECT_EQ(window->NativeOf("lblTotal")->palette().color(QPalette::WindowText),
              QColor(0x00, 0x80, 0x00));
    auto* field = window->Get<DesktopTextField>("txtPrice");
    EXPECT_EQ(field->BackgroundColor(), ColorGroup(kFieldBackground));
    EXPECT_EQ(field->TextColor(), ColorGroup(kFieldText));

    // Set later, and with transparency: the alpha byte counts transparency, Qt's opacity.
    field->TextColor(ColorGroup(Color::RGBA(0x11, 0x22, 0x33, 0x00)));
    field->BackgroundColor(ColorGroup(Color::RGBA(0x44, 0x55, 0x66, 0xFF)));
    const QPalette changed = window->NativeOf("txtPrice")->palette();
    // Alpha byte 0x00 means no transparency, so Qt gets opacity 0xFF.
    EXPECT_EQ(changed.color(QPalette::Text), QColor(0x11, 0x22, 0x33, 0xFF));
    // Alpha byte 0xFF means full transparency, so Qt gets opacity 0x00. Qt's alpha is 255 minus
    // the byte.
    EXPECT_EQ(changed.color(QPalette::Base), QColor(0x44, 0x55, 0x66, 0x00));
}

// ---- event handlers

namespace {

// The methods differ in their first parameter type and their result. This lets each Delegate below
// pair a C++ method with a parameter text that it does or does not match.
struct HandlerProbe {
    void OnButton(DesktopButton*) {}
    void OnLabel(DesktopLabel*) {}
    bool OnLabelDown(DesktopLabel*, std::int64_t, std::int64_t) { return false; }
    bool OnButtonDown(DesktopButton*, std::int64_t, std::int64_t) { return false; }
};

} // namespace

TEST(EventHandlers, MismatchedDelegatesAreRefused) {
    HandlerProbe probe;
    DesktopButton button;
    DesktopLabel label;
    const struct {
        const char* what;
        DesktopControl* control;
        const char* event;
        Delegate handler;
    } cases[] = {
        {"parameter list of another class", &button, "Pressed",
         Delegate(&probe, &HandlerProbe::OnButton, "( DesktopLabel )")},
        {"unknown event", &button, "Clicked",
         Delegate(&probe, &HandlerProbe::OnButton, "( DesktopButton )")},
        {"C++ control type of another class", &button, "Pressed",
         Delegate(&probe, &HandlerProbe::OnLabel, "( DesktopButton )")},
        {"missing result", &label, "MouseDown",
         Delegate(&probe, &HandlerProbe::OnLabel, "( DesktopLabel, Integer, Integer ) as Boolean")},
        {"parameter list without the result", &label, "MouseDown",
         Delegate(&probe, &HandlerProbe::OnLabelDown, "( DesktopLabel, Integer, Integer )")},
        {"mouse handler of another class", &label, "MouseDown",
         Delegate(&probe, &HandlerProbe::OnButtonDown,
                  "( DesktopLabel, Integer, Integer ) as Boolean")},
    };
    // Every case must be refused with a RuntimeException. If AddHandler returns normally instead,
    // the case fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.control->AddHandler(c.event, c.handler);
            ADD_FAILURE() << "the handler was connected";
        } catch (const RuntimeException& e) {
            // The message must name both the control's class and the event, so the mismatch can be
            // found.
            EXPECT_CONTAINS(e.what(), c.control->ClassName());
            EXPECT_CONTAINS(e.what(), c.event);
        }
    }
    // These are the matching pairs: the right class, event, C++ member type and result. Each must
    // connect without an exception.
    EXPECT_NO_THROW(button.AddHandler(
        "Pressed", Delegate(&probe, &HandlerProbe::OnButton, "( DesktopButton )")));
    EXPECT_NO_THROW(
        label.AddHandler("MouseDown", Delegate(&probe, &HandlerProbe::OnLabelDown,
                                               "( DesktopLabel, Integer, Integer ) As Boolean")));
}

TEST_F(ControlsTest, ClickRunsThePressedHandlerOnceWithItsButton) {
    auto* window = new TestWindow();
    auto* calculate = window->Get<DesktopButton>("btnCalculate");
    QTest::mouseClick(window->NativeOf("btnCalculate"), Qt::LeftButton);
    // The Pressed handler records its button argument, so this one entry shows a single call with
    // btnCalculate.
    EXPECT_EQ(window->pressed, (std::vector<DesktopButton*>{calculate}));
}

TEST_F(ControlsTest, LabelMouseDownGetsThePointAndDecidesWhetherThePressIsClaimed) {
    auto* window = new TestWindow();
    QWidget* label = window->NativeOf("lblPrice");
    PressCounter windowSaw;
    // The filter on the window's native widget sees only the presses the label lets through to its
    // parent.
    window->Native()->installEventFilter(&windowSaw);
    for (const bool claim : {false, true}) {
        SCOPED_TRACE(claim ? "claimed" : "not claimed");
        window->labelPresses.clear();
        windowSaw.presses = 0;
        // The handler's return value claims the press or lets it go.
        window->claimLabelPress = claim;
        // The point is given in the label's own coordinates and arrives unchanged as (5, 7).
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 7));
        EXPECT_EQ(window->labelPresses,
                  (std::vector<std::pair<std::int64_t, std::int64_t>>{{5, 7}}));
        // An unclaimed press goes on to the window behind the label.
        EXPECT_EQ(windowSaw.presses, claim ? 0 : 1);
    }
    // The filter is removed here because windowSaw is a local object, and it goes away before
    // TearDown closes the window.
    window->Native()->removeEventFilter(&windowSaw);
}

TEST_F(ControlsTest, ExceptionInAHandlerIsReportedAndTheEventLoopGoesOn) {
    auto* window = new TestWindow();
    QWidget* button = window->NativeOf("btnCalculate");
    // A non-empty failPressWith makes the Pressed handler throw with this message.
    window->failPressWith = "tip rate out of range";
    QTest::mouseClick(button, Qt::LeftButton);
    ProcessEvents();
    // The handler ran once and recorded its press before it threw.
    EXPECT_EQ(window->pressed.size(), 1u);
    const std::string report = LastReportedException();
    // rfind at position 0 only matches at the start, so this checks that the report begins with
    // the prefix.
    EXPECT_EQ(report.rfind("Pelmora: unhandled exception: ", 0), 0u) << report;
    EXPECT_CONTAINS(report, "tip rate out of range");

    window->failPressWith.clear();
    // The same button still works after the exception, so the press count rises to 2.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(window->pressed.size(), 2u);
}

TEST_F(ControlsTest, TheReportsMessageBoxSaysWhatItsLineSays) {
    auto* window = new TestWindow();
    window->failPressWith = "tip rate out of range";
    // The box is shown while the report runs; it is read and dismissed from inside.
    QString boxText;
    // The zero-delay timer only fires once events are processed. The modal box's own loop runs it
    // while the report is showing, so it reads the box and accepts it, and the click can return.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxText = box->text();
            box->accept();
        }
    });
    // The test entry turns report dialogs off, so they are on only around this click and off again
    // before the other tests run.
    SetReportDialogsEnabled(true);
    QTest::mouseClick(window->NativeOf("btnCalculate"), Qt::LeftButton);
    SetReportDialogsEnabled(false);
    ProcessEvents();
    // Any box the timer did not reach is closed, so no modal box is left to block later tests.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(widget)) widget->close();
    // The box's text and the reported line are the same full string.
    EXPECT_EQ(boxText.toStdString(), LastReportedException());
    EXPECT_EQ(boxText.toStdString(), "Pelmora: unhandled exception: tip rate out of range");
}
