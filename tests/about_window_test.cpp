// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// The About window: its texts, the donation picture fitted to the viewer, hiding and showing
// again, the link and the picture opening their addresses, and the licence window.
#include "app/app.h"
#include "calculator/win_main.h"
#include "info/win_about.h"
#include "info/win_license.h"
#include "tests/info_window_support.h"

#include "platform/qt/services/picture_native.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QObject>
#include <QTest>
#include <QUrl>

#include "tests/address_catcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Registered names under which the runtime keeps the implicit windows; the teardown and the window
// counts look windows up by them.
constexpr const char* kAbout = "winAbout.winAbout";
constexpr const char* kLicense = "winLicense.winLicense";
// Compared whole, query included, against each address the catcher records.
const QUrl kWebSite("https://morvayne.example/");
const QUrl kDonationPage("https://www.paypal.com/donate/?hosted_button_id=MRVYN7PELMORA");

// "About Me" in the main window, as the user presses it; returns the About window it showed.
class winAbout* PressAboutMe() {
    // Goes through the main window's button, so the About window is created or reused just as it
    // would be for a user; the cast gives null if no such window exists or it is of another class.
    Click(*winMain()->btnAbout());
    return dynamic_cast<class winAbout*>(_GetImplicitDesktopWindow(kAbout));
}

QColor PixelAt(const Picture& picture, int x, int y) {
    // The image may carry a pixel ratio above 1, so point coordinates are scaled to pixels and
    // truncated: at ratio 2, point (15, 52) reads pixel (30, 104).
    const QImage& image = picture.Native().image;
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
}

// A picture in four coloured quarters: red, green on top; blue, yellow below.
std::shared_ptr<Picture> Quarters(int width, int height) {
    auto picture = std::make_shared<Picture>(width, height);
    QImage& image = picture->Native().image;
    // Sizes are read back from the image, not from the arguments, because its pixel size follows
    // its pixel ratio.
    const int w = image.width(), h = image.height();
    // Every pixel is painted, split at half width and half height: in a 95 x 210 image at ratio 1,
    // columns 0 to 46 and rows 0 to 104 are red.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, y,
                                y < h / 2 ? (x < w / 2 ? Qt::red : Qt::green)
                                          : (x < w / 2 ? Qt::blue : Qt::yellow));
    return picture;
}

class AboutWindowTest : public ::testing::Test {
  protected:
    // Runs after each test, passed or failed: licence windows are closed, but About is only
    // hidden, so the next test's press reuses that same window.
    void TearDown() override {
        CloseWindowsOf(kLicense);
        if (DesktopWindow* about = _GetImplicitDesktopWindow(kAbout)) about->Visible(false);
    }
};

