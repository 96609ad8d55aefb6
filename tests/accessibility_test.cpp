// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// What assistive technologies see of the windows, read through Qt's accessibility layer only:
// names, roles, relations and actions, the rules the runtime names controls by, and the bill
// worked out by a screen-reader user who never touches the mouse or the keyboard. Also the
// application icon and desktop entry name the runtime gives the windows.
#include "calculator/bill.h"
#include "calculator/win_main.h"
#include "info/win_about.h"
#include "info/win_license.h"
#include "platform/desktop.h"
#include "platform/qt/accessibility/accessibility.h"
#include "platform/qt/accessibility/accessible_text.h"
#include "platform/qt/accessibility/field_names.h"
#include "tests/gui_test_support.h"

#include <QAccessible>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QList>
#include <QObject>
#include <QSize>
#include <QTest>
#include <QUrl>

#include "tests/address_catcher.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

const QString kResults100_15_8 = "Price   $100.00\n"
                                 "Tip     $15.00\n"
                                 "Tax     $8.00\n"
                                 "===============\n"
                                 "Total   $123.00";

// Long enough for an animated button click (a tenth of a second) to finish many times over.
constexpr int kSettleMs = 400;

QAccessibleInterface* Accessible(const DesktopControl* control) {
    return QAccessible::queryAccessibleInterface(NativeWidget(*control));
}

QString Name(const DesktopControl* control) { return Accessible(control)->text(QAccessible::Name); }

bool HasPressAction(QAccessibleInterface* iface) {
    QAccessibleActionInterface* actions = iface->actionInterface();
    return actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
}

