// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The program's name and its maker's addresses, shown by both information windows.
#include "pelmora/identity.h"

#include <string_view>

inline constexpr std::string_view kProgramName = identity::kProgramName;
inline constexpr std::string_view kAuthor = identity::kMaker;
// The link's text is the bare domain; the browser gets the home page of that domain.
inline constexpr std::string_view kWebDomain = "morvayne.example";
inline constexpr std::string_view kWebSite = "https://morvayne.example/";
inline constexpr std::string_view kSupportEmail = "support@morvayne.example";
inline constexpr std::string_view kDonationAddress =
    "https://www.paypal.com/donate/?hosted_button_id=MRVYN7PELMORA";
