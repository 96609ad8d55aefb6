// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// The custom push button: its settings, its Pressed event, its focus behaviour and how it
// paints itself.
#include "tests/gui_test_support.h"

#include "platform/core/runtime_exception.h"
#include "platform/custom_buttons/custom_button_widget.h"
#include "platform/custom_buttons/desktop_custom_button.h"
#include "platform/qt/base/fonts.h"
#include "platform/qt/base/qt_types.h"

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QPalette>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace {

// The colours CalculateStyle sets; the paint tests compare pixels against them by name.
constexpr Color kBlue{0x0080FF};
constexpr Color kDown{0x004080};
constexpr Color kHover{0x40A0FF};
constexpr Color kDisabled{0xC0C0C0};
constexpr Color kDarkBlue{0x102030};
constexpr Color kWhite{0xFFFFFF};
constexpr Color kBlack{0x000000};

// A complete normal style with a border and hover colour on, ArcSize 8, and AcceptFocus false,
// which the focus tests start from.
SettingsBatch CalculateStyle() {
    return SettingsBatch()
        .Color("ButtonColor", kBlue)
        .Color("ButtonDownColor", kDown)
        .Color("ButtonHoverColor", kHover)
        .Color("DisabledButtonColor", kDisabled)
        .Color("DMButtonColor", kDarkBlue)
        .Color("TextColor", kWhite)
        .Color("BorderColor", kBlack)
        .Boolean("HasBorder", true)
        .Boolean("HasHoverColor", true)
        .Double("ArcSize", 8)
        .Text("Caption", "Calculate")
        .Text("FontName", "System")
        .Single("FontSize", 15)
        .Integer("FontUnit", 0)
        .Boolean("AcceptFocus", false);
}

// Keeps every button a Pressed event passes, in order, so tests can count presses and check the
// sender.
struct PressRecorder {
    void OnPressed(DesktopCustomButton* button) { pressed.push_back(button); }
    std::vector<DesktopCustomButton*> pressed;
};

// Red, green and blue may each differ by up to tolerance, while alpha must match exactly.
// Tolerance 40, for example, accepts anti-aliased caption pixels near kWhite.
bool SameColor(const QColor& actual, Color expected, int tolerance = 0) {
    const QColor want = ToQColor(expected);
    return std::abs(actual.red() - want.red()) <= tolerance &&
           std::abs(actual.green() - want.green()) <= tolerance &&
           std::abs(actual.blue() - want.blue()) <= tolerance && actual.alpha() == want.alpha();
}

// The button on a plain host widget beside a text field, so the tests need nothing of the
// window machinery. The host outlives the button, whose native side deletes its widget.
class CustomButtonTest : public ::testing::Test {
  protected:
    // The widget is placed on host_ at 100 by 30 points, the size all pixel coordinates in these
    // tests assume. The Pressed handler is added after the style is set.
    void SetUp() override {
        host_.resize(240, 60);
        field_ = new QLineEdit(&host_);
        field_->setGeometry(120, 10, 100, 30);
        button_ = std::make_unique<DesktopCustomButton>();
        button_->_SetProperties(CalculateStyle());
        // The cast assumes the native widget of a DesktopCustomButton is a CustomButtonWidget.
        widget_ = static_cast<CustomButtonWidget*>(NativeWidget(*button_));
        widget_->setParent(&host_);
        widget_->setGeometry(10, 10, 100, 30);
        widget_->show();
        button_->AddHandler(
            "Pressed", Delegate(&recorder_, &PressRecorder::OnPressed, "( DesktopCustomButton )"));
    }

    // Mouse and key events need an active window; the test fails at once if the host cannot become
    // active.
    void ShowActive() {
        host_.show();
        ASSERT_TRUE(MakeActiveWindow(&host_));
    }

    // Grabs only the button's widget, so pixel (0,0) is its top left corner.
    QImage Grab() const { return widget_->grab().toImage(); }

    QWidget host_;
    QLineEdit* field_ = nullptr;
    std::unique_ptr<DesktopCustomButton> button_;
    CustomButtonWidget* widget_ = nullptr;
    // Members are destroyed in reverse order, so button_ goes before host_, as the class comment
    // requires.
    PressRecorder recorder_;
};

TEST_F(CustomButtonTest, EverySettingReadsBackAsWritten) {
    // Each value differs from the others and from CalculateStyle, so a setting that was stored in
    // the wrong place or not at all would show.
    const std::vector<std::pair<std::string, PropertyValue>> settings = {
        {"ButtonColor", Color(0x010203)},
        {"ButtonDownColor", Color(0x040506)},
        {"ButtonHoverColor", Color(0x070809)},
        {"DisabledButtonColor", Color(0x0A0B0C)},
        {"TextColor", Color(0x0D0E0F)},
        {"DisabledTextColor", Color(0x101112)},
        {"SplitLineColor", Color(0x131415)},
        {"FocusColor", Color(0x161718)},
        {"BorderColor", Color(0x191A1B)},
        {"DisabledBorderColor", Color(0x1C1D1E)},
        {"DBBackColor", Color::RGBA(1, 2, 3, 128)},
        {"DMButtonColor", Color(0x202122)},
        {"DMButtonDownColor", Color(0x232425)},
        {"DMButtonHoverColor", Color(0x262728)},
        {"DMDisabledButtonColor", Color(0x292A2B)},
        {"DMTextColor", Color(0x2C2D2E)},
        {"DMDisabledTextColor", Color(0x2F3031)},
        {"DMSplitLineColor", Color(0x323334)},
        {"DMFocusColor", Color(0x353637)},
        {"DMBorderColor", Color(0x38393A)},
        {"DMDisabledBorderColor", Color(0x3B3C3D)},
        {"HasHoverColor", true},
        {"UseSystemFocusColor", false},
        {"HasBorder", false},
        {"HasDBBackColor", true},
        {"SeparateDarkModeStyle", true},
        {"DMUseSystemFocusColor", false},
        {"AcceptFocus", true},
        {"ToolButton", true},
        {"DoubleBuffer", true},
        {"Value", true},
        {"AutoWidth", true},
        {"Bold", true},
        {"Italic", true},
        {"Underline", true},
        {"ButtonShape", std::int64_t{1}},
        {"CaptionAlign", std::int64_t{0}},
        {"CaptionPlacement", std::int64_t{3}},
        {"CaptionDeltaX", std::int64_t{-2}},
        {"CaptionDeltaY", std::int64_t{1}},
        {"IconAlign", std::int64_t{4}},
        {"IconDeltaX", std::int64_t{5}},
        {"IconDeltaY", std::int64_t{-6}},
        {"FocusDrawingType", std::int64_t{2}},
        {"ButtonType", std::int64_t{1}},
        {"MinWidth", std::int64_t{40}},
        {"MaxWidth", std::int64_t{400}},
        {"FontUnit", std::int64_t{2}},
        {"ArcSize", 12.5},
        {"FontSize", 11.5f},
        {"Caption", std::string("Total € ✓")},
        {"AccessibilityLabel", std::string("Sum")},
        {"FontName", std::string("Courier")},
    };
    SettingsBatch batch;
    for (const auto& [name, value] : settings) {
        // std::visit picks the SettingsBatch call that matches each value's type, and every string
        // falls through to Text.
        std::visit(
            [&, &n = name](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int64_t>)
                    batch.Integer(n, v);
                else if constexpr (std::is_same_v<T, std::uint8_t>)
                    batch.Byte(n, v);
                else if constexpr (std::is_same_v<T, bool>)
                    batch.Boolean(n, v);
                else if constexpr (std::is_same_v<T, float>)
                    batch.Single(n, v);
                else if constexpr (std::is_same_v<T, double>)
                    batch.Double(n, v);
                else if constexpr (std::is_same_v<T, Color>)
                    batch.Color(n, v);
                else
                    batch.Text(n, v);
            },
            value);
    }
    button_->_SetProperties(batch);
    for (const auto& [name, value] : settings) {
        // Every setting must be readable again and compare equal, type included.
        const PropertyValue* read = button_->Property(name);
        ASSERT_NE(read, nullptr) << name;
        EXPECT_EQ(*read, value) << name;
    }
    EXPECT_EQ(button_->Caption(), "Total € ✓");
    // Only the family is compared with what FontFromSettings gives; bold and italic are checked on
    // the widget itself.
    EXPECT_EQ(widget_->font().family(),
              FontFromSettings("Courier", 11.5, 2, true, true, true).family());
    EXPECT_TRUE(widget_->font().bold());
    EXPECT_TRUE(widget_->font().italic());
}

