// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The system clipboard, as plain text.
#include <string>
#include <string_view>

class Clipboard {
  public:
    Clipboard();
    ~Clipboard();
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    std::string Text() const;
    // Puts text on the system clipboard as plain text.
    void Text(std::string_view value);
    void Close();

  private:
    bool closed_ = false;
};
