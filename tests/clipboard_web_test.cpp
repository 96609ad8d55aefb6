// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// The clipboard as plain text, opening web addresses, and telling the user when that fails.
#include "tests/gui_test_support.h"

#include "pelmora/identity.h"
#include "platform/core/runtime_exception.h"
#include "platform/core/settings_batch.h"
#include "platform/qt/application/launch_token.h"
#include "platform/qt/base/qt_types.h"
#include "platform/qt/services/address_launcher.h"
#include "platform/qt/services/clipboard.h"
#include "platform/qt/services/web.h"

#include "tests/address_catcher.h"
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QMessageBox>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <sys/types.h>
#endif

#include <string>
#include <vector>

namespace {

// Each text must read back unchanged, including an empty one, line breaks and characters outside
// ASCII.
TEST(ClipboardTest, TextRoundTrips) {
    Clipboard clipboard;
    for (const std::string text : {"Total\nTip 15%\n", "Pizza 🍕 for 4 € ✓", "", "one line"}) {
        clipboard.Text(text);
        EXPECT_EQ(clipboard.Text(), text);
    }
}

// The two bytes are not valid UTF-8. The test asks only for valid UTF-8 with both ends intact, not
// for what replaces the bad bytes.
TEST(ClipboardTest, InvalidUtf8IsReplacedNotFatal) {
    Clipboard clipboard;
    clipboard.Text("bad \xFF\xFE bytes");
    const std::string read = clipboard.Text();
    EXPECT_TRUE(IsValidUtf8(read));
    // rfind at position 0 acts as a starts-with check.
    EXPECT_EQ(read.rfind("bad ", 0), 0u) << read;
    EXPECT_NE(read.find(" bytes"), std::string::npos) << read;
}

// After Close, both reading and writing throw, while a new Clipboard still reads the earlier text;
// Close ends this object's use, not the clipboard's content.
TEST(ClipboardTest, ClosedClipboardRaises) {
    Clipboard clipboard;
    clipboard.Text("kept");
    clipboard.Close();
    EXPECT_THROW(clipboard.Text(), RuntimeException);
    EXPECT_THROW(clipboard.Text("more"), RuntimeException);
    EXPECT_EQ(Clipboard().Text(), "kept");
}

// Every scheme the tests use is routed to catcher_, so no real program opens. For the addresses
// that must be refused, any entry in catcher_.opened shows the check was skipped.
class WebTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* scheme : {"http", "https", "mailto", "file", "ftp", "javascript"})
            QDesktopServices::setUrlHandler(scheme, &catcher_, "Open");
    }
    // Unset so that later tests reach the system's handlers again.
    void TearDown() override {
        for (const char* scheme : {"http", "https", "mailto", "file", "ftp", "javascript"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    AddressCatcher catcher_;
};

// Opening the same address twice must reach the handler twice with both functions; a repeat is
// never dropped.
TEST_F(WebTest, BothCallsOpenTheAddressEachTime) {
    using Opener = void (*)(std::string_view);
    const std::pair<const char*, Opener> openers[] = {{"GotoURL", GotoURL}, {"ShowURL", ShowURL}};
    const char* addresses[] = {"https://example.com/bill?tip=15&people=4", "http://example.org",
                               "mailto:someone@example.com"};
    for (const auto& [name, open] : openers) {
        for (const char* address : addresses) {
            // Cleared for each address, so the count of 2 belongs to that address alone.
            catcher_.opened.clear();
            open(address);
            open(address);
            ASSERT_EQ(catcher_.opened.size(), 2u) << name << " " << address;
            EXPECT_EQ(catcher_.opened[0], QUrl(address)) << name;
            EXPECT_EQ(catcher_.opened[1], QUrl(address)) << name;
        }
    }
}

// Blank, relative, spaced or badly escaped addresses and non-web schemes must throw before any
// handler is reached, which the empty catcher_ confirms at the end.
TEST_F(WebTest, MalformedOrNonWebAddressesRaise) {
    for (const char* address :
         {"", "   ", "example.com", "not a url", "https://", "http://exa mple.com",
          "ftp://example.com/file", "file:///etc/passwd", "javascript:alert(1)",
          "mailto:", "https://example.com/%zz"}) {
        EXPECT_THROW(GotoURL(address), RuntimeException) << address;
        EXPECT_THROW(ShowURL(address), RuntimeException) << address;
    }
    EXPECT_TRUE(catcher_.opened.empty());
}

// Opening through the runtime's own launcher, with a stand-in xdg-open (or none) alone on
// PATH: a failure is told in a message box and on standard error, one line each.
class AddressFailureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(bin_.isValid());
        for (const char* name :
             {"PATH", "BROWSER", "DEFAULT_BROWSER", "DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"}) {
            saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qunsetenv(name);
        }
        qputenv("PATH", QFile::encodeName(bin_.path()));
        launcher_ = InstallAddressLauncher();
        if (!launcher_) GTEST_SKIP() << "addresses are not opened with xdg-open here";
        // With report dialogs on, a failure shows a message box, which Boxes then finds.
        SetReportDialogsEnabled(true);
    }
    void TearDown() override {
        SetReportDialogsEnabled(false);
        // Deletes only the visible boxes that a failing case left behind.
        for (QMessageBox* box : Boxes())
            delete box;
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(scheme);
        delete launcher_;
        // Variables that were set get their old value back and unset ones are removed again, so a
        // variable that was set but empty stays distinct from an unset one.
        for (const Saved& variable : saved_) {
            if (variable.set)
                qputenv(variable.name, variable.value);
            else
                qunsetenv(variable.name);
        }
    }

    // The stand-in xdg-open runs this shell script; none when script is empty.
    void StandInXdgOpen(const std::string& script) {
        // Removing it first means an empty script leaves no xdg-open at all, which the "not found"
        // case needs.
        const QString path = bin_.filePath(QStringLiteral("xdg-open"));
        QFile::remove(path);
        if (script.empty()) return;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script.c_str());
        file.close();
        // Made executable by its owner so that the kernel runs it through the interpreter named on
        // its first line.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Only visible message boxes among the top-level widgets count; the tests delete each box once
    // they have checked it.
    static std::vector<QMessageBox*> Boxes() {
        std::vector<QMessageBox*> boxes;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                boxes.push_back(box);
        return boxes;
    }

    // Waits until every xdg-open the launcher started has ended and been dealt with.
    bool LaunchesEnded() {
        // Running launches show up as QProcess children of the launcher, so none left means every
        // launch has ended; the wait gives up after 60 s.
        return QTest::qWaitFor([&] { return launcher_->findChildren<QProcess*>().empty(); },
                               60'000);
    }

    // set tells an unset variable from an empty one, which qgetenv alone cannot.
    struct Saved {
        const char* name;
        QByteArray value;
        bool set;
    };
    QTemporaryDir bin_;
    std::vector<Saved> saved_;
    AddressLauncher* launcher_ = nullptr;
};

// The launch token that started Pelmora is its own: the browser it starts is not handed it.
TEST_F(AddressFailureTest, TheLaunchTokenIsNotPassedOn) {
    qputenv("DESKTOP_STARTUP_ID", "pelmora-launch");
    qputenv("XDG_ACTIVATION_TOKEN", "pelmora-launch");
    // The script exits with 9 if either token reaches it, and status 9 would raise a box; so no
    // box means neither token was passed on.
    StandInXdgOpen("#!/bin/sh\n[ -z \"$DESKTOP_STARTUP_ID$XDG_ACTIVATION_TOKEN\" ] || exit 9\n");
    GotoURL("https://morvayne.example/");
    ASSERT_TRUE(LaunchesEnded());
    // A short extra wait lets a box raised just after the process ended appear.
    QTest::qWait(50);
    EXPECT_TRUE(Boxes().empty());
}

// Where a launcher gave only X11's name for the token (GNOME 43 on Wayland), the Wayland
// platform is given it under its own name too; a token of Wayland's own is kept.
TEST(LaunchToken, DesktopStartupIdStandsInForTheWaylandToken) {
    // Each case gives both variables (null means unset) and what XDG_ACTIVATION_TOKEN must hold
    // after TakeLaunchToken. An empty startup id gives no token.
    const struct {
        const char* startupId;
        const char* activationToken;
        const char* expected;
    } cases[] = {{"gnome-1", nullptr, "gnome-1"},
                 {"gnome-1", "wayland-2", "wayland-2"},
                 {nullptr, "wayland-2", "wayland-2"},
                 {nullptr, nullptr, nullptr},
                 {"", nullptr, nullptr}};
    const QByteArray savedId = qgetenv("DESKTOP_STARTUP_ID");
    const QByteArray savedToken = qgetenv("XDG_ACTIVATION_TOKEN");
    for (const auto& c : cases) {
        const auto set = [](const char* name, const char* value) {
            if (value)
                qputenv(name, value);
            else
                qunsetenv(name);
        };
        set("DESKTOP_STARTUP_ID", c.startupId);
        set("XDG_ACTIVATION_TOKEN", c.activationToken);
        TakeLaunchToken();
        // qgetenv returns an empty array for an unset variable, so unset and empty compare alike
        // here.
        EXPECT_EQ(qgetenv("XDG_ACTIVATION_TOKEN"), QByteArray(c.expected ? c.expected : ""));
    }
    qputenv("DESKTOP_STARTUP_ID", savedId);
    qputenv("XDG_ACTIVATION_TOKEN", savedToken);
    // An empty saved value is treated as unset when restoring.
    if (savedId.isEmpty()) qunsetenv("DESKTOP_STARTUP_ID");
    if (savedToken.isEmpty()) qunsetenv("XDG_ACTIVATION_TOKEN");
}

TEST_F(AddressFailureTest, TellsTheAddressAndTheReason) {
    struct Case {
        std::string script; // the stand-in xdg-open; empty for none
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"", "xdg-open was not found, nor any other program to open it (the xdg-utils package "
             "provides xdg-open)"},
        {"#!/bin/sh\nexit 3\n", "xdg-open failed with status 3 (no program to open it was found)"},
        {"#!/bin/sh\nexit 4\n", "xdg-open failed with status 4 (the program that opens it failed)"},
        {"#!/bin/sh\nexit 9\n", "xdg-open failed with status 9"},
        {"#!/bin/sh\nkill -KILL $$\n", "xdg-open ended abnormally"},
        {"#!/nonexistent/interpreter\n", "xdg-open could not be started ("},
    };
    const std::string address = "https://morvayne.example/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.empty() ? "no xdg-open" : c.script);
        StandInXdgOpen(c.script);
        // Standard error is captured from before GotoURL until the box has appeared and the launch
        // has ended.
        testing::internal::CaptureStderr();
        GotoURL(address);
        const bool told = QTest::qWaitFor([] { return !Boxes().empty(); }, 60'000);
        const bool ended = LaunchesEnded();
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(told && ended);

        const std::vector<QMessageBox*> boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        const std::string line = ToStdString(boxes[0]->text());
        // The message must begin with the program name, the address and the reason; the
        // starts-with check lets the open-ended last reason match.
        EXPECT_EQ(line.rfind(std::string(identity::kProgramName) + ": cannot open " + address +
                                 ": " + c.reason,
                             0),
                  0u)
            << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        // The same line, ending in a newline, must also appear on standard error.
        EXPECT_NE(err.find(line + "\n"), std::string::npos) << err;
        // Deleted so that the next case again expects exactly one box.
        delete boxes[0];
    }
}