void Press(QAccessibleInterface* iface) {
    ASSERT_NE(iface->actionInterface(), nullptr);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// The window's accessible child with that role and name, as a screen reader would find it.
QAccessibleInterface* Find(const DesktopWindow& window, QAccessible::Role role,
                           const QString& name) {
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(NativeWidget(window));
    for (int i = 0; i < top->childCount(); ++i) {
        QAccessibleInterface* child = top->child(i);
        if (child && child->role() == role && child->text(QAccessible::Name) == name) return child;
    }
    return nullptr;
}

// Makes the window the active one, so that its focus widget has the keyboard focus.
void Activate(QWidget* window) { EXPECT_TRUE(MakeActiveWindow(window)); }

class AccessibilityTest : public ::testing::Test {
  protected:
    // As when a screen reader is running: Qt then sends every change through the layer.
    static void SetUpTestSuite() { QAccessible::setActive(true); }
};

// ---- a window built for the naming rules

enum class Kind { Label, Field, Area, Button, Picture };

struct ControlPlan {
    Kind kind;
    const char* name;
    QRect place;
    const char* text = "";  // a label's text, a button's caption
    bool underline = false; // labels
    bool handled = false;   // labels and pictures: a MouseDown handler; buttons: Pressed
    const char* accessibilityLabel = ""; // custom-drawn buttons
};

class FormWindow : public DesktopWindow {
  public:
    explicit FormWindow(std::vector<ControlPlan> plans)
        : DesktopWindow("FormWindow.FormWindow"), plans_(std::move(plans)) {
        Construct();
    }

    template <typename T = DesktopControl> T* Get(const char* name) const {
        return dynamic_cast<T*>(_ControlByName(name));
    }

    std::map<std::string, int> presses; // by control name

  protected:
    void Layout() override {
        _SetProperties(
            SettingsBatch().Integer("Width", 400).Integer("Height", 300).Boolean("Visible", true));
    }

    void CreateControls() override {
        for (const ControlPlan& plan : plans_) {
            switch (plan.kind) {
            case Kind::Label:
                _AddControl(std::make_unique<DesktopLabel>(), plan.name);
                break;
            case Kind::Field:
                _AddControl(std::make_unique<DesktopTextField>(), plan.name);
                break;
            case Kind::Area:
                _AddControl(std::make_unique<DesktopTextArea>(), plan.name);
                break;
            case Kind::Button:
                _AddControl(std::make_unique<DesktopCustomButton>(), plan.name);
                break;
            case Kind::Picture:
                _AddControl(std::make_unique<DesktopImageViewer>(), plan.name);
                break;
            }
            SettingsBatch batch = SettingsBatch()
                                      .Text("Name", plan.name)
                                      .Integer("Left", plan.place.x())
                                      .Integer("Top", plan.place.y())
                                      .Integer("Width", plan.place.width())
                                      .Integer("Height", plan.place.height());
            DesktopControl* control = Get(plan.name);
            if (plan.kind == Kind::Label)
                batch.Text("Text", plan.text).Boolean("Underline", plan.underline);
            if (plan.kind == Kind::Button)
                batch.Text("Caption", plan.text)
                    .Text("AccessibilityLabel", plan.accessibilityLabel);
            control->_SetProperties(batch);
            if (!plan.handled) continue;
            if (plan.kind == Kind::Label)
                control->AddHandler("MouseDown",
                                    Delegate(this, &FormWindow::Label_MouseDown,
                                             "( DesktopLabel, Integer, Integer ) as Boolean"));
            if (plan.kind == Kind::Picture)
                control->AddHandler(
                    "MouseDown", Delegate(this, &FormWindow::Picture_MouseDown,
                                          "( DesktopImageViewer, Integer, Integer ) as Boolean"));
            if (plan.kind == Kind::Button)
                control->AddHandler("Pressed", Delegate(this, &FormWindow::Button_Pressed,
                                                        "( DesktopCustomButton )"));
        }
    }

  private:
    bool Label_MouseDown(DesktopLabel* label, std::int64_t, std::int64_t) {
        ++presses[label->Name()];
        return false;
    }
    bool Picture_MouseDown(DesktopImageViewer* picture, std::int64_t, std::int64_t) {
        ++presses[picture->Name()];
        return false;
    }
    void Button_Pressed(DesktopCustomButton* button) { ++presses[button->Name()]; }

    std::vector<ControlPlan> plans_;
};

// Built on the heap and closed at the end of the test, as the runtime wants its windows.
struct OpenForm {
    explicit OpenForm(std::vector<ControlPlan> plans) : window(new FormWindow(std::move(plans))) {}
    ~OpenForm() {
        window->Close();
        ProcessEvents();
    }
    FormWindow* operator->() const { return window; }
    FormWindow* window;
};

// ---- names from control names

TEST(AccessibleNameFromControlName, DropsTheKindPrefixAndSplitsWords) {
    const std::pair<const char*, const char*> rows[] = {
        {"txtResults", "Results"},
        {"imgDonate", "Donate"},
        {"btnCopyToClipboard", "Copy To Clipboard"},
        {"lblVersionNumber", "Version Number"},
        {"txtURLAddress", "URL Address"},
        {"btnOK", "OK"},
        {"Button1", "Button 1"},
        {"txtTax2Rate", "Tax 2 Rate"},
        {"lbl_total_due", "Total due"},
        {"priceField", "Price Field"},   // no kind prefix: only capitalised
        {"imgdonate", "Imgdonate"},      // "img" starts a word here, not a prefix
        {"txt", "Txt"},                  // nothing would be left
        {"chkRemember", "Chk Remember"}, // not one of the runtime's kinds
        {"", ""},
    };
    for (const auto& [name, expected] : rows)
        EXPECT_EQ(AccessibleNameFromControlName(name), expected) << name;
}

// ---- the program's windows

TEST_F(AccessibilityTest, MainWindowControlsHaveRolesAndNames) {
    class winMain* window = winMain();
    struct Row {
        DesktopControl* control;
        QAccessible::Role role;
        const char* name;
    };
    const Row rows[] = {
        {window->lblPrice(), QAccessible::StaticText, "Price"},
        {window->txtPrice(), QAccessible::EditableText, "Price"},
        {window->txtTip(), QAccessible::EditableText, "Tip %"},
        {window->txtTax(), QAccessible::EditableText, "Tax %"},
        {window->txtResults(), QAccessible::EditableText, "Results"},
        {window->btnCalculate(), QAccessible::Button, "Calculate"},
        {window->btnCopyToClipboard(), QAccessible::Button, "Copy"},
        {window->btnAbout(), QAccessible::Button, "About Me"},
        {window->btnLicense(), QAccessible::Button, "License"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control->Name());
        QAccessibleInterface* iface = Accessible(row.control);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), row.role);
        EXPECT_EQ(iface->text(QAccessible::Name), row.name);
    }
    EXPECT_TRUE(Accessible(window->txtResults())->state().readOnly);
    EXPECT_TRUE(HasPressAction(Accessible(window->btnCalculate())));
    // Unchanged by the naming: what the labels show.
    EXPECT_EQ(window->lblTip()->Text(), "Tip %");
}

TEST_F(AccessibilityTest, InputFieldsAreLabelledByTheLabelsAboveThem) {
    class winMain* window = winMain();
    const std::pair<DesktopLabel*, DesktopTextField*> pairs[] = {
        {window->lblPrice(), window->txtPrice()},
        {window->lblTip(), window->txtTip()},
        {window->lblTax(), window->txtTax()},
    };
    for (const auto& [label, field] : pairs) {
        SCOPED_TRACE(field->Name());
        QAccessibleInterface* labelIface = Accessible(label);
        const auto labelledBy = Accessible(field)->relations(QAccessible::Label);
        ASSERT_EQ(labelledBy.size(), 1);
        EXPECT_EQ(labelledBy.front().first, labelIface);
        const auto labels = labelIface->relations(QAccessible::Labelled);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.front().first, Accessible(field));
    }
}

