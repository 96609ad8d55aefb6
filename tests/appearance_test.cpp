// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// The windows in the appearances people choose on their desktops, measured from their pixels.
// Each run has one appearance, set by its environment: a dark GTK theme through Qt's GTK
// platform theme, the Adwaita-Dark style, a qt6ct colour scheme, or a light style at a scale
// from 100 to 200 % (tests/gui_tests.cmake registers the program once for each). The DarkRoute
// checks run where the appearance is meant to be dark; the EveryAppearance checks everywhere;
// the FreshKdeProfile checks in a Plasma session with no colour scheme written.
// With PELMORA_SCREENSHOTS naming a directory, the windows measured are saved there as PNGs.
#include "calculator/win_main.h"
#include "info/win_about.h"
#include "info/win_license.h"
#include "platform/custom_buttons/desktop_custom_button.h"
#include "platform/qt/base/appearance.h"
#include "platform/qt/base/kde_colours.h"
#include "platform/qt/builtin/controls.h"
#include "tests/gui_test_support.h"
#include "tests/info_window_support.h"
#include "tests/pixel_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string ShortName(const DesktopWindow& window) {
    const std::string& name = window.RegisteredName();
    return name.substr(0, name.find('.'));
}

void SaveForLooking(const QImage& picture, const std::string& name) {
    const QString directory = qEnvironmentVariable("PELMORA_SCREENSHOTS");
    if (directory.isEmpty()) return;
    QDir().mkpath(directory);
    picture.save(QDir(directory).filePath(QString::fromStdString(name) + ".png"));
}

// The window made the active one, as the one being read is (styles draw an inactive window's
// texts fainter), and its picture, saved to be looked at.
QImage ActiveWindowPicture(const DesktopWindow& window) {
    QWidget* widget = NativeWidget(window);
    widget->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(widget)) << ShortName(window);
    ProcessEvents();
    const QImage picture = widget->grab().toImage();
    SaveForLooking(picture, ShortName(window));
    return picture;
}

// Where the control lies in its window's picture, in the picture's device pixels.
QRect DeviceRect(const DesktopControl& control, const DesktopWindow& window, qreal ratio) {
    QWidget* widget = NativeWidget(control);
    const QPointF origin = widget->mapTo(NativeWidget(window), QPoint(0, 0));
    return QRectF(origin * ratio, QSizeF(widget->size()) * ratio).toAlignedRect();
}

int DevicePixels(qreal points, qreal ratio) { return static_cast<int>(std::ceil(points * ratio)); }

bool IsButton(const DesktopControl& control) {
    return dynamic_cast<const DesktopPushButtonControl*>(&control) ||
           dynamic_cast<const DesktopCustomButton*>(&control);
}

// Takes a control's text or caption away for as long as it lives, to show what lies behind.
class TextTakenAway {
  public:
    explicit TextTakenAway(DesktopControl& control) : control_(control), text_(Get()) { Set(""); }
    ~TextTakenAway() { Set(text_); }
    TextTakenAway(const TextTakenAway&) = delete;
    TextTakenAway& operator=(const TextTakenAway&) = delete;
    // Whether the control shows a text at all (a picture shows none).
    static bool HasText(const DesktopControl& control) {
        return dynamic_cast<const DesktopTextControl*>(&control) || IsButton(control);
    }

  private:
    std::string Get() const {
        if (auto* text = dynamic_cast<DesktopTextControl*>(&control_)) return text->Text();
        if (auto* push = dynamic_cast<DesktopPushButtonControl*>(&control_)) return push->Caption();
        return dynamic_cast<DesktopCustomButton&>(control_).Caption();
    }
    void Set(std::string_view value) {
        if (auto* text = dynamic_cast<DesktopTextControl*>(&control_))
            text->Text(value);
        else if (auto* push = dynamic_cast<DesktopPushButtonControl*>(&control_))
            push->Caption(value);
        else
            dynamic_cast<DesktopCustomButton&>(control_).Caption(value);
    }
    DesktopControl& control_;
    const std::string text_;
};

// The control's text against what is drawn behind it, both in the window's picture.
double ContrastInWindow(DesktopControl& control, const DesktopWindow& window) {
    const QImage with = NativeWidget(window)->grab().toImage();
    const QRect area = DeviceRect(control, window, with.devicePixelRatio());
    TextTakenAway away(control);
    return InkContrast(with.copy(area), NativeWidget(window)->grab().toImage().copy(area));
}

