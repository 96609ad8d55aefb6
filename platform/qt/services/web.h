// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Opening web addresses in the default browser.
#include <string_view>

// Both open the address in the user's default browser and return at once; a malformed or
// non-web address raises RuntimeException. When the browser cannot be started, the user is
// told in a message box (and on standard error) which address and why.
void GotoURL(std::string_view url);
void ShowURL(std::string_view url);
