// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Opening web and mail addresses, and telling the user when that fails. Where the desktop
// opens addresses with xdg-open, the runtime starts it itself and watches how it ends, since
// a launch that Qt starts detached fails unseen.
#include <QObject>
#include <QString>
#include <QUrl>

class QProcess;

class AddressLauncher : public QObject {
    Q_OBJECT
  public:
    explicit AddressLauncher(QObject* parent);
    ~AddressLauncher() override;

  public slots:
    // Called by the desktop services for every http, https and mailto address.
    void Open(const QUrl& url);

  private:
    void Watch(QProcess* process, const QUrl& url);
};

// Makes an AddressLauncher, owned by the application object, the desktop services' handler of
// http, https and mailto addresses where xdg-open opens them: not on macOS or Windows, and not
// in a Flatpak or Snap sandbox, where Qt asks the system through its portal. Returns it, or
// null where none is installed.
AddressLauncher* InstallAddressLauncher();

// Tells the user that the address could not be opened and why: one line on standard error
// and a message box with the same line.
void ReportUnopenedAddress(const QUrl& url, const QString& reason);