// White captions on the blue of "Calculate" and "Copy" (#0080FF) have 3.8:1, short of the
// 4.5:1 that text of their size asks for. Those colours are the program's own, the same in the
// light look and in every dark one, so no appearance can mend them; they are held to what the
// colours give, so that none makes them worse. Every other text is held to 4.5:1.
double LeastContrastAllowed(const DesktopControl& control) {
    if (control.Name() == "btnCalculate" || control.Name() == "btnCopyToClipboard")
        return Contrast(QColor(0xFF, 0xFF, 0xFF), QColor(0x00, 0x80, 0xFF)) - 0.005;
    return 4.5;
}

// How far the button's caption keeps from its border and focus ring, in device pixels.
int CaptionClearanceOf(DesktopControl& button) {
    QWidget* widget = NativeWidget(button);
    const QImage with = widget->grab().toImage();
    TextTakenAway away(button);
    return CaptionClearance(with, widget->grab().toImage());
}

// Whether every pixel of the line from `start`, `length` pixels along `step`, stands out from
// the colours on both sides of a frame: a whole line of the frame.
bool IsFrameLine(const QImage& picture, QPoint start, QPoint step, int length,
                 const std::pair<QColor, QColor>& sides) {
    constexpr double kVisible = 1.25; // a half-tone of the line, where it is lost, stays below
    for (int i = 0; i < length; ++i) {
        const QColor pixel = picture.pixelColor(start + i * step);
        if (Contrast(pixel, sides.first) < kVisible || Contrast(pixel, sides.second) < kVisible)
            return false;
    }
    return true;
}

struct Side {
    const char* name;
    QPoint start;  // the side's first pixel, past the rounded corner
    QPoint along;  // one pixel along the side
    QPoint inward; // one pixel into the area
    int length;
};

// The four sides of an area's frame, each without its corners, which styles round.
std::vector<Side> FrameSides(const QRect& area, int corner) {
    const int width = area.width() - 2 * corner, height = area.height() - 2 * corner;
    return {{"top", {area.left() + corner, area.top()}, {1, 0}, {0, 1}, width},
            {"bottom", {area.left() + corner, area.bottom()}, {1, 0}, {0, -1}, width},
            {"left", {area.left(), area.top() + corner}, {0, 1}, {1, 0}, height},
            {"right", {area.right(), area.top() + corner}, {0, 1}, {-1, 0}, height}};
}

} // namespace

// ---- the dark appearances

class DarkRoute : public ::testing::Test {
  protected:
    // A route that silently left the light look on would let every check here pass for
    // nothing, so each stops at once without a dark palette.
    void SetUp() override {
        ASSERT_TRUE(IsDarkAppearance())
            << "the appearance is light: window colour "
            << QApplication::palette().color(QPalette::Window).name().toStdString();
    }
};

TEST_F(DarkRoute, TheProgramSeesTheRoutesDarkPalette) {
    const QPalette palette = QApplication::palette();
    for (const auto& [back, front] : {std::pair{QPalette::Window, QPalette::WindowText},
                                      std::pair{QPalette::Base, QPalette::Text},
                                      std::pair{QPalette::Button, QPalette::ButtonText}}) {
        SCOPED_TRACE(palette.color(back).name().toStdString() + " under " +
                     palette.color(front).name().toStdString());
        EXPECT_LT(palette.color(back).lightness(), 128);
        EXPECT_GT(palette.color(front).lightness(), 128);
    }
    // A style asked for by name is the one drawing, not a fallback.
    const QString style = qEnvironmentVariable("QT_STYLE_OVERRIDE");
    if (!style.isEmpty()) {
        EXPECT_EQ(QApplication::style()->name().toLower().toStdString(),
                  style.toLower().toStdString());
    }
}

// Each window's contrasts are written out, text by text, to be read in the test's log.
TEST_F(DarkRoute, EveryTextOfEveryWindowCanBeRead) {
    for (DesktopWindow* window : ProgramWindows()) {
        ActiveWindowPicture(*window);
        std::string measured;
        for (DesktopControl* control : window->Controls()) {
            if (!TextTakenAway::HasText(*control)) continue;
            SCOPED_TRACE(ShortName(*window) + " " + control->Name());
            const double contrast = ContrastInWindow(*control, *window);
            EXPECT_GE(contrast, LeastContrastAllowed(*control));
            measured +=
                " " + control->Name() + " " + QString::number(contrast, 'f', 2).toStdString();
        }
        std::printf("contrast in %s:%s\n", ShortName(*window).c_str(), measured.c_str());
    }
}