TEST_F(AccessibilityTest, CalculateThroughTheAccessibilityLayerAlone) {
    class winMain* window = winMain();
    window->txtResults()->Text("");
    const std::pair<const char*, const char*> entries[] = {
        {"Price", "100"}, {"Tip %", "15"}, {"Tax %", "8"}};
    for (const auto& [name, text] : entries) {
        QAccessibleInterface* field = Find(*window, QAccessible::EditableText, name);
        ASSERT_NE(field, nullptr) << name;
        field->setText(QAccessible::Value, text);
    }
    QAccessibleInterface* calculate = Find(*window, QAccessible::Button, "Calculate");
    ASSERT_NE(calculate, nullptr);
    Press(calculate);
    QAccessibleInterface* results = Find(*window, QAccessible::EditableText, "Results");
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !results->text(QAccessible::Value).isEmpty(); }));
    EXPECT_EQ(results->text(QAccessible::Value), kResults100_15_8);
    ASSERT_NE(results->textInterface(), nullptr);
    EXPECT_EQ(results->textInterface()->text(0, results->textInterface()->characterCount()),
              kResults100_15_8);
}

TEST_F(AccessibilityTest, AboutWindowLinkAndDonationPicture) {
    class winAbout* about = winAbout();
    QAccessibleInterface* link = Accessible(about->lblLink());
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_TRUE(link->state().linked);
    EXPECT_EQ(link->text(QAccessible::Name), "morvayne.example");
    QAccessibleInterface* donate = Accessible(about->imgDonate());
    EXPECT_EQ(donate->role(), QAccessible::Button);
    EXPECT_EQ(donate->text(QAccessible::Name), "Donate with PayPal");
    EXPECT_EQ(Accessible(about->lblProgramName())->role(), QAccessible::StaticText);
    EXPECT_FALSE(HasPressAction(Accessible(about->lblProgramName())));

    // Pressed through the layer, each opens its address once.
    AddressCatcher browser;
    QDesktopServices::setUrlHandler("https", &browser, "Open");
    Press(link);
    Press(donate);
    QDesktopServices::unsetUrlHandler("https");
    const QUrl site("https://morvayne.example/");
    const QUrl donation("https://www.paypal.com/donate/?hosted_button_id=MRVYN7PELMORA");
    EXPECT_EQ(browser.opened, (std::vector<QUrl>{site, donation}));
    about->Visible(false);
}

// A name on every control a user can reach or read, in all three windows.
TEST_F(AccessibilityTest, EveryControlOfEveryWindowHasAName) {
    const DesktopWindow* windows[] = {winMain(), winAbout(), winLicense()};
    for (const DesktopWindow* window : windows) {
        for (const DesktopControl* control : window->Controls()) {
            SCOPED_TRACE(window->RegisteredName() + " " + control->Name());
            QAccessibleInterface* iface = Accessible(control);
            ASSERT_NE(iface, nullptr);
            EXPECT_FALSE(iface->text(QAccessible::Name).trimmed().isEmpty());
        }
    }
    EXPECT_EQ(Name(winLicense()->txtLicense()), "License");
    winLicense()->Close();
    winAbout()->Visible(false);
    ProcessEvents();
}

// ---- the naming rules, on windows built for them

