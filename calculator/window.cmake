# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# The main window; its About and licence handlers are added by info/.
target_sources(pelmora_program PRIVATE win_main.cpp)