// About and the licence look in a dark appearance as they do in light: their window and their
// buttons light, drawn as the light appearance draws them (the title bar and message boxes
// follow the desktop).
TEST_F(DarkRoute, InformationWindowsShowTheLightAppearance) {
    ProgramWindows();
    for (DesktopWindow* window :
         {static_cast<DesktopWindow*>(winAbout()), static_cast<DesktopWindow*>(winLicense())}) {
        SCOPED_TRACE(ShortName(*window));
        const QImage picture = ActiveWindowPicture(*window);
        EXPECT_GE(DominantColour(picture).lightness(), 200);
        for (DesktopControl* control : window->Controls()) {
            if (!dynamic_cast<DesktopButton*>(control)) continue; // the platform's own buttons
            TextTakenAway away(*control);
            const QColor face = DominantColour(NativeWidget(*control)->grab().toImage());
            EXPECT_GE(face.lightness(), 200) << control->Name() << " " << face.name().toStdString();
        }
    }
}

// ---- every appearance, dark or light, at every scale

namespace {

// The colour of the window's own background where no control covers it, from its picture: the
// first such point from the bottom-left corner.
QColor BackgroundOf(const DesktopWindow& window) {
    QWidget* widget = NativeWidget(window);
    const QImage picture = ActiveWindowPicture(window);
    for (int y = widget->height() - 3; y > 0; y -= 4)
        for (int x = 2; x < widget->width(); x += 4)
            if (!widget->childAt(x, y))
                return picture.pixelColor((QPointF(x, y) * picture.devicePixelRatio()).toPoint());
    ADD_FAILURE() << ShortName(window) << " shows no background";
    return {};
}

int LargestChannelStep(const QColor& a, const QColor& b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

} // namespace

// About and the licence show the platform's window colour, the main window its own #F0F0F0;
// next to each other they look alike in every appearance, and in a Plasma session whose user
// has not chosen a colour scheme yet (where Qt alone would have them #D6D2D0).
TEST(EveryAppearance, InformationWindowsShareTheMainWindowsColour) {
    ProgramWindows();
    const QColor main = BackgroundOf(*winMain());
    for (DesktopWindow* window :
         {static_cast<DesktopWindow*>(winAbout()), static_cast<DesktopWindow*>(winLicense())}) {
        const QColor own = BackgroundOf(*window);
        EXPECT_LE(LargestChannelStep(own, main), 10)
            << ShortName(*window) << " " << own.name().toStdString() << " beside the main window's "
            << main.name().toStdString();
    }
}

// No caption reaches its button's border or focus ring: at least one pixel of the face lies
// between them all round, in the smaller font where the style leaves too little room.
TEST(EveryAppearance, EveryCaptionLiesWhollyInsideItsButton) {
    for (DesktopWindow* window : ProgramWindows()) {
        ActiveWindowPicture(*window);
        for (DesktopControl* control : window->Controls()) {
            if (!IsButton(*control)) continue;
            SCOPED_TRACE(ShortName(*window) + " " + control->Name());
            EXPECT_GE(CaptionClearanceOf(*control), 1);
        }
    }
}

// The licence's "OK" shows its own green, flat, whatever face the style would paint.
TEST(EveryAppearance, LicenceOKFaceIsFlatGreen) {
    class winLicense* license = winLicense();
    license->Show();
    ActiveWindowPicture(*license);
    QWidget* button = NativeWidget(*license->btnOK());
    TextTakenAway away(*license->btnOK());
    const QImage face = button->grab().toImage();
    const int inset = DevicePixels(3, face.devicePixelRatio());
    const QRect inside = face.rect().adjusted(inset, inset, -inset, -inset);
    int otherColour = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            otherColour += face.pixelColor(x, y) != QColor(0x80, 0xFF, 0x80);
    EXPECT_EQ(otherColour, 0) << "of " << inside.width() * inside.height() << " face pixels";
}

// The results area's frame is a whole line on each of its four sides, in the style's place
// for it (a few pixels in at most).
TEST(EveryAppearance, ResultsAreaFrameIsWholeOnEverySide) {
    class winMain* main = winMain();
    ProgramWindows();
    const QImage picture = ActiveWindowPicture(*main);
    const qreal ratio = picture.devicePixelRatio();
    const QRect area = DeviceRect(*main->txtResults(), *main, ratio);
    const std::pair sides{DominantColour(picture), DominantColour(picture.copy(area))};
    for (const Side& side : FrameSides(area, DevicePixels(4, ratio))) {
        bool whole = false;
        for (int depth = 0; depth <= DevicePixels(3, ratio) && !whole; ++depth)
            whole = IsFrameLine(picture, side.start + depth * side.inward, side.along, side.length,
                                sides);
        EXPECT_TRUE(whole) << side.name << " side, frame between "
                           << sides.first.name().toStdString() << " and "
                           << sides.second.name().toStdString();
    }
}

namespace {

// How far the frame along one side stands out from the window: over the lines a few pixels deep
// from the side, the best of each line's least contrast against the window colour.
double SideContrast(const QImage& picture, const Side& side, int depth, const QColor& window) {
    double best = 1;
    for (int d = 0; d <= depth; ++d) {
        double least = 21;
        for (int i = 0; i < side.length; ++i)
            least = std::min(
                least, Contrast(picture.pixelColor(side.start + d * side.inward + i * side.along),
                                window));
        best = std::max(best, least);
    }
    return best;
}

// How much of one side the focus changes: over the same lines, the largest share of a line's
// pixels whose colour moves by a clearly visible step (a grey edge turning blue keeps nearly its
// luminance, so the step is counted per channel).
double ShareChanged(const QImage& before, const QImage& after, const Side& side, int depth) {
    constexpr int kVisibleStep = 40;
    double best = 0;
    for (int d = 0; d <= depth; ++d) {
        int changed = 0;
        for (int i = 0; i < side.length; ++i) {
            const QPoint p = side.start + d * side.inward + i * side.along;
            const QRgb a = before.pixel(p), b = after.pixel(p);
            changed += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                 std::abs(qBlue(a) - qBlue(b))}) >= kVisibleStep;
        }
        best = std::max(best, static_cast<double>(changed) / side.length);
    }
    return best;
}