TEST_F(AccessibilityTest, ALabelNamesTheFieldDirectlyBelowIt) {
    const QRect field(100, 100, 120, 22);
    struct Row {
        const char* what;
        QRect label;
        std::optional<QRect> other; // a text field elsewhere
        const char* expected;
    };
    const Row rows[] = {
        {"directly above", {100, 76, 120, 20}, {}, "Amount Due"},
        {"touching the field", {100, 80, 120, 20}, {}, "Amount Due"},
        {"overlapping only in part", {200, 76, 100, 20}, {}, "Amount Due"},
        {"far above with nothing between", {100, 10, 120, 20}, {}, "Amount Due"},
        {"beside the field", {10, 100, 80, 20}, {}, "Field"},
        {"above but off to the side", {230, 76, 100, 20}, {}, "Field"},
        {"overlapping the field vertically", {100, 85, 120, 20}, {}, "Field"},
        {"below the field", {100, 130, 120, 20}, {}, "Field"},
        {"another field between", {100, 40, 120, 20}, QRect(100, 66, 120, 22), "Field"},
        {"another control reaching into the gap",
         {100, 40, 120, 20},
         QRect(150, 50, 60, 55),
         "Field"},
        {"another field above the label",
         {100, 76, 120, 20},
         QRect(100, 40, 120, 22),
         "Amount Due"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<ControlPlan> plans = {{Kind::Label, "lblAmount", row.label, "Amount Due"},
                                          {Kind::Field, "txtField", field}};
        if (row.other) plans.push_back({Kind::Field, "txtOther", *row.other});
        OpenForm form(plans);
        EXPECT_EQ(Name(form->Get("txtField")), row.expected);
        auto* label = static_cast<QLabel*>(NativeWidget(*form->Get("lblAmount")));
        EXPECT_EQ(label->buddy() == NativeWidget(*form->Get("txtField")),
                  std::string(row.expected) == "Amount Due");
    }
}

TEST_F(AccessibilityTest, TheNearestOfTwoLabelsAboveNamesTheField) {
    OpenForm form({{Kind::Label, "lblHeading", {10, 10, 300, 20}, "Order"},
                   {Kind::Label, "lblQuantity", {10, 40, 100, 20}, "Quantity"},
                   {Kind::Field, "txtQuantity", {10, 62, 100, 22}},
                   {Kind::Area, "txtNotes", {150, 62, 200, 80}}});
    EXPECT_EQ(Name(form->Get("txtQuantity")), "Quantity");
    EXPECT_EQ(Name(form->Get("txtNotes")), "Order"); // the heading spans both columns
}

TEST_F(AccessibilityTest, AFieldFollowsItsLabelsText) {
    OpenForm form({{Kind::Label, "lblAmount", {10, 10, 120, 20}, "Amount"},
                   {Kind::Field, "txtAmount", {10, 32, 120, 22}}});
    auto* label = form->Get<DesktopLabel>("lblAmount");
    DesktopControl* field = form->Get("txtAmount");
    auto* labelWidget = static_cast<QLabel*>(NativeWidget(*label));
    struct Step {
        const char* text;
        const char* name;
        bool buddy;
    };
    const Step steps[] = {
        {"Amount due", "Amount due", true},
        {"", "Amount", true},                      // an empty label leaves the field its own name
        {"Salt & pepper", "Salt & pepper", false}, // no buddy: the "&" stays as written
        {"Total", "Total", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        label->Text(step.text);
        EXPECT_EQ(Name(field), step.name);
        EXPECT_EQ(labelWidget->buddy() == NativeWidget(*field), step.buddy);
        EXPECT_EQ(labelWidget->text(), step.text);
    }
}

// Naming must never change what a label shows: a label with an "&" above a field looks the same
// as one with nothing below it.
TEST_F(AccessibilityTest, ALabelWithAnAmpersandLooksTheSameAboveAField) {
    const QRect labelPlace(10, 10, 160, 20);
    OpenForm alone({{Kind::Label, "lblPair", labelPlace, "Salt & pepper"}});
    OpenForm naming({{Kind::Label, "lblPair", labelPlace, "Salt"},
                     {Kind::Field, "txtPair", {10, 32, 160, 22}}});
    naming->Get<DesktopLabel>("lblPair")->Text("Salt & pepper");
    const QImage expected = NativeWidget(*alone->Get("lblPair"))->grab().toImage();
    const QImage actual = NativeWidget(*naming->Get("lblPair"))->grab().toImage();
    EXPECT_TRUE(actual == expected);
    EXPECT_EQ(Name(naming->Get("txtPair")), "Salt & pepper");
}

TEST_F(AccessibilityTest, LabelsAndPicturesThatActOnClicks) {
    struct Row {
        ControlPlan plan;
        QAccessible::Role role;
        const char* name;
    };
    const Row rows[] = {
        {{Kind::Label, "lblSite", {10, 10, 150, 20}, "example.org", true, true},
         QAccessible::Link,
         "example.org"},
        {{Kind::Label, "lblHint", {10, 40, 150, 20}, "Click me", false, true},
         QAccessible::StaticText,
         "Click me"},
        {{Kind::Label, "lblTitle", {10, 70, 150, 20}, "Title", true, false},
         QAccessible::StaticText,
         "Title"},
        {{Kind::Picture, "imgBuyNow", {10, 100, 80, 40}, "", false, true},
         QAccessible::Button,
         "Buy Now"},
        {{Kind::Picture, "imgLogo", {100, 100, 80, 40}}, QAccessible::Graphic, "Logo"},
    };
    std::vector<ControlPlan> plans;
    for (const Row& row : rows)
        plans.push_back(row.plan);
    OpenForm form(plans);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.plan.name);
        QAccessibleInterface* iface = Accessible(form->Get(row.plan.name));
        EXPECT_EQ(iface->role(), row.role);
        EXPECT_EQ(iface->text(QAccessible::Name), row.name);
        EXPECT_EQ(iface->state().linked, row.role == QAccessible::Link);
        ASSERT_EQ(HasPressAction(iface), row.plan.handled);
        if (!row.plan.handled) continue;
        Press(iface);
        EXPECT_EQ(form->presses[row.plan.name], 1);
    }
    // A disabled control ignores the press, as it ignores the mouse.
    form->Get("lblSite")->Enabled(false);
    Press(Accessible(form->Get("lblSite")));
    EXPECT_EQ(form->presses["lblSite"], 1);
}

