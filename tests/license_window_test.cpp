// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// The licence window: its text, its look, resizing, closing with "OK", and opening it from the
// main window and from the About window.
#include "calculator/win_main.h"
#include "info/win_about.h"
#include "info/win_license.h"
#include "tests/info_window_support.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>

namespace {

constexpr const char* kLicense = "winLicense.winLicense";

// The licence, line by line, with every emoji spelt out as its UTF-8 bytes.
const std::string kLicenseLines[] = {
    "\xF0\x9F\x93\x84 Donationware License Agreement", // U+1F4C4
    "",
    "Software Title: Pelmora",
    "Author: Morvayne",
    "",
    "Pelmora is donationware: you may use it free of charge.",
    "",
    "\xF0\x9F\x92\xA1 If you find this program useful, please consider a voluntary donation to "
    "support its further development.", // U+1F4A1
    "",
    "\xE2\x9A\x96\xEF\xB8\x8F Terms of Use", // U+2696 U+FE0F
    " - You may install and use this program on any number of personal or non-commercial "
    "systems.",
    " - You may not redistribute, reverse engineer or modify this program.",
    " - Commercial use requires the author's written permission in advance.",
    " - No source code is available.",
    "",
    "\xE2\x9A\xA0\xEF\xB8\x8F Disclaimer", // U+26A0 U+FE0F
    "This program is provided as-is, without warranty or guarantee of any kind. The author "
    "accepts no liability for any damage or loss caused by its use.",
    "",
    "\xF0\x9F\x92\xAC Contact", // U+1F4AC
    "For donations, commercial licensing or inquiries, please visit:",
    "\xF0\x9F\x8C\x90 morvayne.example",                 // U+1F310
    "\xE2\x9C\x89\xEF\xB8\x8F support@morvayne.example", // U+2709 U+FE0F
};

const std::string kVariationSelector16 = "\xEF\xB8\x8F";

std::string FullLicense() {
    std::string text = kLicenseLines[0];
    for (std::size_t i = 1; i < std::size(kLicenseLines); ++i)
        text += EndOfLine() + kLicenseLines[i];
    return text;
}

class LicenseWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { CloseWindowsOf(kLicense); }
    void TearDown() override { CloseWindowsOf(kLicense); }

    // Types at the start of the licence text, as the user would.
    static void TypeInto(DesktopTextArea* area, const char* text) {
        QTest::keyClicks(NativeWidget(*area), text);
    }
};

TEST_F(LicenseWindowTest, TextIsTheLicenceLineByLine) {
    const std::string text = winLicense()->txtLicense()->Text();
    const auto lines = SplitLines(text, EndOfLine());
    ASSERT_EQ(lines.size(), std::size(kLicenseLines)) << text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], kLicenseLines[i]) << "line " << i + 1;

    std::set<std::size_t> blank, withSelector;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) blank.insert(i + 1);
        const auto at = lines[i].find(kVariationSelector16);
        if (at != std::string::npos) {
            withSelector.insert(i + 1);
            EXPECT_EQ(lines[i].find(kVariationSelector16, at + 1), std::string::npos)
                << "line " << i + 1 << " has U+FE0F twice";
        }
    }
    EXPECT_EQ(blank, (std::set<std::size_t>{2, 5, 7, 9, 15, 18}));
    EXPECT_EQ(withSelector, (std::set<std::size_t>{10, 16, 22}));
    EXPECT_FALSE(text.ends_with(EndOfLine())) << "no line end after the last line";
    EXPECT_EQ(text, FullLicense());
}

// The text is plain: one character format from the first character to the last.
TEST_F(LicenseWindowTest, TextIsNotStyled) {
    auto* edit = static_cast<QTextEdit*>(NativeWidget(*winLicense()->txtLicense()));
    const QTextCharFormat first = edit->document()->begin().charFormat();
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            EXPECT_EQ(it.fragment().charFormat(), first) << it.fragment().text().toStdString();
}