// The window's picture once it has stopped changing: some styles (Adwaita) fade the focus ring
// in and out over a quarter of a second, which a loaded machine may stretch. The caret is kept
// from blinking for as long.
QImage SettledPicture(const DesktopWindow& window) {
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    QImage last = ActiveWindowPicture(window);
    for (int tries = 0; tries < 50; ++tries) {
        QTest::qWait(200);
        QImage now = ActiveWindowPicture(window);
        if (now == last) break;
        last = std::move(now);
    }
    QApplication::setCursorFlashTime(flashTime);
    return last;
}

} // namespace

// Each field's frame can be seen against the window on all four sides, and the focus changes
// every side of it: someone looking for the field being typed in finds it.
TEST(EveryAppearance, FieldsShowTheirFrameAndTheFocus) {
    class winMain* main = winMain();
    ProgramWindows();
    for (DesktopTextField* field : {main->txtPrice(), main->txtTip(), main->txtTax()}) {
        SCOPED_TRACE(field->Name());
        NativeWidget(*main->txtResults())->setFocus();
        const QImage unfocused = SettledPicture(*main);
        NativeWidget(*field)->setFocus();
        const QImage focused = SettledPicture(*main);
        if (field == main->txtPrice()) SaveForLooking(focused, "winMain-focus-in-price");
        const qreal ratio = unfocused.devicePixelRatio();
        const QRect area = DeviceRect(*field, *main, ratio);
        const QColor window = DominantColour(unfocused);
        const int depth = DevicePixels(2, ratio);
        std::string measured;
        for (const Side& side : FrameSides(area, DevicePixels(4, ratio))) {
            const double contrast = SideContrast(unfocused, side, depth, window);
            const double changed = ShareChanged(unfocused, focused, side, depth);
            EXPECT_GE(contrast, 1.3)
                << side.name << " side against " << window.name().toStdString();
            EXPECT_GE(changed, 0.8) << side.name << " side";
            measured += std::string(" ") + side.name + " " +
                        QString::number(contrast, 'f', 2).toStdString() + "/" +
                        QString::number(changed, 'f', 2).toStdString();
        }
        std::printf("%s frame contrast/share changed by the focus:%s\n", field->Name().c_str(),
                    measured.c_str());
    }
}

// ---- a Plasma session on a fresh profile

// Once a colour scheme has been written (its user opened Plasma's colour settings), the next
// change of the desktop's theme hands the application back to the palette Qt reads from it; and
// should the scheme go, the stand-in comes back.
TEST(FreshKdeProfile, AChosenSchemeTakesOverFromTheStandIn) {
    // The runs of the other appearances run every check of theirs.
    if (!KdeSessionWithoutColourScheme()) GTEST_SKIP() << "not a fresh Plasma profile";
    const QColor standIn = QApplication::style()->standardPalette().color(QPalette::Window);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), standIn);
    const auto themeChanges = [] {
        QEvent change(QEvent::ThemeChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        ProcessEvents();
    };
    const QByteArray profile = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir chosen;
    QFile kdeglobals(QDir(chosen.path()).filePath(QStringLiteral("kdeglobals")));
    ASSERT_TRUE(kdeglobals.open(QIODevice::WriteOnly));
    kdeglobals.write("[Colors:Button]\nBackgroundNormal=252,252,252\n");
    kdeglobals.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(chosen.path()));
    themeChanges();
    // Qt's KDE theme, which Plasma has not told of the change here, keeps what it read at start.
    EXPECT_NE(QApplication::palette().color(QPalette::Window), standIn);
    qputenv("XDG_CONFIG_HOME", profile);
    themeChanges();
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), standIn);
}