// Qt describes the custom-drawn buttons itself; the runtime supplies their names.
TEST_F(AccessibilityTest, CustomButtonsAreNamedAndPressedOnceAsAClickWould) {
    struct Row {
        const char* control;
        const char* caption;
        const char* accessibilityLabel;
        const char* name;
    };
    const Row rows[] = {
        {"btnSave", "Save", "", "Save"},
        {"btnGo", "\xE2\x96\xB6", "Play", "Play"}, // a symbol for a caption, a word for the ear
        {"btnShowTotals", "", "", "Show Totals"},
    };
    std::vector<ControlPlan> plans;
    int top = 10;
    for (const Row& row : rows) {
        plans.push_back({Kind::Button,
                         row.control,
                         {10, top, 100, 30},
                         row.caption,
                         false,
                         true,
                         row.accessibilityLabel});
        top += 40;
    }
    OpenForm form(plans);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control);
        QAccessibleInterface* iface = Accessible(form->Get(row.control));
        EXPECT_EQ(iface->role(), QAccessible::Button);
        EXPECT_EQ(iface->text(QAccessible::Name), row.name);
    }
    // A caption set later names the button unless an accessibility label does.
    form->Get<DesktopCustomButton>("btnShowTotals")->Caption("Totals");
    form->Get<DesktopCustomButton>("btnGo")->Caption("Go");
    EXPECT_EQ(Name(form->Get("btnShowTotals")), "Totals");
    EXPECT_EQ(Name(form->Get("btnGo")), "Play");

    QAccessibleInterface* save = Accessible(form->Get("btnSave"));
    Press(save);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->presses["btnSave"] == 1; }));
    QTest::qWait(kSettleMs);
    EXPECT_EQ(form->presses["btnSave"], 1);

    form->Get("btnSave")->Enabled(false);
    Press(save);
    QTest::qWait(kSettleMs);
    EXPECT_EQ(form->presses["btnSave"], 1);
}

// The main window is a window, About and the licence, which belong to it, are dialogs, each
// named by its title; About's version is read with the program's name, so that a screen
// reader, which reads a dialog's texts of three words or more when it opens, reads both.
TEST_F(AccessibilityTest, MainWindowIsAWindowAndTheInformationWindowsAreDialogs) {
    class winMain* main = winMain();
    class winAbout* about = winAbout();
    class winLicense* license = winLicense();
    about->Show();
    const std::tuple<DesktopWindow*, const char*, QAccessible::Role> windows[] = {
        {main, "Pelmora", QAccessible::Window},
        {about, "About", QAccessible::Dialog},
        {license, "License Agreement", QAccessible::Dialog}};
    for (const auto& [window, title, role] : windows) {
        SCOPED_TRACE(title);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(NativeWidget(*window));
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), role);
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), title);
    }
    EXPECT_EQ(Name(about->lblVersionNumber()), "Pelmora version 1.1.0");
    EXPECT_EQ(about->lblVersionNumber()->Text(), "1.1.0"); // what is shown stays
    EXPECT_EQ(Name(about->lblProgramName()), "Pelmora");
    license->Close();
    about->Visible(false);
    ProcessEvents();
}

// The keys of the main window's buttons, which are not Tab stops, are said with the control that
// has the focus as the user arrives in the window: as it opens and on each return to it. A move
// between its controls says them no more, and each control keeps its own description.
TEST_F(AccessibilityTest, TheMainWindowsKeysAreSaidOnArrivalOnly) {
    const QString keys = QStringLiteral("Return calculates; Ctrl+Shift+C copies the results; F1 "
                                        "opens About; Ctrl+L opens the licence.");
    class winMain* main = winMain();
    const auto description = [](DesktopControl* control) {
        return Accessible(control)->text(QAccessible::Description);
    };
    Activate(NativeWidget(*main));
    EXPECT_EQ(description(main->txtPrice()), keys);
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(NativeWidget(*main))->text(QAccessible::Description),
        QString()); // not the window's as well: a reader would say it twice

    NativeWidget(*main->txtTip())->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(description(main->txtTip()), QString());
    EXPECT_EQ(description(main->txtPrice()), QString());
    NativeWidget(*main->txtPrice())->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(description(main->txtPrice()), QString());

    // Away to About and back: the control that had the focus says the keys again.
    NativeWidget(*main->txtTax())->setFocus(Qt::MouseFocusReason);
    class winAbout* about = winAbout();
    about->Show();
    Activate(NativeWidget(*about));
    EXPECT_EQ(description(main->txtTax()), QString());
    about->Visible(false);
    Activate(NativeWidget(*main));
    EXPECT_EQ(description(main->txtTax()), keys);
    EXPECT_EQ(description(main->btnCalculate()).left(40),
              QStringLiteral("Works out the tip, the tax and the total"));
    NativeWidget(*main->txtPrice())->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(description(main->txtTax()), QString());
    ProcessEvents();
}

