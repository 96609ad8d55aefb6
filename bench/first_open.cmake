# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# First openings of About and the licence, Pelmora beside plain Qt widgets doing the same:
# run by bench/first_open_instructions.sh.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(first_open_pelmora first_open/pelmora_opening.cpp)
target_include_directories(first_open_pelmora PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(first_open_pelmora PRIVATE pelmora_program pelmora_resources Qt6::Widgets
    Qt6::Test pelmora_warnings)
add_executable(first_open_floor first_open/plain_qt_opening.cpp)
target_include_directories(first_open_floor PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(first_open_floor PRIVATE pelmora_resources Qt6::Widgets Qt6::Test
    pelmora_warnings)