TEST_F(LicenseWindowTest, WindowOpensVisibleAtItsSizeWithItsLimits) {
    class winLicense* window = winLicense();
    QWidget* native = NativeWidget(*window);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(native->windowTitle(), "License Agreement");
    EXPECT_EQ(native->size(), QSize(600, 576));
    EXPECT_EQ(native->minimumSize(), QSize(64, 64));
    EXPECT_EQ(native->maximumSize(), QSize(32000, 32000));
    const Qt::WindowFlags flags = native->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowFullscreenButtonHint);
    EXPECT_FALSE(window->HasBackgroundColor()); // the platform's own background

    native->resize(10, 10); // the user drags below the limit
    ProcessEvents();
    EXPECT_EQ(native->size(), QSize(64, 64));
}

TEST_F(LicenseWindowTest, ResizingKeepsTheButtonInTheCornerAndTheTextAreaFilling) {
    class winLicense* window = winLicense();
    const QSize sizes[] = {{600, 576}, {64, 64}, {1200, 900}, {320, 200}, {601, 577}, {600, 576}};
    for (const QSize& size : sizes) {
        NativeWidget(*window)->resize(size);
        ProcessEvents();
        const std::int64_t w = size.width(), h = size.height();
        ASSERT_EQ(window->Width(), w);
        ASSERT_EQ(window->Height(), h);
        DesktopBevelButton* ok = window->btnOK();
        EXPECT_EQ(w - (ok->Left() + ok->Width()), 11) << w << " x " << h;
        EXPECT_EQ(h - (ok->Top() + ok->Height()), 9) << w << " x " << h;
        EXPECT_EQ(ok->Width(), 84);
        EXPECT_EQ(ok->Height(), 24);
        DesktopTextArea* area = window->txtLicense();
        EXPECT_EQ(area->Left(), 0);
        EXPECT_EQ(area->Top(), 0);
        EXPECT_EQ(area->Width(), w) << w << " x " << h;
        EXPECT_EQ(area->Height(), h - 39) << w << " x " << h;
    }
}

TEST_F(LicenseWindowTest, NeitherControlIsATabStop) {
    class winLicense* window = winLicense();
    for (DesktopControl* control : {static_cast<DesktopControl*>(window->txtLicense()),
                                    static_cast<DesktopControl*>(window->btnOK())}) {
        EXPECT_FALSE(control->IsTabStop()) << control->Name();
        EXPECT_FALSE(NativeWidget(*control)->focusPolicy() & Qt::TabFocus) << control->Name();
    }
}

TEST_F(LicenseWindowTest, ControlsLookAsSet) {
    class winLicense* window = winLicense();
    auto* edit = static_cast<QTextEdit*>(NativeWidget(*window->txtLicense()));
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_EQ(edit->font().pixelSize(), 14);
    EXPECT_FALSE(edit->font().bold());
    EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(edit->lineWrapMode(), QTextEdit::WidgetWidth); // long lines wrap, none is cut
    EXPECT_TRUE(edit->tabChangesFocus());
    EXPECT_EQ(window->txtLicense()->BackgroundColor(), ColorGroup(Color(0xFFFFFF)));
    EXPECT_EQ(window->txtLicense()->TextColor(), ColorGroup(Color(0x000000)));

    DesktopBevelButton* ok = window->btnOK();
    EXPECT_EQ(ok->Caption(), "OK");
    EXPECT_EQ(NativeWidget(*ok)->font().pixelSize(), 15);
    EXPECT_TRUE(NativeWidget(*ok)->font().bold());
    EXPECT_EQ(ok->BackgroundColor(), ColorGroup(Color(0x80FF80)));
    EXPECT_EQ(ok->TextColor(), ColorGroup(Color(0x000000)));
    ASSERT_NE(ok->Property("HasBackgroundColor"), nullptr);
    EXPECT_EQ(std::get<bool>(*ok->Property("HasBackgroundColor")), true);
    EXPECT_EQ(NativeWidget(*ok)->palette().color(QPalette::Button), QColor(0x80, 0xFF, 0x80));
}