// The table must hold both the common properties, such as Left and TabStop, and the button's own,
// each with its type.
TEST_F(CustomButtonTest, TableMergesTheCommonPropertiesWithTheButtonsOwn) {
    const PropertyTable& table = button_->Properties();
    EXPECT_EQ(table.at("Left"), PropertyType::Integer);
    EXPECT_EQ(table.at("TabStop"), PropertyType::Boolean);
    EXPECT_EQ(table.at("FontUnit"), PropertyType::Integer);
    EXPECT_EQ(table.at("FontSize"), PropertyType::Single);
    EXPECT_EQ(table.at("ArcSize"), PropertyType::Double);
    EXPECT_EQ(button_->ClassName(), "DesktopCustomButton");
    EXPECT_EQ(button_->Events().at("Pressed"), "( DesktopCustomButton )");
}

// FontUnit arrives as one byte where an Integer is expected. The whole batch must be refused, so
// neither the Caption before it nor the Bold after it is applied, and the message names the class,
// the setting and offset 17.
TEST_F(CustomButtonTest, OneByteFontUnitIsRejectedAndChangesNothing) {
    struct Case {
        const char* what;
        SettingsBatch batch;
    };
    // Both read FontUnit's eight bytes past the end of the batch; the Caption entry in front
    // is 17 bytes long, so FontUnit starts at offset 17.
    const Case cases[] = {
        {"last entry", SettingsBatch().Text("Caption", "After").Byte("FontUnit", 0)},
        {"before a short entry",
         SettingsBatch().Text("Caption", "After").Byte("FontUnit", 1).Boolean("Bold", true)},
    };
    for (const auto& c : cases) {
        try {
            button_->_SetProperties(c.batch);
            // Reached only if nothing was thrown; an exception of any other type escapes and fails
            // the test.
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const RuntimeException& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("DesktopCustomButton"), std::string::npos) << message;
            EXPECT_NE(message.find("FontUnit"), std::string::npos) << message;
            EXPECT_NE(message.find("17"), std::string::npos) << message;
        }
        // An unchanged caption and a font that is not bold show that no part of the batch took
        // effect.
        EXPECT_EQ(button_->Caption(), "Calculate") << c.what;
        EXPECT_FALSE(widget_->font().bold()) << c.what;
    }
}