// Each button says what it does and names its shortcut, and its one key binding sits on its
// press action, the first of its actions.
TEST_F(AccessibilityTest, ButtonsDescribeThemselvesAndBindTheirKeysToPress) {
    class winMain* main = winMain();
    class winAbout* about = winAbout();
    class winLicense* license = winLicense();
    struct Row {
        DesktopControl* button;
        const char* key; // empty: none
        const char* description;
    };
    const Row rows[] = {
        {main->btnCalculate(), "Return",
         "Works out the tip, the tax and the total, and shows them in the results. Shortcut: "
         "Return"},
        {main->btnCopyToClipboard(), "Ctrl+Shift+C",
         "Copies the results to the clipboard. Shortcut: Ctrl+Shift+C"},
        {main->btnAbout(), "F1", "Opens the About window. Shortcut: F1"},
        {main->btnLicense(), "Ctrl+L", "Opens the licence agreement. Shortcut: Ctrl+L"},
        {about->Button1(), "Return", "Closes the About window. Shortcut: Return"},
        {about->btnLicense(), "", "Opens the licence agreement"},
        {license->btnOK(), "", "Closes the licence agreement"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button->Name());
        QAccessibleInterface* iface = Accessible(row.button);
        EXPECT_EQ(iface->role(), QAccessible::Button);
        EXPECT_EQ(iface->text(QAccessible::Description).toStdString(), row.description);
        QAccessibleActionInterface* actions = iface->actionInterface();
        ASSERT_NE(actions, nullptr);
        const QStringList names = actions->actionNames();
        ASSERT_FALSE(names.isEmpty());
        EXPECT_EQ(names.front(), QAccessibleActionInterface::pressAction());
        const QStringList expected =
            *row.key ? QStringList{QKeySequence(row.key).toString(QKeySequence::NativeText)}
                     : QStringList{};
        for (const QString& name : names)
            EXPECT_EQ(actions->keyBindingsForAction(name),
                      name == QAccessibleActionInterface::pressAction() ? expected : QStringList{})
                << name.toStdString();
    }
    // Where the link and the picture lead.
    EXPECT_EQ(Accessible(about->lblLink())->text(QAccessible::Description),
              "Opens https://morvayne.example/ in the web browser");
    EXPECT_EQ(Name(about->imgDonate()), "Donate with PayPal");
    EXPECT_EQ(Accessible(about->imgDonate())->text(QAccessible::Description),
              "Opens the donation page on PayPal in the web browser");
    license->Close();
    ProcessEvents();
}

// ---- the icon and the desktop entry

TEST_F(AccessibilityTest, WindowsCarryTheApplicationIconAndDesktopEntryName) {
    EXPECT_EQ(QGuiApplication::desktopFileName(), "example.morvayne.Pelmora");
    const QIcon icon = NativeWidget(*winMain())->windowIcon();
    ASSERT_FALSE(icon.isNull());
    // The small sizes task bars and title bars pick from, each drawn for its size; no larger
    // ones, which would be decoded at start-up for nothing.
    const QList<QSize> sizes{{16, 16}, {32, 32}, {48, 48}};
    QList<QSize> available = icon.availableSizes();
    std::sort(available.begin(), available.end(),
              [](const QSize& a, const QSize& b) { return a.width() < b.width(); });
    // Compared as "16x16" and so on, so that a failure names the sizes.
    const auto names = [](const QList<QSize>& list) {
        std::vector<std::string> result;
        for (const QSize& size : list)
            result.push_back(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        return result;
    };
    EXPECT_EQ(names(available), names(sizes));
    for (const QSize& size : sizes) {
        SCOPED_TRACE(size.width());
        const QImage image = icon.pixmap(size).toImage();
        EXPECT_EQ(image.size(), size);
        // Transparent corners around an opaque drawing.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(size.width() / 2, size.height() / 2)), 255);
        // Built in as pixels decoded when the program is built: the committed PNG's pixels.
        const QImage png(
            QStringLiteral(PELMORA_ICON_DIR "/example.morvayne.Pelmora-%1.png").arg(size.width()));
        ASSERT_FALSE(png.isNull());
        EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  png.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

// ---- keys in the order typed while an assistive technology listens

// Holds every key the window system reports and hands them on later, in order, as Qt's AT-SPI
// bridge does while a screen reader answers whether it wants each key.
class HeldKeys : public QObject {
  public:
    HeldKeys() { qApp->installEventFilter(this); }
    ~HeldKeys() override { qApp->removeEventFilter(this); }

    std::size_t Count() const { return held_.size(); }
    void Release() {
        qApp->removeEventFilter(this);
        for (auto& [target, event] : held_)
            if (target) QCoreApplication::postEvent(target, event.release());
        held_.clear();
        ProcessEvents();
    }

  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
            !event->spontaneous())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        held_.emplace_back(target, std::make_unique<QKeyEvent>(key->type(), key->key(),
                                                               key->modifiers(), key->text()));
        return true;
    }

  private:
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QKeyEvent>>> held_;
};

// The keys come from the window system, as a fast typist's do: Return presses "Calculate"
// only once the amounts typed before it are in their fields, however long they were held.
TEST_F(AccessibilityTest, KeysTypedBeforeAShortcutReachTheirFieldsFirst) {
    class winMain* window = winMain();
    Activate(NativeWidget(*window));
    QWindow* handle = NativeWidget(*window)->window()->windowHandle();
    ASSERT_NE(handle, nullptr);
    for (const auto& [price, tip, tax] :
         {std::tuple{"80", "10", "5"}, std::tuple{"100", "15", "8"}}) {
        for (DesktopTextField* field : {window->txtPrice(), window->txtTip(), window->txtTax()})
            field->Text("");
        window->txtResults()->Text("");
        NativeWidget(*window->txtPrice())->setFocus();
        HeldKeys held;
        for (const QString& typed : {QString(price), QString(tip), QString(tax)}) {
            for (const QChar c : typed)
                QTest::keyClick(handle, c.toLatin1());
            if (typed != QString(tax)) QTest::keyClick(handle, Qt::Key_Tab);
        }
        QTest::keyClick(handle, Qt::Key_Return);
        EXPECT_GT(held.Count(), 0U);
        EXPECT_EQ(window->txtResults()->Text(), "") << "Return acted ahead of the held keys";
        held.Release();
        EXPECT_EQ(window->txtTax()->Text(), tax);
        EXPECT_EQ(window->txtResults()->Text(), CalculateBill(price, tip, tax));
    }
}

// ---- what a screen reader is told to read out

// The announcements the runtime sends to assistive technologies, as events.
class SentEvents {
  public:
    SentEvents() { ObserveAnnouncements(&Record); }
    ~SentEvents() { ObserveAnnouncements(nullptr); }

    // The messages announced since the last call: on Qt 6.8 and later announcement events,
    // before it notifications that appear.
    static QStringList Announced() {
        QStringList taken;
        taken.swap(announced);
        return taken;
    }

  private:
    static void Record(QAccessibleEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement)
            announced << static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#else
        QAccessibleInterface* iface = event->accessibleInterface();
        if (event->type() == QAccessible::ObjectShow && iface &&
            iface->role() == QAccessible::Notification) {
            announced << iface->text(QAccessible::Name);
            // Reachable by a reader, as a notification of the window.
            EXPECT_EQ(QAccessible::accessibleInterface(QAccessible::uniqueId(iface)), iface);
            EXPECT_NE(iface->parent(), nullptr);
            EXPECT_TRUE(iface->isValid());
        }
#endif
    }
    static inline QStringList announced;
};

