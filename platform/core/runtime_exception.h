// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The runtime's exception type: every failing runtime operation raises one.
#include <stdexcept>
#include <string>

class RuntimeException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