// Setting Caption through the accessor must update both the stored property and the accessible
// name.
TEST_F(CustomButtonTest, CaptionAccessorsAndAccessibleName) {
    button_->Caption("About Me");
    EXPECT_EQ(button_->Caption(), "About Me");
    ASSERT_NE(button_->Property("Caption"), nullptr);
    EXPECT_EQ(*button_->Property("Caption"), PropertyValue(std::string("About Me")));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget_);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("About Me"));
}

// field_ takes the focus first. Either way a click raises Pressed exactly once, and only with
// AcceptFocus true may the button keep the focus.
TEST_F(CustomButtonTest, ClickRaisesPressedOnceAndFocusFollowsAcceptFocus) {
    ShowActive();
    for (const bool acceptFocus : {false, true}) {
        SCOPED_TRACE(acceptFocus ? "AcceptFocus true" : "AcceptFocus false");
        recorder_.pressed.clear();
        button_->_SetProperties(SettingsBatch().Boolean("AcceptFocus", acceptFocus));
        field_->setFocus();
        ASSERT_TRUE(field_->hasFocus());
        // (50,15) is the middle of the 100 by 30 widget.
        QTest::mouseClick(widget_, Qt::LeftButton, {}, QPoint(50, 15));
        ASSERT_EQ(recorder_.pressed.size(), 1u);
        EXPECT_EQ(recorder_.pressed[0], button_.get());
        EXPECT_EQ(QApplication::focusWidget(),
                  acceptFocus ? static_cast<QWidget*>(widget_) : field_);
    }
}