// Where the runtime does not launch addresses itself (macOS, Windows, a sandbox), only the
// system's yes or no is known; a no is told the same way.
TEST_F(AddressFailureTest, WithoutTheLauncherTheSystemsRefusalIsTold) {
    // With these handlers unset, the address goes to the system's own opener. bin_ holds no
    // xdg-open here and is alone on PATH, so the test expects a refusal.
    for (const char* scheme : {"http", "https", "mailto"})
        QDesktopServices::unsetUrlHandler(scheme);
    testing::internal::CaptureStderr();
    ShowURL("https://www.paypal.com/donate/?hosted_button_id=MRVYN7PELMORA");
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string line = std::string(identity::kProgramName) +
                             ": cannot open https://www.paypal.com/donate/"
                             "?hosted_button_id=MRVYN7PELMORA: the system found no program to "
                             "open it";
    EXPECT_NE(err.find(line + "\n"), std::string::npos) << err;
    const std::vector<QMessageBox*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The box shows exactly the line written to standard error.
    EXPECT_EQ(ToStdString(boxes[0]->text()), line);
}

TEST_F(AddressFailureTest, AWorkingLauncherGetsTheAddressAndNothingIsTold) {
    const QString opened = bin_.filePath(QStringLiteral("opened"));
    // Each launch appends its first argument as one line to the file opened, so the file records
    // every address xdg-open received.
    StandInXdgOpen("#!/bin/sh\nprintf '%s\\n' \"$1\" >>'" + ToStdString(opened) + "'\n");
    testing::internal::CaptureStderr();
    GotoURL("https://morvayne.example/");
    ShowURL("https://www.paypal.com/donate/?hosted_button_id=MRVYN7PELMORA");
    GotoURL("mailto:support@morvayne.example");
    ASSERT_TRUE(LaunchesEnded());
    // Lets any pending failure report appear before the checks.
    ProcessEvents();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(err.find("cannot open"), std::string::npos) << err;
    // The three launches run side by side, so they may write in any order.
    QFile file(opened);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    lines.sort();
    EXPECT_EQ(lines, QStringList({"https://morvayne.example/",
                                  "https://www.paypal.com/donate/?hosted_button_id=MRVYN7PELMORA",
                                  "mailto:support@morvayne.example"}));
}