// After Calculate, by its button, its shortcut or the press action, the bill is read out, the
// total first, with the focus left where it was; after Copy, a short confirmation, and before
// any Calculate, that there is nothing to copy yet.
TEST_F(AccessibilityTest, CalculateAndCopyAreReadOutWithoutMovingTheFocus) {
    class winMain* window = winMain();
    Activate(NativeWidget(*window));
    window->txtPrice()->Text("100");
    window->txtTip()->Text("15");
    window->txtTax()->Text("8");
    window->txtResults()->Text("");
    QWidget* tax = NativeWidget(*window->txtTax());
    tax->setFocus();
    SentEvents sent;
    // Copy before any Calculate: the clipboard gets the empty text, and no copy is claimed.
    QGuiApplication::clipboard()->setText("earlier");
    QTest::keyClick(tax, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(SentEvents::Announced(), QStringList{"Nothing to copy yet: calculate first"});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
    const QString bill = "Total $123.00. Price $100.00, Tip $15.00, Tax $8.00.";

    const std::pair<const char*, std::function<void()>> ways[] = {
        {"the press action", [&] { Press(Accessible(window->btnCalculate())); }},
        {"Return", [&] { QTest::keyClick(tax, Qt::Key_Return); }},
        {"a click",
         [&] { QTest::mouseClick(NativeWidget(*window->btnCalculate()), Qt::LeftButton); }},
    };
    for (const auto& [way, press] : ways) {
        SCOPED_TRACE(way);
        SentEvents::Announced();
        press();
        ProcessEvents();
        EXPECT_EQ(SentEvents::Announced(), QStringList{bill});
        EXPECT_EQ(QApplication::focusWidget(), tax);
    }
    QTest::keyClick(tax, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(SentEvents::Announced(), QStringList{"Results copied to the clipboard"});
    EXPECT_EQ(QApplication::focusWidget(), tax);
}

// ---- text in characters

// AT-SPI counts characters; the toolkit counts UTF-16 units, two for every character outside
// the Basic Multilingual Plane (emoji among them).
TEST_F(AccessibilityTest, TextControlsCountCharactersNotUtf16Units) {
    struct Row {
        const char* text;
        int characters;
        int sliceStart, sliceEnd;
        const char* slice;
        int caret; // in characters
    };
    const Row rows[] = {
        {"plain", 5, 1, 4, "lai", 3},
        {"\U0001F4C4 Donationware", 14, 0, 10, "\U0001F4C4 Donation", 2},
        {"a\U0001F600b\U0001F600c", 5, 1, 4, "\U0001F600b\U0001F600", 4},
        {"\u2696\uFE0F Terms", 8, 0, 2, "\u2696\uFE0F", 2}, // two characters, one unit each
        {"\U0001D11E\U0001D11E\U0001D11E", 3, 2, 3, "\U0001D11E", 3},
        {"", 0, 0, 0, "", 0},
    };
    OpenForm form(
        {{Kind::Field, "txtLine", {10, 10, 300, 22}}, {Kind::Area, "txtArea", {10, 40, 300, 120}}});
    for (const char* control : {"txtLine", "txtArea"}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(control) + " " + row.text);
            auto* text = form->Get<DesktopTextControl>(control);
            text->Text(row.text);
            QAccessibleTextInterface* iface = Accessible(text)->textInterface();
            ASSERT_NE(iface, nullptr);
            EXPECT_EQ(iface->characterCount(), row.characters);
            EXPECT_EQ(iface->text(0, iface->characterCount()), QString::fromUtf8(row.text));
            EXPECT_EQ(iface->text(row.sliceStart, row.sliceEnd), QString::fromUtf8(row.slice));
            iface->setCursorPosition(row.caret);
            EXPECT_EQ(iface->cursorPosition(), row.caret);
            if (row.characters == 0) continue;
            iface->setSelection(0, 1, row.characters);
            int start = -1, end = -1;
            ASSERT_EQ(iface->selectionCount(), 1);
            iface->selection(0, &start, &end);
            EXPECT_EQ(std::pair(start, end), std::pair(1, row.characters));
            iface->removeSelection(0);
            EXPECT_EQ(iface->selectionCount(), 0);
            // The last character, as a screen reader reads a character.
            const QString last =
                iface->textAtOffset(row.characters - 1, QAccessible::CharBoundary, &start, &end);
            EXPECT_EQ(end, row.characters);
            EXPECT_EQ(last, QString::fromUtf8(row.text).right(last.size()));
        }
    }
}

