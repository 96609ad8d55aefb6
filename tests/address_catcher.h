// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Stands in for the browser: while installed as the URL handler of a scheme, QDesktopServices
// hands it every address it would open.
#include <QObject>
#include <QUrl>

#include <vector>

class AddressCatcher : public QObject {
    Q_OBJECT
  public:
    std::vector<QUrl> opened;

  public slots:
    void Open(const QUrl& url) { opened.push_back(url); }
};
