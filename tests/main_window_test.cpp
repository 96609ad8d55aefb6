// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// The main window as Qt shows it, and its actions, in process on the offscreen platform.
#include "calculator/win_main.h"
#include "tests/gui_test_support.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

#include <utility>

#include <gtest/gtest.h>

namespace {

const std::string kResults100_15_8 = "Price   $100.00\n"
                                     "Tip     $15.00\n"
                                     "Tax     $8.00\n"
                                     "===============\n"
                                     "Total   $123.00";

// Shared fixture: each test works on the window the winMain accessor returns, and drives it with
// real Qt key and mouse events sent to the native widgets behind its controls.
class MainWindowTest : public ::testing::Test {
  protected:
    // The accessor hands back the same registered window for as long as it stays open, so SetUp
    // empties the three fields and the results area to clear whatever an earlier test typed or
    // calculated.
    void SetUp() override {
        window = winMain();
        for (DesktopTextField* field : {window->txtPrice(), window->txtTip(), window->txtTax()})
            field->Text("");
        window->txtResults()->Text("");
    }

    // Unwraps a control into the QWidget that Qt shows, so the tests can send it events and read
    // its geometry, palette and focus.
    static QWidget* Native(DesktopControl* control) { return NativeWidget(*control); }

    // Clears the field first because QTest::keyClicks appends to the text already there. Typing
    // key by key, rather than setting Text, runs the same edit path a user's keys do. The cast
    // relies on a text field's native widget being a QLineEdit.
    void Type(DesktopTextField* field, const char* text) {
        static_cast<QLineEdit*>(Native(field))->clear();
        QTest::keyClicks(Native(field), text);
    }

    void Click(DesktopControl* button) { QTest::mouseClick(Native(button), Qt::LeftButton); }

    // The elaborated specifier is needed because winMain also names the accessor function, which
    // hides the class name in this scope.
    class winMain* window = nullptr;
};

TEST_F(MainWindowTest, WindowSettingsAsQtShowsThem) {
    QWidget* native = NativeWidget(*window);
    EXPECT_EQ(native->windowTitle(), "Pelmora");
    EXPECT_TRUE(native->isVisible());
    // Size, minimum and maximum are all 534 by 224, so the user cannot resize the window.
    EXPECT_EQ(native->size(), QSize(534, 224));
    EXPECT_EQ(native->minimumSize(), QSize(534, 224)); // not resizeable
    EXPECT_EQ(native->maximumSize(), QSize(534, 224));
    const Qt::WindowFlags flags = native->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    // With no maximize or fullscreen hint, the title bar offers only close and minimize, in
    // keeping with the fixed size.
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowFullscreenButtonHint);
    EXPECT_TRUE(native->autoFillBackground());
    EXPECT_EQ(native->palette().color(QPalette::Window), QColor(0xF0, 0xF0, 0xF0));
}

TEST_F(MainWindowTest, ControlsClassesAndGeometry) {
    struct Row {
        const char* name;
        const char* className;
        QRect geometry;
    };
    const Row rows[] = {
        {"lblPrice", "DesktopLabel", {20, 7, 100, 15}},
        {"txtPrice", "DesktopTextField", {20, 26, 100, 22}},
        {"lblTip", "DesktopLabel", {20, 144, 100, 20}},
        {"txtTip", "DesktopTextField", {20, 168, 100, 22}},
        {"lblTax", "DesktopLabel", {20, 73, 100, 20}},
        {"txtTax", "DesktopTextField", {20, 97, 100, 22}},
        {"txtResults", "DesktopTextArea", {262, 7, 262, 197}},
        {"btnCalculate", "DesktopCustomButton", {140, 15, 100, 30}},
        {"btnCopyToClipboard", "DesktopCustomButton", {140, 70, 100, 30}},
        {"btnAbout", "DesktopCustomButton", {140, 124, 100, 30}},
        {"btnLicense", "DesktopCustomButton", {140, 178, 100, 30}},
    };
    // Controls() lists the controls in the order they were created, so row i of the table must
    // match control i. The size check comes first, so the loop never indexes past the end of
    // either list.
    const auto controls = window->Controls();
    ASSERT_EQ(controls.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(controls[i]->Name(), rows[i].name); // creation order
        EXPECT_EQ(controls[i]->ClassName(), rows[i].className);
        // Geometry is the native widget's rectangle in window coordinates. The tip label and field
        // sit below the tax ones on screen, at y 144 and 168.
        EXPECT_EQ(Native(controls[i])->geometry(), rows[i].geometry);
        EXPECT_TRUE(Native(controls[i])->isVisible());
    }
    EXPECT_EQ(window->btnCalculate()->Caption(), "Calculate");
    EXPECT_EQ(window->btnCopyToClipboard()->Caption(), "Copy");
    EXPECT_EQ(window->btnAbout()->Caption(), "About Me");
    EXPECT_EQ(window->btnLicense()->Caption(), "License");
    EXPECT_EQ(window->lblPrice()->Text(), "Price");
    EXPECT_EQ(window->lblTip()->Text(), "Tip %");
    EXPECT_EQ(window->lblTax()->Text(), "Tax %");
}