// A press inside followed by a release at x 150, past the widget's 100-point width, must not
// count.
TEST_F(CustomButtonTest, NoPressWhenReleasedOutsideOrDisabled) {
    ShowActive();
    QTest::mousePress(widget_, Qt::LeftButton, {}, QPoint(50, 15));
    QTest::mouseMove(widget_, QPoint(150, 15));
    QTest::mouseRelease(widget_, Qt::LeftButton, {}, QPoint(150, 15));
    EXPECT_TRUE(recorder_.pressed.empty());

    // A disabled button ignores a click inside it.
    button_->Enabled(false);
    QTest::mouseClick(widget_, Qt::LeftButton, {}, QPoint(50, 15));
    EXPECT_TRUE(recorder_.pressed.empty());
}

TEST_F(CustomButtonTest, SpacePressesOnlyAButtonThatHasTheFocus) {
    ShowActive();
    // While AcceptFocus is false the button cannot hold focus, so Space can reach it only after
    // AcceptFocus is set.
    EXPECT_EQ(widget_->focusPolicy(), Qt::NoFocus);
    button_->_SetProperties(SettingsBatch().Boolean("AcceptFocus", true));
    widget_->setFocus();
    ASSERT_TRUE(widget_->hasFocus());
    QTest::keyClick(widget_, Qt::Key_Space);
    EXPECT_EQ(recorder_.pressed.size(), 1u);
}

TEST_F(CustomButtonTest, FillColourFollowsTheButtonsState) {
    ShowActive();
    struct Case {
        const char* state;
        std::function<void()> enter;
        std::function<void()> leave;
        Color expected;
    };
    const auto hover = [this] {
        QEnterEvent enter(QPointF(50, 15), QPointF(50, 15), QPointF(60, 25));
        QApplication::sendEvent(widget_, &enter);
    };
    const auto unhover = [this] {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget_, &leave);
    };
    // Returns a setter for HasHoverColor, so a case can switch it off and back on.
    const auto hoverFlag = [this](bool on) {
        return
            [this, on] { button_->_SetProperties(SettingsBatch().Boolean("HasHoverColor", on)); };
    };
    // Each case sets a state, grabs the image, then undoes the state, so the next case starts from
    // normal.
    const Case cases[] = {
        {"normal", [] {}, [] {}, kBlue},
        {"pressed", [this] { QTest::mousePress(widget_, Qt::LeftButton, {}, QPoint(50, 15)); },
         [this] { QTest::mouseRelease(widget_, Qt::LeftButton, {}, QPoint(50, 15)); }, kDown},
        {"hovered", hover, unhover, kHover},
        {"hovered without hover colour",
         [=] {
             // HasHoverColor is turned off before hovering, so the fill must stay kBlue; leaving
             // undoes both steps in reverse order.
             hoverFlag(false)();
             hover();
         },
         [=] {
             unhover();
             hoverFlag(true)();
         },
         kBlue},
        {"disabled", [this] { button_->Enabled(false); }, [this] { button_->Enabled(true); },
         kDisabled},
    };
    for (const auto& c : cases) {
        c.enter();
        const QImage image = Grab();
        c.leave();
        // Left and right of the caption, and above it.
        for (const QPoint p : {QPoint(6, 15), QPoint(94, 15), QPoint(50, 4)})
            EXPECT_TRUE(SameColor(image.pixelColor(p), c.expected))
                << c.state << " at " << p.x() << "," << p.y() << ": "
                << image.pixelColor(p).name().toStdString();
    }
}