TEST_F(LicenseWindowTest, OKClosesTheWindowAndTheNextOneShowsTheFixedTextAgain) {
    class winLicense* window = winLicense();
    TypeInto(window->txtLicense(), "my notes ");
    ASSERT_NE(window->txtLicense()->Text(), FullLicense());

    Click(*window->btnOK());
    EXPECT_EQ(_GetImplicitDesktopWindow(kLicense), nullptr);
    EXPECT_TRUE(OpenWindowsOf(kLicense).empty());

    class winLicense* again = winLicense();
    EXPECT_TRUE(again->Visible());
    EXPECT_EQ(again->txtLicense()->Text(), FullLicense());
    EXPECT_EQ(OpenWindowsOf(kLicense).size(), 1u);
}

// The title bar has no close box: a close request from the window manager is refused.
// The OK button's face is its own green, flat, whatever gradient the style would paint.
TEST_F(LicenseWindowTest, OKButtonFaceIsItsOwnGreen) {
    class winLicense* window = winLicense();
    const QImage shot = NativeWidget(*window->btnOK())->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    // Near the left end, where the caption does not reach, at three heights.
    for (const double y : {0.25, 0.5, 0.75}) {
        const QColor face =
            shot.pixelColor(static_cast<int>(6 * ratio), static_cast<int>(y * (shot.height() - 1)));
        EXPECT_EQ(face, QColor(0x80, 0xFF, 0x80)) << "at " << y << " of the height";
    }
}

// Styles keep the pictures of what they draw in the pixmap cache under the palette's identity:
// the "OK" button of each new licence window draws under the identity of the one before, so
// opening and closing the licence again and again does not fill the cache with copies of it.
TEST_F(LicenseWindowTest, EachNewOKButtonDrawsUnderTheSamePaletteIdentity) {
    // Notes the identity of every palette the button's pieces are drawn with.
    class PaletteWatch : public QProxyStyle {
      public:
        std::set<qint64> seen;
        void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                         const QWidget* widget) const override {
            const_cast<PaletteWatch*>(this)->seen.insert(option->palette.cacheKey());
            QProxyStyle::drawControl(element, option, painter, widget);
        }
    };
    std::set<qint64> identities[2];
    for (std::set<qint64>& drawnWith : identities) {
        QWidget* ok = NativeWidget(*winLicense()->btnOK());
        PaletteWatch watch; // the application's style stays the application's
        QStyle* before = ok->style();
        ok->setStyle(&watch);
        ok->grab();
        ok->setStyle(before == QApplication::style() ? nullptr : before);
        drawnWith = watch.seen;
        Click(*winLicense()->btnOK());
        ASSERT_EQ(_GetImplicitDesktopWindow(kLicense), nullptr);
    }
    EXPECT_FALSE(identities[0].empty());
    EXPECT_EQ(identities[0], identities[1]);
}

