# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Start-up against the floor: a bare Qt window of the main window's size.
add_executable(startup_floor_window startup/floor_window.cpp)
target_link_libraries(startup_floor_window PRIVATE Qt6::Widgets)

find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
add_library(startup_map_watch STATIC startup/map_watch.cpp)
target_include_directories(startup_map_watch PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(startup_map_watch PUBLIC PkgConfig::XCB PRIVATE pelmora_warnings)
add_executable(startup_bench startup/startup_bench.cpp)
target_link_libraries(startup_bench PRIVATE startup_map_watch pelmora_warnings)
# Instructions until the window is mapped, counted by callgrind.
add_executable(startup_callgrind_to_map startup/callgrind_to_map.cpp)
target_link_libraries(startup_callgrind_to_map PRIVATE startup_map_watch pelmora_warnings)

add_executable(startup_text_floor_window startup/text_floor_window.cpp)
target_link_libraries(startup_text_floor_window PRIVATE Qt6::Widgets)

# Responsiveness: a press on the real windows beside the bare computation, offscreen.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(responsiveness_bench responsiveness_bench.cpp)
target_link_libraries(responsiveness_bench PRIVATE pelmora_program pelmora_resources Qt6::Widgets Qt6::Test
    benchmark::benchmark pelmora_warnings)