TEST_F(CustomButtonTest, DarkColoursOnlyWithASeparateDarkStyleOnADarkDesktop) {
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    // Only the Window colour of the application palette is darkened, and that alone must make the
    // desktop count as dark.
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    struct Case {
        bool darkDesktop;
        bool separateStyle;
        Color expected;
    };
    const Case cases[] = {
        {false, false, kBlue}, {false, true, kBlue}, {true, false, kBlue}, {true, true, kDarkBlue}};
    for (const auto& c : cases) {
        QApplication::setPalette(c.darkDesktop ? dark : light);
        button_->_SetProperties(SettingsBatch().Boolean("SeparateDarkModeStyle", c.separateStyle));
        EXPECT_TRUE(SameColor(Grab().pixelColor(6, 15), c.expected))
            << "dark desktop " << c.darkDesktop << ", separate style " << c.separateStyle;
    }
    // Restores the light palette for the tests that follow.
    QApplication::setPalette(light);
}

TEST_F(CustomButtonTest, RoundedCornersBorderAndCaption) {
    const QImage image = Grab();
    // A grab paints the window background first; the rounded corners leave it showing.
    const QColor background = widget_->palette().color(QPalette::Window);
    // The four corner pixels lie outside the fill that ArcSize 8 rounds off.
    for (const QPoint corner : {QPoint(0, 0), QPoint(99, 0), QPoint(0, 29), QPoint(99, 29)})
        EXPECT_EQ(image.pixelColor(corner), background) << corner.x() << "," << corner.y();
    // The midpoints of the top and left edges must show the black border.
    EXPECT_TRUE(SameColor(image.pixelColor(50, 0), kBlack));
    EXPECT_TRUE(SameColor(image.pixelColor(0, 15), kBlack));

    // Counts near-white pixels inside the border, with tolerance 40 for anti-aliased text; the
    // white "Calculate" caption gives many.
    const auto captionPixels = [](const QImage& picture) {
        int count = 0;
        for (int y = 4; y < 26; ++y)
            for (int x = 4; x < 96; ++x)
                count += SameColor(picture.pixelColor(x, y), kWhite, 40) ? 1 : 0;
        return count;
    };
    EXPECT_GT(captionPixels(image), 30);

    // Without a caption no near-white pixel may remain, and without a border the top edge shows
    // the fill colour.
    button_->_SetProperties(SettingsBatch().Text("Caption", "").Boolean("HasBorder", false));
    const QImage plain = Grab();
    EXPECT_EQ(captionPixels(plain), 0);
    EXPECT_TRUE(SameColor(plain.pixelColor(50, 0), kBlue));
}

TEST_F(CustomButtonTest, EdgesStaySharpAtEveryPixelRatio) {
    for (const int ratio : {1, 2}) {
        SCOPED_TRACE("ratio " + std::to_string(ratio));
        // At ratio 2 each point is 2 by 2 pixels, so the border covers pixels 0 and 1 and the fill
        // starts at pixel 2.
        QImage image(100 * ratio, 30 * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        // A transparent start means any pixel left unpainted fails the colour checks.
        image.fill(Qt::transparent);
        widget_->render(&image);
        // The 1-point border covers whole pixels and the fill starts right after it, with
        // no blended pixel between them, on the left edge and on the top edge.
        const int middleRow = 15 * ratio, column = 30 * ratio;
        for (int i = 0; i < ratio; ++i) {
            EXPECT_TRUE(SameColor(image.pixelColor(i, middleRow), kBlack)) << "left " << i;
            EXPECT_TRUE(SameColor(image.pixelColor(column, i), kBlack)) << "top " << i;
        }
        EXPECT_TRUE(SameColor(image.pixelColor(ratio, middleRow), kBlue));
        EXPECT_TRUE(SameColor(image.pixelColor(column, ratio), kBlue));
    }
}

} // namespace