// The window has no close box, but it is no trap: the window manager's close request, Escape
// and Ctrl+W each do what "OK" does, closing the window for good.
TEST_F(LicenseWindowTest, CloseRequestEscapeAndCtrlWActLikeOK) {
    // The close request goes to the window; keys go where the keyboard focus is.
    const struct {
        const char* way;
        std::function<void(QWidget* window, QWidget* focused)> ask;
    } ways[] = {
        {"the window manager's close request", [](QWidget* w, QWidget*) { w->close(); }},
        {"Escape", [](QWidget*, QWidget* f) { QTest::keyClick(f, Qt::Key_Escape); }},
        {"Ctrl+W",
         [](QWidget*, QWidget* f) { QTest::keyClick(f, Qt::Key_W, Qt::ControlModifier); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        class winLicense* window = winLicense();
        QWidget* focused = NativeWidget(*window)->focusWidget();
        ASSERT_NE(focused, nullptr) << "the keyboard reaches the window";
        way.ask(NativeWidget(*window), focused);
        EXPECT_TRUE(window->IsClosed());
        ProcessEvents(); // the closed window is deleted now
        EXPECT_EQ(_GetImplicitDesktopWindow(kLicense), nullptr);
    }
}

// "License" in the main window and "License Agreement" in the About window share one window,
// whichever is pressed first, and the second press keeps the user's edits.
TEST_F(LicenseWindowTest, MainWindowAndAboutWindowOpenTheSameLicenceWindow) {
    const std::function<void()> pressMain = [] { Click(*winMain()->btnLicense()); };
    const std::function<void()> pressAbout = [] {
        ::winAbout()->Show();
        Click(*::winAbout()->btnLicense());
    };
    const struct {
        const char* order;
        std::function<void()> first, second;
    } orders[] = {{"main window, then About", pressMain, pressAbout},
                  {"About, then main window", pressAbout, pressMain}};

    for (const auto& order : orders) {
        SCOPED_TRACE(order.order);
        CloseWindowsOf(kLicense);
        order.first();
        auto opened = OpenWindowsOf(kLicense);
        ASSERT_EQ(opened.size(), 1u);
        auto* window = static_cast<class winLicense*>(opened[0]);
        EXPECT_TRUE(window->Visible());
        TypeInto(window->txtLicense(), "edited ");
        const std::string edited = window->txtLicense()->Text();
        ASSERT_NE(edited, FullLicense());

        order.second();
        opened = OpenWindowsOf(kLicense);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], window);
        EXPECT_TRUE(window->Visible());
        EXPECT_EQ(window->txtLicense()->Text(), edited);
    }
}

// Tab never types a tab into the licence text: the window has no other Tab stop, so the focus
// stays in the text, and what is typed next goes where the caret was.
TEST_F(LicenseWindowTest, TabTypesNothingAndKeepsTheFocus) {
    class winLicense* window = winLicense();
    auto* edit = static_cast<QTextEdit*>(NativeWidget(*window->txtLicense()));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Tab, Qt::NoModifier}, std::pair{Qt::Key_Backtab, Qt::ShiftModifier}}) {
        QTest::keyClick(edit, key, modifiers);
        EXPECT_EQ(edit->window()->focusWidget(), edit);
    }
    QTest::keyClicks(edit, "Q");
    EXPECT_EQ(window->txtLicense()->Text(), "Q" + FullLicense());
}

// ---- hostile pastes