TEST_F(MainWindowTest, FontsAndColours) {
    for (DesktopControl* control : {static_cast<DesktopControl*>(window->lblPrice()),
                                    static_cast<DesktopControl*>(window->txtTip())}) {
        EXPECT_EQ(Native(control)->font().pixelSize(), 15) << control->Name();
    }
    // The results font is checked only after some text is set, because the area builds its font
    // when it gets its first text.
    window->txtResults()->Text("Total"); // the area makes its font for its first text
    const QFont results = Native(window->txtResults())->font();
    EXPECT_TRUE(QFontInfo(results).fixedPitch());
    // The font is fixed-pitch and has the application's default point size, so the columns of the
    // results line up.
    EXPECT_EQ(results.pointSizeF(), QApplication::font().pointSizeF()); // size 0: the default

    const QPalette field = Native(window->txtPrice())->palette();
    EXPECT_EQ(field.color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(field.color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(Native(window->lblTax())->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(window->txtResults()->BackgroundColor(), ColorGroup(Color(0xFFFFFF)));
}

TEST_F(MainWindowTest, TabVisitsTheFieldsInTabOrderAndWraps) {
    QWidget* native = NativeWidget(*window);
    // Keyboard focus moves only inside the active window, so the test stops here if the offscreen
    // platform cannot activate it.
    ASSERT_TRUE(MakeActiveWindow(native));
    Native(window->txtPrice())->setFocus();
    // Five Tabs from the price field pass tip, tax and the results area, then wrap round to price
    // and on to tip. This shows the order runs by field, not by position on screen, and that it
    // cycles.
    const char* expected[] = {"txtTip", "txtTax", "txtResults", "txtPrice", "txtTip"};
    for (const char* name : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), name);
    }
}

TEST_F(MainWindowTest, ResultsAreaIgnoresTyping) {
    window->txtResults()->Text("kept");
    // Keys sent straight to the results area leave its text unchanged, so the area is read-only to
    // the user.
    QTest::keyClicks(Native(window->txtResults()), "typed");
    EXPECT_EQ(window->txtResults()->Text(), "kept");
    auto* area = static_cast<QTextEdit*>(Native(window->txtResults()));
    EXPECT_EQ(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Long lines get no horizontal scroll bar, while a vertical bar may still appear when the text
    // is longer than the area.
    EXPECT_NE(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(MainWindowTest, CalculateFillsTheResultsAndKeepsTheFields) {
    Type(window->txtPrice(), "100");
    Type(window->txtTip(), "15");
    Type(window->txtTax(), "8");
    // A price of 100 with tip 15 and tax 8 gives tip 15.00 and tax 8.00, both taken from the
    // price, for a total of 123.00.
    Click(window->btnCalculate());
    EXPECT_EQ(window->txtResults()->Text(), kResults100_15_8);
    // A second click gives the same text, so the results are replaced on each click, not added to.
    Click(window->btnCalculate());
    EXPECT_EQ(window->txtResults()->Text(), kResults100_15_8);
    EXPECT_EQ(window->txtPrice()->Text(), "100");

    // A tax of 0 drops the tax line to $0.00, and the total becomes 100 + 15 = 115.00.
    Type(window->txtTax(), "0");
    Click(window->btnCalculate());
    EXPECT_EQ(window->txtResults()->Text(), "Price   $100.00\n"
                                            "Tip     $15.00\n"
                                            "Tax     $0.00\n"
                                            "===============\n"
                                            "Total   $115.00");
}

// The tip field stands lowest on screen but is read second.
TEST_F(MainWindowTest, TipAndTaxAreReadFromTheirOwnFields) {
    Type(window->txtPrice(), "$10");
    Type(window->txtTip(), "20%");
    Type(window->txtTax(), "");
    // The dollar sign and percent sign are ignored, and an empty tax field counts as 0. Price 10
    // with tip 20 gives 2.00, and the total is 12.00.
    Click(window->btnCalculate());
    EXPECT_EQ(window->txtResults()->Text(), "Price   $10.00\n"
                                            "Tip     $2.00\n"
                                            "Tax     $0.00\n"
                                            "===============\n"
                                            "Total   $12.00");
}

// As an input method commits them, or as pasted from a right-to-left page with its marks.
TEST_F(MainWindowTest, FieldsReadDigitsOfOtherScripts) {
    // Sends a commit through a QInputMethodEvent, which inserts text as an input method does. Key
    // clicks could not deliver these characters.
    const auto commit = [](DesktopTextField* field, const char* text) {
        QInputMethodEvent event;
        event.setCommitString(QString::fromUtf8(text));
        QApplication::sendEvent(Native(field), &event);
    };
    commit(window->txtPrice(), "\xEF\xBC\x91\xEF\xBC\x90\xEF\xBC\x90"); // full-width 100
    commit(window->txtTip(), "\xE2\x80\x8F\xD9\xA1\xD9\xA5");           // a mark, Arabic-Indic 15
    commit(window->txtTax(), "\xE0\xA5\xAE%");                          // Devanagari 8
    Click(window->btnCalculate());
    // The committed digits must parse to the same 100, 15 and 8 as plain digits do, with the mark
    // skipped.
    EXPECT_EQ(window->txtResults()->Text(), kResults100_15_8);
}

TEST_F(MainWindowTest, CopyPutsTheResultsAreaOnTheClipboard) {
    QGuiApplication::clipboard()->setText("something else");
    Click(window->btnCopyToClipboard());
    // With nothing calculated yet, the empty results area is copied, and it overwrites the text
    // already on the clipboard.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), ""); // before any calculation

    Type(window->txtPrice(), "100");
    Type(window->txtTip(), "15");
    Type(window->txtTax(), "8");
    Click(window->btnCalculate());
    // Copy reads the results area, not the fields, so the clipboard still holds the results for
    // 100 even after the price becomes 999.
    Type(window->txtPrice(), "999"); // changed, but not calculated again
    Click(window->btnCopyToClipboard());
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), kResults100_15_8);
}

TEST_F(MainWindowTest, ButtonsRunTheirHandlerWithoutTakingTheFocus) {
    ASSERT_TRUE(MakeActiveWindow(NativeWidget(*window)));
    Native(window->txtTax())->setFocus();
    Click(window->btnCalculate());
    // The focus is still in the tax field after the click, so clicking a button does not move the
    // focus away from the fields.
    EXPECT_EQ(QApplication::focusWidget(), Native(window->txtTax()));
}

TEST_F(MainWindowTest, AccessorReturnsTheRegisteredWindow) {
    EXPECT_EQ(winMain(), window);
    EXPECT_EQ(_GetImplicitDesktopWindow("winMain.winMain"), window);
    int mainWindows = 0;
    for (DesktopWindow* open : OpenWindows())
        mainWindows += dynamic_cast<class winMain*>(open) != nullptr;
    EXPECT_EQ(mainWindows, 1);
}

// Closing the main window quits. The tests after it, in whatever order, get a new main window
// from the accessor.
TEST_F(MainWindowTest, ClosingTheWindowEndsTheEventLoopWithZero) {
    // The close is queued so that it runs only once _RuntimeRun has started the event loop.
    // Closing the main window then ends that loop, and _RuntimeRun returns.
    QMetaObject::invokeMethod(
        qApp, [this] { window->Close(); }, Qt::QueuedConnection);
    _RuntimeRun();
    EXPECT_EQ(RequestedExitStatus(), 0);
    // Closing removes the window from the registry, which is why later tests get a new main window
    // from the accessor.
    EXPECT_EQ(_GetImplicitDesktopWindow("winMain.winMain"), nullptr);
    ProcessEvents(); // the closed window is deleted
}

// Every action with the keyboard alone, the focus staying in the fields.
TEST_F(MainWindowTest, KeyboardAloneCalculatesCopiesAndOpensTheInformationWindows) {
    ASSERT_TRUE(MakeActiveWindow(NativeWidget(*window)));
    Native(window->txtPrice())->setFocus();
    Type(window->txtPrice(), "100");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Type(window->txtTip(), "15");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Type(window->txtTax(), "8");

    // Return on the main keys and Enter on the keypad, which Qt reports with KeypadModifier. Each
    // is tried in turn.
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Return, Qt::NoModifier},
                                         std::pair{Qt::Key_Enter, Qt::KeypadModifier}}) {
        // Clearing the results before each key makes every key show that it calculates on its own,
        // not that it merely leaves an earlier result in place.
        window->txtResults()->Text("");
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        EXPECT_EQ(window->txtResults()->Text(), kResults100_15_8) << "key " << key;
    }
    EXPECT_EQ(QApplication::focusWidget(), Native(window->txtTax()));

    QGuiApplication::clipboard()->setText("stale");
    // Ctrl+Shift+C, sent while the focus is in the tax field, copies the results just as the Copy
    // button does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), kResults100_15_8);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    DesktopWindow* about = _GetImplicitDesktopWindow("winAbout.winAbout");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->Visible());
    // Hiding the About window leaves it registered but out of the way, so the main window can take
    // the keyboard back.
    about->Visible(false);

    // The main window is made active again because opening the About window may have moved
    // activation to it.
    ASSERT_TRUE(MakeActiveWindow(NativeWidget(*window)));
    QTest::keyClick(Native(window->txtPrice()), Qt::Key_L, Qt::ControlModifier);
    DesktopWindow* license = _GetImplicitDesktopWindow("winLicense.winLicense");
    ASSERT_NE(license, nullptr);
    EXPECT_TRUE(license->Visible());
    // The License window is closed, and events are processed so that it is gone before the next
    // test runs.
    license->Close();
    ProcessEvents();
}

