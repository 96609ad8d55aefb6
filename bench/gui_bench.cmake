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

# End to end on a real X server: XTest clicks, answers read from XDamage and XFixes, beside a
# floor of plain Qt widgets (bench/responsiveness_endtoend.sh installs the headers).
add_executable(responsiveness_floor endtoend/floor_windows.cpp)
target_compile_definitions(responsiveness_floor PRIVATE
    PELMORA_DONATE_PICTURE="${PROJECT_SOURCE_DIR}/info/resources/DonatePayPal.png")
target_link_libraries(responsiveness_floor PRIVATE Qt6::Widgets pelmora_warnings)
pkg_check_modules(XCB_INPUT IMPORTED_TARGET xcb-xtest xcb-damage xcb-xfixes)
if(XCB_INPUT_FOUND)
    add_executable(responsiveness_driver endtoend/responsiveness_driver.cpp endtoend/x_session.cpp)
    target_include_directories(responsiveness_driver PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(responsiveness_driver PRIVATE startup_map_watch PkgConfig::XCB
        PkgConfig::XCB_INPUT pelmora_warnings)
    # A short run, one round each, that catches a driver or a scenario gone wrong; no time is
    # judged.
    add_test(NAME responsiveness_endtoend_smoke
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/responsiveness_endtoend.sh 1)
    set_tests_properties(responsiveness_endtoend_smoke PROPERTIES TIMEOUT 120 LABELS e2e
        RUN_SERIAL TRUE ENVIRONMENT
        "PELMORA_BINARY=$<TARGET_FILE:pelmora>;RESPONSIVENESS_BENCH_DIR=${CMAKE_CURRENT_BINARY_DIR}")
endif()