// The licence: its count, its first line whole, and the caret's offset after each emoji.
TEST_F(AccessibilityTest, TheLicenceTextIsCountedInCharacters) {
    class winLicense* license = winLicense();
    const QString text = QString::fromStdString(license->txtLicense()->Text());
    QAccessibleTextInterface* iface = Accessible(license->txtLicense())->textInterface();
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->characterCount(), static_cast<int>(text.toUcs4().size()));
    EXPECT_EQ(iface->characterCount(), 809);
    EXPECT_EQ(iface->text(0, 10), QString::fromUtf8("\U0001F4C4 Donation"));
    int start = -1, end = -1;
    EXPECT_EQ(iface->textAtOffset(0, QAccessible::LineBoundary, &start, &end).trimmed(),
              QString::fromUtf8("\U0001F4C4 Donationware License Agreement"));
    EXPECT_EQ(start, 0);
    // Editing through the interface, in characters too.
    QAccessibleEditableTextInterface* editable =
        Accessible(license->txtLicense())->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    editable->replaceText(2, 14, "Free");
    EXPECT_EQ(iface->text(0, 20), QString::fromUtf8("\U0001F4C4 Free License Agree"));
    license->Close();
    ProcessEvents();
}

// The toolkit's own text events are passed on with their offsets in characters.
TEST_F(AccessibilityTest, TextEventsCountCharacters) {
    OpenForm form({{Kind::Field, "txtLine", {10, 10, 300, 22}}});
    QWidget* field = NativeWidget(*form->Get("txtLine"));
    form->Get<DesktopTextField>("txtLine")->Text("\U0001F600\U0001F600ab");
    // Offsets in UTF-16 units, as the toolkit sends them: after both emoji is 4.
    QAccessibleTextCursorEvent caret(field, 4);
    QAccessibleTextSelectionEvent selection(field, 2, 5);
    QAccessibleTextInsertEvent inserted(field, 4, "a");
    QAccessibleTextRemoveEvent removed(field, 2, QString::fromUtf8("\U0001F600"));
    QAccessibleTextUpdateEvent updated(field, 4, "a", "b");
    struct Row {
        QAccessibleEvent* event;
        int position; // the changed offset, in characters
    };
    const Row rows[] = {{&caret, 2}, {&selection, 1}, {&inserted, 2}, {&removed, 1}, {&updated, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.event->type());
        const std::unique_ptr<QAccessibleEvent> translated = TextEventInCharacters(row.event);
        ASSERT_NE(translated, nullptr);
        EXPECT_EQ(translated->type(), row.event->type());
        int position = -1;
        switch (translated->type()) {
        case QAccessible::TextCaretMoved:
            position = static_cast<QAccessibleTextCursorEvent*>(translated.get())->cursorPosition();
            break;
        case QAccessible::TextSelectionChanged: {
            auto* moved = static_cast<QAccessibleTextSelectionEvent*>(translated.get());
            position = moved->selectionStart();
            EXPECT_EQ(moved->selectionEnd(), 3);
            break;
        }
        case QAccessible::TextInserted:
            position = static_cast<QAccessibleTextInsertEvent*>(translated.get())->changePosition();
            break;
        case QAccessible::TextRemoved:
            position = static_cast<QAccessibleTextRemoveEvent*>(translated.get())->changePosition();
            break;
        default:
            position = static_cast<QAccessibleTextUpdateEvent*>(translated.get())->changePosition();
            break;
        }
        EXPECT_EQ(position, row.position);
    }
    // Events of other widgets pass unchanged.
    QAccessibleEvent other(NativeWidget(*winMain()), QAccessible::NameChanged);
    EXPECT_EQ(TextEventInCharacters(&other), nullptr);
}

} // namespace