#ifdef Q_OS_UNIX
// xdg-open may wait for the browser it started; when the program ends first, neither is killed.
TEST_F(AddressFailureTest, ALaunchStillRunningOutlivesTheLauncher) {
    const QString pidFile = bin_.filePath(QStringLiteral("pid"));
    // The shell writes its own pid, then execs sleep under that pid, so the pid names the
    // still-running launch.
    StandInXdgOpen("#!/bin/sh\necho $$ >'" + ToStdString(pidFile) + "'\nexec /bin/sleep 300\n");
    GotoURL("https://morvayne.example/");
    // Waits until the pid has been written, not just until the file exists, since the shell
    // creates the file before echo writes to it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(pidFile).size() > 0; }, 60'000));
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const pid_t pid = static_cast<pid_t>(file.readAll().trimmed().toLong());
    ASSERT_GT(pid, 0);

    testing::internal::CaptureStderr();
    // Deleting the launcher while the launch runs must neither end it nor report anything.
    delete launcher_;
    launcher_ = nullptr;
    ProcessEvents();
    const std::string err = testing::internal::GetCapturedStderr();
    // kill with signal 0 only checks that the process still exists.
    EXPECT_EQ(kill(pid, 0), 0) << "the launch ended with the launcher";
    EXPECT_EQ(err, "");
    // Ends the sleep so it does not linger after the test.
    kill(pid, SIGKILL);
}
#endif

} // namespace