// The results area still hands Return to the window, and a selection in it is hidden while the
// focus is elsewhere.
TEST_F(MainWindowTest, ResultsAreaHidesItsSelectionWithoutTheFocus) {
    ASSERT_TRUE(MakeActiveWindow(NativeWidget(*window)));
    window->txtResults()->Text(kResults100_15_8);
    auto* results = static_cast<QTextEdit*>(Native(window->txtResults()));
    results->setFocus();
    results->selectAll();
    // The active Highlight colour is the colour a focused selection is painted in, so counting
    // exact matches in a grab of the viewport shows whether the selection is drawn.
    const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    const auto highlighted = [&] {
        const QImage shot = results->viewport()->grab().toImage();
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                count += shot.pixelColor(x, y) == highlight;
        return count;
    };
    // The whole of the several-line results text is selected, so well over 100 pixels are
    // highlighted while the area has the focus.
    EXPECT_GT(highlighted(), 100) << "selected, with the focus";
    Native(window->txtPrice())->setFocus();
    EXPECT_EQ(highlighted(), 0) << "the focus in the price field";
    results->setFocus();
    EXPECT_GT(highlighted(), 100) << "the focus back";
    // The highlight disappears only while the focus is elsewhere: the selection itself is kept,
    // and it shows again when the focus returns.
    EXPECT_TRUE(results->textCursor().hasSelection());
}

} // namespace