TEST_F(AboutWindowTest, AboutMeShowsTheWindowWithItsTexts) {
    class winAbout* about = PressAboutMe();
    ASSERT_NE(about, nullptr);
    // The window the press showed is the object the implicit accessor returns.
    EXPECT_EQ(about, ::winAbout());
    EXPECT_TRUE(about->Visible());

    QWidget* native = NativeWidget(*about);
    EXPECT_EQ(native->windowTitle(), "About");
    EXPECT_EQ(native->size(), QSize(234, 398));
    // Equal minimum and maximum sizes are how a fixed-size window shows through Qt.
    EXPECT_EQ(native->minimumSize(), native->maximumSize()); // not resizeable
    EXPECT_FALSE(native->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(about->HasBackgroundColor());

    EXPECT_EQ(about->lblProgramName()->Text(), "Pelmora");
    EXPECT_EQ(about->lblVersionNumber()->Text(), "1.1.0");
    EXPECT_EQ(SplitLines(about->lblCopywrite()->Text(), EndOfLine()),
              (std::vector<std::string>{"Written by: Morvayne",
                                        "Copyright \xC2\xA9 December 2026", // U+00A9
                                        "All rights reserved."}));
    EXPECT_EQ(about->lblLink()->Text(), "morvayne.example");
    // Blue text with an underline gives the label the usual look of a hyperlink.
    EXPECT_EQ(about->lblLink()->TextColor(), ColorGroup(Color(0x0000FF)));
    EXPECT_TRUE(NativeWidget(*about->lblLink())->font().underline());
    EXPECT_EQ(about->Button1()->Caption(), "OK");
    EXPECT_EQ(about->btnLicense()->Caption(), "License Agreement");
}

TEST_F(AboutWindowTest, BuiltHiddenUntilShown) {
    // Built directly, apart from the implicit window, to see the state before any showing; closing
    // and processing events finishes the close before the test ends.
    auto* fresh = new class winAbout();
    EXPECT_FALSE(fresh->Visible());
    EXPECT_FALSE(fresh->IsClosed());
    EXPECT_EQ(fresh->lblProgramName()->Text(), "Pelmora"); // filled before it is first shown
    fresh->Close();
    ProcessEvents();
}

// The numbers are written as plain digits, each on its own: 10 stays two digits, 0 one.
TEST_F(AboutWindowTest, VersionIsJoinedFromTheThreeNumbers) {
    // The lambda captures the running version data by value now, so restore() puts it back after
    // the loop has overwritten it.
    class App* app = App();
    const auto restore = [app, major = app->MajorVersion(), minor = app->MinorVersion(),
                          bug = app->BugVersion(), nonRelease = app->NonReleaseVersion(),
                          stage = app->StageCode(), longVersion = app->LongVersion(),
                          shortVersion = app->ShortVersion(), package = app->PackageInfo()] {
        app->_x_SetVersionData(major, minor, bug, nonRelease, stage, longVersion, shortVersion,
                               package);
    };
    // Each number is printed in plain decimal without padding or grouping, so 345 and 6789 appear
    // exactly as given.
    const struct {
        std::int64_t major, minor, bug;
        const char* shown;
    } cases[] = {{1, 1, 0, "1.1.0"},
                 {1, 10, 0, "1.10.0"},
                 {2, 0, 7, "2.0.7"},
                 {0, 0, 0, "0.0.0"},
                 {12, 345, 6789, "12.345.6789"}};
    for (const auto& c : cases) {
        // The short version text plays no part.
        app->_x_SetVersionData(c.major, c.minor, c.bug, 0, 3, "", "9.9.9.9", "");
        // A new window for each case, because the version label is filled when the window is
        // built.
        auto* fresh = new class winAbout();
        EXPECT_EQ(fresh->lblVersionNumber()->Text(), c.shown);
        fresh->Close();
        ProcessEvents();
    }
    restore();
}

TEST_F(AboutWindowTest, AboutMeAgainShowsTheSameWindowAsTheUserLeftIt) {
    class winAbout* about = PressAboutMe();
    ASSERT_NE(about, nullptr);
    // A marker: if the next press rebuilt the window, this text would be gone.
    about->lblProgramName()->Text("changed since");
    // Kept to show that opening again does not fit a new copy of the picture.
    const std::shared_ptr<Picture> picture = about->imgDonate()->Image();

    // Pressed while the window is shown, then again after "OK" hid it.
    EXPECT_EQ(PressAboutMe(), about);
    Click(*about->Button1());
    ASSERT_FALSE(about->Visible());
    EXPECT_EQ(PressAboutMe(), about);

    EXPECT_TRUE(about->Visible());
    EXPECT_EQ(OpenWindowsOf(kAbout).size(), 1u);
    EXPECT_EQ(about->lblProgramName()->Text(), "changed since"); // not rebuilt
    EXPECT_EQ(about->imgDonate()->Image(), picture);             // not fitted again
    // Puts the label back for the tests that follow, which share this window.
    about->lblProgramName()->Text("Pelmora");
}

TEST_F(AboutWindowTest, OKHidesTheWindowWithoutClosingIt) {
    class winAbout* about = PressAboutMe();
    ASSERT_NE(about, nullptr);
    Click(*about->Button1());
    EXPECT_FALSE(about->Visible());
    EXPECT_FALSE(about->IsClosed());
    // Hidden but not closed, the window stays registered and the lookup still finds it.
    EXPECT_EQ(_GetImplicitDesktopWindow(kAbout), about);
    EXPECT_EQ(::winAbout(), about);
    EXPECT_FALSE(about->Visible()) << "asking for the window does not show it";
}

TEST_F(AboutWindowTest, ReturnKeyPressesOK) {
    class winAbout* about = PressAboutMe();
    ASSERT_NE(about, nullptr);
    // Return reaches "OK" as the window's default button, not "License Agreement".
    QTest::keyClick(NativeWidget(*about), Qt::Key_Return);
    ProcessEvents();
    EXPECT_FALSE(about->Visible());
    EXPECT_TRUE(OpenWindowsOf(kLicense).empty()) << "Return is not \"License Agreement\"";
}

TEST_F(AboutWindowTest, DonationPictureIsShownFittedAndTheCachedOneStaysWhole) {
    // Loaded from the application's resources and cached; the later calls must hand back this same
    // pointer.
    const std::shared_ptr<Picture> cached = DonatePayPal();
    ASSERT_NE(cached, nullptr) << "the application's resources carry DonatePayPal";
    EXPECT_EQ(cached->Width(), 380);
    EXPECT_EQ(cached->Height(), 210);

    class winAbout* about = PressAboutMe();
    ASSERT_NE(about, nullptr);
    const std::shared_ptr<Picture> shown = about->imgDonate()->Image();
    ASSERT_NE(shown, nullptr);
    // The viewer holds a redrawn copy, so the cached picture keeps its own 380 x 210.
    EXPECT_NE(shown, cached);
    EXPECT_EQ(shown->Width(), 190);
    EXPECT_EQ(shown->Height(), 105);

    EXPECT_EQ(DonatePayPal(), cached) << "loaded once per run";
    EXPECT_EQ(cached->Width(), 380);
    EXPECT_EQ(cached->Height(), 210);
    // The drawing itself, not a blank: gold inside the button, clear outside its corners.
    const QColor gold = PixelAt(*shown, 15, 52);
    EXPECT_EQ(gold.alpha(), 255);
    EXPECT_GT(gold.red(), 200);
    EXPECT_LT(gold.blue(), 120);
    EXPECT_EQ(PixelAt(*shown, 0, 0).alpha(), 0);
}

// Whatever its size, the picture is stretched to the viewer's 190 x 105, each axis on its own.
TEST_F(AboutWindowTest, OpeningFitsThePictureToTheViewer) {
    // Wider, exact, narrower and taller, and the resource's own size: each axis is scaled on its
    // own, so the aspect ratio is not kept.
    const QSize sources[] = {{400, 100}, {190, 105}, {95, 210}, {380, 210}};
    for (const QSize& source : sources) {
        SCOPED_TRACE(std::to_string(source.width()) + " x " + std::to_string(source.height()));
        auto* fresh = new class winAbout();
        const auto picture = Quarters(source.width(), source.height());
        fresh->imgDonate()->Image(picture);
        // Called directly, without showing the window, so that only the fitting step runs.
        fresh->Event_Opening();

        const std::shared_ptr<Picture> fitted = fresh->imgDonate()->Image();
        ASSERT_NE(fitted, nullptr);
        EXPECT_NE(fitted, picture) << "the source is redrawn, not shown as it is";
        EXPECT_EQ(fitted->Width(), 190);
        EXPECT_EQ(fitted->Height(), 105);
        EXPECT_EQ(picture->Width(), source.width()) << "the source stays as it was";
        // Each quarter of the source fills the same quarter of the viewer.
        EXPECT_EQ(PixelAt(*fitted, 10, 10), QColor(Qt::red));
        EXPECT_EQ(PixelAt(*fitted, 180, 10), QColor(Qt::green));
        EXPECT_EQ(PixelAt(*fitted, 10, 95), QColor(Qt::blue));
        EXPECT_EQ(PixelAt(*fitted, 180, 95), QColor(Qt::yellow));
        EXPECT_EQ(PixelAt(*fitted, 0, 0), QColor(Qt::red)) << "no margin left";
        EXPECT_EQ(PixelAt(*fitted, 189, 104), QColor(Qt::yellow)) << "no margin left";
        fresh->Close();
        ProcessEvents();
    }
}

TEST_F(AboutWindowTest, OpeningWithAnEmptyViewerLeavesItEmpty) {
    auto* fresh = new class winAbout();
    // Opening with no picture must leave the viewer empty rather than fail.
    fresh->imgDonate()->Image(nullptr);
    fresh->Event_Opening();
    EXPECT_EQ(fresh->imgDonate()->Image(), nullptr);
    fresh->Close();
    ProcessEvents();
}

TEST_F(AboutWindowTest, EveryPressOnTheLinkOrThePictureOpensItsAddress) {
    // Takes every https address that QDesktopServices would pass to the browser, through its Open
    // slot, and records it in order.
    AddressCatcher browser;
    QDesktopServices::setUrlHandler("https", &browser, "Open");
    class winAbout* about = PressAboutMe();
    ASSERT_NE(about, nullptr);

    // Two presses on the same control give two openings; none is merged or dropped.
    Click(*about->lblLink());
    Click(*about->lblLink());
    Click(*about->imgDonate());
    Click(*about->imgDonate());
    // The handlers leave the press unclaimed.
    EXPECT_FALSE(about->lblLink_MouseDown(about->lblLink(), 5, 5));
    EXPECT_FALSE(about->imgDonate_MouseDown(about->imgDonate(), 5, 5));
    // Removed before the checks, so that no later test sends addresses to this catcher.
    QDesktopServices::unsetUrlHandler("https");

    EXPECT_EQ(browser.opened, (std::vector<QUrl>{kWebSite, kWebSite, kDonationPage, kDonationPage,
                                                 kWebSite, kDonationPage}));
    const QUrl donation = browser.opened.at(2);
    EXPECT_EQ(donation.host(), "www.paypal.com");
    EXPECT_EQ(donation.path(), "/donate/");
    // Opening an address leaves the About window shown.
    EXPECT_TRUE(about->Visible());
}

namespace {

// What a window system delivers for a run of quick presses: the second press of each pair
// comes as a double-click event.
void PressQuickly(const DesktopControl& control, int presses) {
    QWidget* widget = NativeWidget(control);
    // The middle of the widget, with the matching screen position, so the events carry coherent
    // coordinates.
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(at);
    for (int i = 0; i < presses; ++i) {
        // Odd-numbered presses arrive as double-clicks: three presses give press, double-click,
        // press, each followed by a release.
        const QEvent::Type press =
            i % 2 == 1 ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress;
        QMouseEvent down(press, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers synchronously, so no click-interval timing is involved.
        QApplication::sendEvent(widget, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(widget, &up);
    }
}

} // namespace

TEST_F(AboutWindowTest, DoubleAndTripleClicksOpenTheAddressOncePerPress) {
    class winAbout* about = PressAboutMe();
    ASSERT_NE(about, nullptr);
    struct Case {
        DesktopControl* control;
        int presses;
        QUrl address;
    };
    const Case cases[] = {
        {about->lblLink(), 1, kWebSite},        {about->lblLink(), 2, kWebSite},
        {about->lblLink(), 3, kWebSite},        {about->imgDonate(), 1, kDonationPage},
        {about->imgDonate(), 2, kDonationPage}, {about->imgDonate(), 3, kDonationPage},
    };
    for (const Case& c : cases) {
        AddressCatcher browser;
        QDesktopServices::setUrlHandler("https", &browser, "Open");
        PressQuickly(*c.control, c.presses);
        QDesktopServices::unsetUrlHandler("https");
        // One opening per press: a double-click event counts as a press and is neither ignored nor
        // counted twice.
        EXPECT_EQ(browser.opened, std::vector<QUrl>(static_cast<std::size_t>(c.presses), c.address))
            << c.control->Name() << ", " << c.presses << " presses";
    }
}

// The link and the picture are reached with Tab, show that they have the focus, and Space or
// Return opens their address; Return elsewhere still presses "OK".
TEST_F(AboutWindowTest, TabReachesTheLinkAndThePictureAndKeysOpenThem) {
    class winAbout* about = PressAboutMe();
    ASSERT_NE(about, nullptr);
    // The focus checks below need the window to be active, otherwise the focus widget does not
    // change.
    ASSERT_TRUE(MakeActiveWindow(NativeWidget(*about)));
    QWidget* ok = NativeWidget(*about->Button1());
    QWidget* link = NativeWidget(*about->lblLink());
    QWidget* picture = NativeWidget(*about->imgDonate());
    QWidget* license = NativeWidget(*about->btnLicense());
    ASSERT_EQ(QApplication::focusWidget(), ok) << "OK has the focus first";
    // Four Tabs from OK: the link, the picture, the licence button, then back around to OK.
    QWidget* expected[] = {link, picture, license, ok};
    for (QWidget* next : expected) {
        // Each Tab goes to whichever widget holds the focus at that moment, following the tab
        // chain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }

    // The focus mark is drawn in the palette's active Highlight colour and is found by an exact
    // colour match.
    const QColor mark = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    // The link's frame lies around its text, partly outside the label.
    const auto marked = [&](QWidget* widget) {
        const QImage around =
            widget->parentWidget()->grab(widget->geometry().adjusted(-6, -6, 6, 6)).toImage();
        for (int y = 0; y < around.height(); ++y)
            for (int x = 0; x < around.width(); ++x)
                if (around.pixelColor(x, y) == mark) return true;
        return false;
    };
    for (QWidget* widget : {link, picture}) {
        SCOPED_TRACE(widget->objectName().toStdString());
        // Each control is checked before it takes the focus; focusing the picture takes the focus,
        // and its mark, away from the link.
        EXPECT_FALSE(marked(widget)) << "no mark without the focus";
        widget->setFocus();
        EXPECT_TRUE(marked(widget)) << "a mark with the focus";
    }

    AddressCatcher browser;
    QDesktopServices::setUrlHandler("https", &browser, "Open");
    QTest::keyClick(link, Qt::Key_Space);
    QTest::keyClick(link, Qt::Key_Return);
    QTest::keyClick(picture, Qt::Key_Space);
    // Keypad Enter is sent with KeypadModifier, as a real keypad key arrives.
    QTest::keyClick(picture, Qt::Key_Enter, Qt::KeypadModifier);
    QDesktopServices::unsetUrlHandler("https");
    EXPECT_EQ(browser.opened,
              (std::vector<QUrl>{kWebSite, kWebSite, kDonationPage, kDonationPage}));
    EXPECT_TRUE(about->Visible()) << "Return on the picture opened it; it did not press OK";
}

// With any desktop font size the link shows its whole text, descenders and underline
// included, in a smaller font where its box is too small; its focus frame keeps clear of the
// letters. Measured from pixels: the link without the focus, then with it.
TEST_F(AboutWindowTest, LinkIsWholeWithItsFocusFrameClearAtAnyDesktopFontSize) {
    const QFont desktop = QApplication::font();
    for (const double points : {9.0, 12.0, 16.0, 24.0}) {
        SCOPED_TRACE(testing::Message() << points << " pt");
        QFont font = desktop;
        // One fixed family across 9 to 24 points, so that only the size changes between rounds.
        font.setFamilies({"DejaVu Sans"});
        font.setPointSizeF(points);
        QApplication::setFont(font);
        // A new window for each size, so that its layout is made with the font just set; it is
        // closed before the pixels are examined.
        auto* about = new class winAbout();
        about->Visible(true);
        ASSERT_TRUE(MakeActiveWindow(NativeWidget(*about)));
        ProcessEvents();
        QWidget* link = NativeWidget(*about->lblLink());
        constexpr int kMargin = 8;
        // In parent coordinates, 8 past each side of the label, so that a frame around it is
        // captured too.
        const QRect area = link->geometry().adjusted(-kMargin, -kMargin, kMargin, kMargin);
        const QImage plain = link->parentWidget()->grab(area).toImage();
        link->setFocus();
        ProcessEvents();
        const QImage framed = link->parentWidget()->grab(area).toImage();
        const QSize linkSize = link->size();
        about->Close();
        ProcessEvents();

        // The label's place in the pictures, and its text: what differs from the background.
        const double ratio = plain.devicePixelRatio();
        // The label's rectangle in image pixels: at ratio 2 it starts at (16, 16) and is twice the
        // label's size.
        const QRect label(QPoint(kMargin, kMargin) * ratio, linkSize * ratio);
        // The top-left pixel lies in the margin outside the label and serves as the background
        // every other pixel is compared with.
        const QColor background = plain.pixelColor(0, 0);
        const auto ink = [&](int x, int y) {
            // valid() guards the neighbour lookups below that fall outside the image.
            return plain.valid(x, y) && plain.pixelColor(x, y) != background;
        };
        // The box around every ink pixel, and the most ink pixels found in any one row; an
        // unbroken underline gives a row nearly as wide as the box.
        QRect inked;
        int widestRow = 0;
        for (int y = 0; y < plain.height(); ++y) {
            int row = 0;
            for (int x = 0; x < plain.width(); ++x) {
                if (!ink(x, y)) continue;
                inked |= QRect(x, y, 1, 1);
                ++row;
            }
            widestRow = std::max(widestRow, row);
        }
        ASSERT_FALSE(inked.isEmpty());
        EXPECT_TRUE(label.contains(inked)) << "the text stays in its label";
        // Strict comparisons: ink on the label's last row or column would mean the text is clipped
        // there.
        EXPECT_LT(inked.bottom(), label.bottom()) << "nothing cut at the bottom";
        EXPECT_LT(inked.right(), label.right()) << "nothing cut at the right";
        // Integer arithmetic: for ink 120 pixels wide, some row needs at least 108 ink pixels.
        EXPECT_GE(widestRow, inked.width() * 9 / 10) << "the underline is whole";
        EXPECT_GE(inked.height(), label.height() / 3) << "the text is still large enough to read";

        // The frame: every pixel the focus changes, none of them touching a letter.
        int framePixels = 0, touching = 0;
        for (int y = 0; y < framed.height(); ++y)
            for (int x = 0; x < framed.width(); ++x) {
                // Frame pixels are those that changed when the link took the focus.
                if (framed.pixelColor(x, y) == plain.pixelColor(x, y)) continue;
                ++framePixels;
                // Each changed pixel's 3 x 3 neighbourhood is searched for ink, so the frame must
                // keep at least one pixel clear of every letter.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (ink(x + dx, y + dy)) ++touching;
            }
        // More changed pixels than the perimeter of the ink box, so a partial mark is not
        // accepted.
        EXPECT_GT(framePixels, 2 * (inked.width() + inked.height())) << "a whole frame shows";
        EXPECT_EQ(touching, 0) << "the frame keeps clear of the text";
    }
    // Puts back the desktop font for the tests that follow.
    QApplication::setFont(desktop);
}

// Escape and the window manager's close request hide the window as "OK" does: the same window
// comes back on the next press of "About Me".
TEST_F(AboutWindowTest, EscapeAndCloseRequestHideItLikeOK) {
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "close request");
        class winAbout* about = PressAboutMe();
        ASSERT_NE(about, nullptr);
        if (escape)
            QTest::keyClick(NativeWidget(*about->Button1()), Qt::Key_Escape);
        else
            NativeWidget(*about)->close();
        ProcessEvents();
        EXPECT_FALSE(about->Visible());
        EXPECT_FALSE(about->IsClosed());
        // The next press returns the same window and shows it again.
        EXPECT_EQ(PressAboutMe(), about);
        EXPECT_TRUE(about->Visible());
    }
}

// Every caption is whole: no letter of it reaches the button's border, whatever the scale.
TEST_F(AboutWindowTest, CaptionsFitTheirButtons) {
    class winAbout* about = PressAboutMe();
    ASSERT_NE(about, nullptr);
    for (DesktopControl* button : {static_cast<DesktopControl*>(about->btnLicense()),
                                   static_cast<DesktopControl*>(about->Button1())}) {
        SCOPED_TRACE(button->Name());
        const QImage shot = NativeWidget(*button)->grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        // Just inside the border, beside the caption's rows: the face, not a letter.
        int letterPixels = 0;
        const int w = shot.width(), h = shot.height();
        // Two points in from each side, converted to pixels; the columns inset, inset + 1 and
        // their mirrors on the right are sampled over the middle half of the rows.
        const int inset = static_cast<int>(2 * ratio);
        for (int y = h / 4; y < h * 3 / 4; ++y)
            for (const int x : {inset, inset + 1, w - inset - 2, w - inset - 1})
                letterPixels += shot.pixelColor(x, y).lightness() < 96;
        EXPECT_EQ(letterPixels, 0);
    }
}

TEST_F(AboutWindowTest, LicenseAgreementTwiceLeavesOneLicenceWindowAsTheUserLeftIt) {
    // Starts with no licence window, so that the counts below are exact.
    CloseWindowsOf(kLicense);
    class winAbout* about = PressAboutMe();
    ASSERT_NE(about, nullptr);

    Click(*about->btnLicense());
    auto opened = OpenWindowsOf(kLicense);
    ASSERT_EQ(opened.size(), 1u);
    auto* license = static_cast<class winLicense*>(opened[0]);
    EXPECT_TRUE(license->Visible());
    license->Visible(false); // sent behind, or hidden: the next press shows it again
    // Text typed while the window is hidden must still be there when it is shown again.
    QTest::keyClicks(NativeWidget(*license->txtLicense()), "notes ");
    const std::string edited = license->txtLicense()->Text();

    // The second press shows the existing window instead of opening another.
    Click(*about->btnLicense());
    opened = OpenWindowsOf(kLicense);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], license);
    EXPECT_TRUE(license->Visible());
    EXPECT_EQ(license->txtLicense()->Text(), edited);
    EXPECT_TRUE(about->Visible()) << "the About window itself does not change";
}

} // namespace
