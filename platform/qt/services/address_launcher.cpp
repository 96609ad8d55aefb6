// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/services/address_launcher.h"

#include "platform/qt/base/qt_types.h"
#include "platform/qt/base/runtime_state.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <string>
#include <vector>

namespace {

constexpr const char* kSchemes[] = {"http", "https", "mailto"};

[[maybe_unused]] bool InSandbox() {
    return QFileInfo::exists(QStringLiteral("/.flatpak-info")) || qEnvironmentVariableIsSet("SNAP");
}

// xdg-open's exit statuses, as its manual page gives them.
QString FailureOfXdgOpen(int status) {
    QString reason = QStringLiteral("xdg-open failed with status %1").arg(status);
    switch (status) {
    case 1:
        return reason + QStringLiteral(" (it did not understand its command line)");
    case 2:
        return reason + QStringLiteral(" (it found no such file)");
    case 3:
        return reason + QStringLiteral(" (no program to open it was found)");
    case 4:
        return reason + QStringLiteral(" (the program that opens it failed)");
    default:
        return reason;
    }
}

// xdg-open may wait for the browser it started until the browser is closed. When the program
// ends first, such a launch is let go, not killed with the browser behind it.
// Kept, never destroyed, to the process's end.
std::vector<QProcess*>& LaunchesLetGo() {
    static auto* launches = new std::vector<QProcess*>;
    return *launches;
}

} // namespace

AddressLauncher::AddressLauncher(QObject* parent) : QObject(parent) {}

AddressLauncher::~AddressLauncher() {
    // Qt must not keep a handler that is gone (from Qt 6.6 it no longer notices by itself).
    for (const char* scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    for (QProcess* process : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        if (process->state() == QProcess::NotRunning) continue;
        process->disconnect(this);
        process->setParent(nullptr);
        LaunchesLetGo().push_back(process);
    }
}

void AddressLauncher::Open(const QUrl& url) {
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) {
        // Called from the desktop services' handler, this goes to Qt's own search for a
        // browser ($BROWSER, a few known ones) instead of coming back here.
        if (!QDesktopServices::openUrl(url))
            ReportUnopenedAddress(url, QStringLiteral("xdg-open was not found, nor any other "
                                                      "program to open it (the xdg-utils "
                                                      "package provides xdg-open)"));
        return;
    }
    auto* process = new QProcess(this);
    process->setProgram(xdgOpen);
    process->setArguments({QString::fromUtf8(url.toEncoded())});
    // What xdg-open and the browser write goes where the program's own output goes, and
    // nothing waits on their input.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    // The launch token that started Pelmora was Pelmora's: a browser given it would end the
    // launch a second time, or raise itself with a token spent already.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
    environment.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
    process->setProcessEnvironment(environment);
    Watch(process, url);
    process->start();
}

void AddressLauncher::Watch(QProcess* process, const QUrl& url) {
    connect(process, &QProcess::errorOccurred, this, [process, url](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return; // the end of a run is told by finished
        ReportUnopenedAddress(
            url, QStringLiteral("xdg-open could not be started (%1)").arg(process->errorString()));
        process->deleteLater();
    });
    connect(process, &QProcess::finished, this,
            [process, url](int status, QProcess::ExitStatus exitStatus) {
                if (exitStatus == QProcess::CrashExit)
                    ReportUnopenedAddress(url, QStringLiteral("xdg-open ended abnormally"));
                else if (status != 0)
                    ReportUnopenedAddress(url, FailureOfXdgOpen(status));
                process->deleteLater();
            });
}

AddressLauncher* InstallAddressLauncher() {
#if QT_CONFIG(process) && defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    if (InSandbox() || !QCoreApplication::instance()) return nullptr;
    auto* launcher = new AddressLauncher(QCoreApplication::instance());
    for (const char* scheme : kSchemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), launcher, "Open");
    return launcher;
#else
    return nullptr;
#endif
}

void ReportUnopenedAddress(const QUrl& url, const QString& reason) {
    ReportToUser("cannot open " + ToStdString(url.toDisplayString()) + ": " + ToStdString(reason));
}
