// What assistive technologies see of the windows, read through Qt's accessibility layer only:
// names, roles, relations and actions, the rules the runtime names controls by, and the bill
// worked out by a screen-reader user who never touches the mouse or the keyboard. Also the
// application icon and desktop entry name the runtime gives the windows.
#include "calculator/win_main.h"
#include "info/win_about.h"
#include "info/win_license.h"
#include "platform/desktop.h"
#include "platform/qt/accessibility.h"
#include "tests/gui_test_support.h"

#include <QAccessible>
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

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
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
    EXPECT_EQ(donate->text(QAccessible::Name), "Donate");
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

// The windows are windows, named by their titles, and the main window's buttons tell their
// keyboard shortcuts as the key binding of their press action.
TEST_F(AccessibilityTest, WindowsAreWindowsAndButtonsTellTheirShortcuts) {
    class winMain* main = winMain();
    class winAbout* about = winAbout();
    class winLicense* license = winLicense();
    const std::pair<DesktopWindow*, const char*> windows[] = {
        {main, "Pelmora"}, {about, "About"}, {license, "License Agreement"}};
    for (const auto& [window, title] : windows) {
        SCOPED_TRACE(title);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(NativeWidget(*window));
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::Window);
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), title);
    }
    license->Close();
    ProcessEvents();

    const std::pair<DesktopControl*, QKeySequence> buttons[] = {
        {main->btnCalculate(), QKeySequence(Qt::Key_Return)},
        {main->btnCopyToClipboard(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
        {main->btnAbout(), QKeySequence(Qt::Key_F1)},
        {main->btnLicense(), QKeySequence(Qt::CTRL | Qt::Key_L)},
    };
    for (const auto& [button, keys] : buttons) {
        SCOPED_TRACE(button->Name());
        QAccessibleActionInterface* actions = Accessible(button)->actionInterface();
        ASSERT_NE(actions, nullptr);
        EXPECT_EQ(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                  QStringList{keys.toString(QKeySequence::NativeText)});
    }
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

} // namespace