// A named pipe that tells whether anything opened it for reading. A reader's open waits for a
// writer; this one looks for readers all the time (an open that does not wait succeeds only
// when one is there), so a reader is seen and let go at once, and nothing hangs.
class WatchedPipe {
  public:
    WatchedPipe() {
        char pattern[] = "/tmp/pelmora-pipe-XXXXXX";
        directory_ = mkdtemp(pattern) ? pattern : "";
        path_ = directory_ + "/picture.png";
        if (directory_.empty() || mkfifo(path_.c_str(), 0600) != 0) path_.clear();
        watcher_ = std::thread([this] {
            while (!stop_) {
                const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    opened_ = true;
                    close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~WatchedPipe() {
        stop_ = true;
        watcher_.join();
        unlink(path_.c_str());
        rmdir(directory_.c_str());
    }
    WatchedPipe(const WatchedPipe&) = delete;
    WatchedPipe& operator=(const WatchedPipe&) = delete;

    bool Made() const { return !path_.empty(); }
    std::string Url() const { return "file://" + path_; }
    bool Opened() const { return opened_; }

  private:
    std::string directory_, path_;
    std::atomic<bool> stop_{false}, opened_{false};
    std::thread watcher_;
};

// AddressSanitizer keeps freed memory in quarantine and doubles what is held: the bound on
// memory holds for the ordinary build only.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

std::size_t ResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtoul(line.c_str() + 6, nullptr, 10) / 1024;
    return 0;
}

std::string Nested(const std::string& open, const std::string& close, int depth) {
    std::string html;
    for (int i = 0; i < depth; ++i)
        html += open;
    html += "deep";
    for (int i = 0; i < depth; ++i)
        html += close;
    return html;
}

// Puts the data into the area as the user would: Ctrl+V from the clipboard, or a drop.
void Bring(QTextEdit* edit, QMimeData* data, bool drop) {
    if (!drop) {
        QGuiApplication::clipboard()->setMimeData(data); // the clipboard owns it
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        return;
    }
    QWidget* viewport = edit->viewport();
    const QPoint at = viewport->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &dropped);
    delete data;
}

// What a browser or an attacker may put on the clipboard: HTML beside the text, whose pictures
// name local files (one that never ends) and whose tables and lists nest deeper than the layout
// can take, and ten megabytes of text, in words and as one run with no space to wrap at. The
// area takes the text alone and opens nothing; the program answers, its memory stays bounded,
// and Escape still closes the window.
TEST_F(LicenseWindowTest, HostilePastesBringTheirTextAloneAndLoadNothing) {
    const WatchedPipe picture;
    ASSERT_TRUE(picture.Made());
    std::string words;
    while (words.size() < 10'000'000)
        words += "the quick brown fox pays the bill ";
    std::string digits;
    while (digits.size() < 10'000'000)
        digits += "1234567890";
    const struct {
        const char* what;
        std::string html; // empty: text alone
        std::string text;
        bool drop;
    } cases[] = {
        {"a picture of a local file", "<p>picture <img src=\"" + picture.Url() + "\"></p>",
         "picture ", false},
        {"the same, dropped", "<p>picture <img src=\"" + picture.Url() + "\"></p>", "picture ",
         true},
        {"a picture of an endless file", "<p>endless <img src=\"file:///dev/zero\"></p>",
         "endless ", false},
        {"tables nested 25 deep", Nested("<table><tr><td>", "</td></tr></table>", 25), "deep",
         false},
        {"tables nested 5,000 deep", Nested("<table><tr><td>", "</td></tr></table>", 5000), "deep",
         false},
        {"lists nested 25 deep", Nested("<ul><li>", "</li></ul>", 25), "deep", false},
        {"lists nested 5,000 deep", Nested("<ul><li>", "</li></ul>", 5000), "deep", false},
        {"10 MB of text", "", words, false},
        {"10 MB without a space", "", digits, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        class winLicense* window = winLicense();
        auto* edit = static_cast<QTextEdit*>(NativeWidget(*window->txtLicense()));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        const std::size_t before = ResidentMiB();

        auto* data = new QMimeData;
        if (!c.html.empty()) data->setHtml(QString::fromStdString(c.html));
        data->setText(QString::fromStdString(c.text));
        Bring(edit, data, c.drop);
        ProcessEvents();

        // A paste replaces the selection (all of it); a drop goes where it is dropped.
        const std::string text = window->txtLicense()->Text();
        if (c.drop) {
            EXPECT_NE(text.find(c.text), std::string::npos) << text;
            EXPECT_LE(text.size(), FullLicense().size() + c.text.size()) << text;
        } else {
            EXPECT_EQ(text.size(), c.text.size());
            EXPECT_TRUE(text == c.text);
        }
        for (const QTextFormat& format : edit->document()->allFormats())
            EXPECT_FALSE(format.isImageFormat() || format.isTableFormat() || format.isListFormat())
                << "format type " << format.type();
        EXPECT_FALSE(picture.Opened()) << "the program opened the picture's file";
        if (!kAddressSanitizer) {
            EXPECT_LT(ResidentMiB(), before + 512) << "resident before: " << before << " MiB";
        }
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_TRUE(window->IsClosed());
        ProcessEvents();
    }
}

} // namespace
