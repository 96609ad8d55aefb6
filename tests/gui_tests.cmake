# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# In-process tests of the runtime and the windows, on Qt's offscreen platform.

# What every in-process test shares: pumping the event loop, reading pixels, and a stand-in for
# the browser.
add_library(pelmora_test_support STATIC gui_test_support.cpp pixel_support.cpp address_catcher.h)
set_target_properties(pelmora_test_support PROPERTIES AUTOMOC ON)
target_link_libraries(pelmora_test_support PUBLIC pelmora_custom_buttons GTest::gtest Qt6::Widgets
    Qt6::Test PRIVATE pelmora_warnings)

add_library(pelmora_gui_test_main STATIC gui_test_main.cpp)
target_link_libraries(pelmora_gui_test_main PUBLIC pelmora_test_support PRIVATE pelmora_warnings)

function(pelmora_gui_test name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE pelmora_gui_test_main pelmora_warnings)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# runtime: settings batches, windows, controls
pelmora_gui_test(runtime_test runtime_test.cpp runtime_controls_test.cpp settings_batch_test.cpp
    display_failure_test.cpp title_bar_test.cpp window_parent_test.cpp val_digits_test.cpp
    caret_blink_test.cpp kde_colours_test.cpp layout_reserve_test.cpp
    runtime_test_window.cpp)
# Starting with no display: the test runs a probe that starts the runtime as the program does.
if(UNIX)
    add_executable(pelmora_nodisplay_probe nodisplay_main.cpp)
    target_link_libraries(pelmora_nodisplay_probe PRIVATE pelmora_runtime pelmora_warnings)
    add_executable(runtime_nodisplay_test runtime_nodisplay_test.cpp)
    target_link_libraries(runtime_nodisplay_test PRIVATE pelmora_child_process pelmora_warnings
        GTest::gtest_main)
    target_compile_definitions(runtime_nodisplay_test PRIVATE
        PELMORA_NODISPLAY_PROBE="$<TARGET_FILE:pelmora_nodisplay_probe>")
    add_dependencies(runtime_nodisplay_test pelmora_nodisplay_probe)
    gtest_discover_tests(runtime_nodisplay_test PROPERTIES TIMEOUT 120)
endif()

# runtime: the CustomButtons pack, clipboard, web addresses, pictures
pelmora_gui_test(custom_button_test custom_button_test.cpp)
pelmora_gui_test(picture_test picture_test.cpp)
# The pictures that _OpenFromApp finds under :/pictures.
qt_add_resources(picture_test picture_test_pictures PREFIX "/pictures" BASE pictures
    FILES pictures/test_probe.png)
pelmora_gui_test(clipboard_web_test clipboard_web_test.cpp)
target_link_libraries(clipboard_web_test PRIVATE pelmora_identity)
# Once more on a 2x screen, where pictures hold two pixels per point.
add_test(NAME picture_test_at_2x COMMAND picture_test)
set_tests_properties(picture_test_at_2x PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2")

# The program's windows, started as the program starts itself.
add_library(pelmora_program_test_main STATIC program_test_main.cpp)
target_link_libraries(pelmora_program_test_main PUBLIC pelmora_program pelmora_test_support
    PRIVATE pelmora_warnings)

# pelmora_program_test(name [WITHOUT_RESOURCES] [PREFIXED] sources...): a test binary of the
# program's windows. It links the application's resources unless WITHOUT_RESOURCES, so that
# the windows can also run as they would if the donation picture were missing. PREFIXED puts
# the binary's name before each test's (for `ctest -R`), with a time limit that leaves room
# for sanitizers.
function(pelmora_program_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WITHOUT_RESOURCES;PREFIXED" "" "")
    add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE pelmora_program_test_main pelmora_warnings)
    if(NOT arg_WITHOUT_RESOURCES)
        target_link_libraries(${name} PRIVATE pelmora_resources)
    endif()
    set(discovery DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(arg_PREFIXED)
        gtest_discover_tests(${name} TEST_PREFIX "${name}." ${discovery} TIMEOUT 600)
    else()
        gtest_discover_tests(${name} ${discovery})
    endif()
endfunction()

# main window
pelmora_program_test(main_window_test main_window_test.cpp)

# information windows

pelmora_program_test(license_window_test license_window_test.cpp)
pelmora_program_test(about_window_test about_window_test.cpp)
pelmora_program_test(dark_appearance_test dark_appearance_test.cpp)
pelmora_program_test(appearance_change_test appearance_change_test.cpp)
# The information windows again at fractional and double scales, where captions and faces must
# come out whole too.
foreach(scale 1.25 1.5 2)
    foreach(test about_window_test license_window_test)
        add_test(NAME ${test}_at_${scale}x COMMAND ${test})
        set_tests_properties(${test}_at_${scale}x PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${scale}")
    endforeach()
endforeach()

# The windows in the appearances people choose, measured from their pixels: three routes to a
# dark look, and two light styles at every scale from 100 to 200 %. One program, run once per
# appearance with the environment that makes it; each run leaves the pictures it measured
# under appearance/NAME in the build directory, to be looked at.
add_executable(appearance_test appearance_test.cpp)
target_link_libraries(appearance_test PRIVATE pelmora_program_test_main pelmora_resources
    pelmora_warnings)
# appearance_test_run(name checks [ON_DISPLAY] VARIABLES name=value...): one run, with only the
# checks whose names match the gtest filter. ON_DISPLAY runs it on a virtual X display of its
# own. Whatever appearance the developer's own environment asks for is left out.
function(appearance_test_run name checks)
    cmake_parse_arguments(PARSE_ARGV 2 arg "ON_DISPLAY" "" "VARIABLES")
    set(command $<TARGET_FILE:appearance_test> --gtest_filter=${checks})
    if(arg_ON_DISPLAY)
        set(command bash ${CMAKE_CURRENT_SOURCE_DIR}/on_virtual_display.sh ${command})
    endif()
    set(environment QT_QPA_PLATFORMTHEME=unset: QT_STYLE_OVERRIDE=unset: GTK_THEME=unset:
        QT_SCALE_FACTOR=unset: QT_QPA_PLATFORM=set:offscreen
        PELMORA_SCREENSHOTS=set:${CMAKE_CURRENT_BINARY_DIR}/appearance/${name})
    foreach(variable ${arg_VARIABLES})
        string(REPLACE "=" "=set:" variable "${variable}")
        list(APPEND environment ${variable})
    endforeach()
    add_test(NAME appearance_${name} COMMAND ${command})
    set_tests_properties(appearance_${name} PROPERTIES ENVIRONMENT_MODIFICATION "${environment}")
endfunction()

# Dark: GNOME's Adwaita dark through Qt's GTK platform theme, which reads it through a display;
# the Adwaita-Dark style; qt6ct with its "darker" colour scheme chosen in its configuration.
appearance_test_run(gtk3_adwaita_dark "*" ON_DISPLAY
    VARIABLES QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark)
# GTK's libraries keep no frame pointers, so under the sanitizers only a slow unwind reaches the
# caller that tests/lsan.supp names for what GTK keeps until the process ends.
set_property(TEST appearance_gtk3_adwaita_dark APPEND PROPERTY ENVIRONMENT_MODIFICATION
    "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=0")
appearance_test_run(adwaita_dark_style "*" VARIABLES QT_STYLE_OVERRIDE=Adwaita-Dark)
set(qt6ct_home ${CMAKE_CURRENT_BINARY_DIR}/appearance/qt6ct-darker-config)
file(WRITE ${qt6ct_home}/qt6ct/qt6ct.conf
    "[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\n")
appearance_test_run(qt6ct_darker "*"
    VARIABLES QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME=${qt6ct_home})
# Light: a Plasma session on a fresh profile, where no colour scheme has been written yet; Qt
# reads Plasma's colours itself, through a display.
set(fresh_kde_profile ${CMAKE_CURRENT_BINARY_DIR}/appearance/fresh-kde-profile)
file(MAKE_DIRECTORY ${fresh_kde_profile})
appearance_test_run(kde_fresh_profile "EveryAppearance.*:FreshKdeProfile.*" ON_DISPLAY
    VARIABLES XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5
    HOME=${fresh_kde_profile} XDG_CONFIG_HOME=${fresh_kde_profile}
    XDG_CONFIG_DIRS=${fresh_kde_profile})
# Light: GNOME's Adwaita through Qt's GTK platform theme, and at every scale, in Qt's own style
# and in GNOME's.
appearance_test_run(gtk3_adwaita_light "EveryAppearance.*" ON_DISPLAY
    VARIABLES QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita)
set_property(TEST appearance_gtk3_adwaita_light APPEND PROPERTY ENVIRONMENT_MODIFICATION
    "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=0")
foreach(scale 1 1.25 1.5 1.75 2)
    foreach(style Fusion Adwaita)
        appearance_test_run(${style}_at_${scale}x "EveryAppearance.*"
            VARIABLES QT_STYLE_OVERRIDE=${style} QT_SCALE_FACTOR=${scale})
    endforeach()
endforeach()

pelmora_program_test(about_nopicture_test WITHOUT_RESOURCES about_nopicture_test.cpp)
# The picture as a separate resource file, which the test registers once it has seen the
# picture missing.
qt_add_binary_resources(about_nopicture_late_picture late_donate_picture.qrc
    DESTINATION ${CMAKE_CURRENT_BINARY_DIR}/late_donate_picture.rcc)
add_dependencies(about_nopicture_test about_nopicture_late_picture)
target_compile_definitions(about_nopicture_test PRIVATE
    PELMORA_LATE_DONATE_PICTURE="${CMAKE_CURRENT_BINARY_DIR}/late_donate_picture.rcc")

# Robustness: the main window under ten thousand presses of generated texts, the information
# windows opened and closed under load, and the program started in hostile surroundings.
pelmora_program_test(soak_test PREFIXED soak_test.cpp)
pelmora_program_test(lifecycle_test PREFIXED lifecycle_test.cpp)
pelmora_program_test(hostile_locale_test PREFIXED hostile/decimal_comma_locale_test.cpp)
# The program itself, started as a child process with no display, an unreachable one,
# unusable directories, or a decimal-comma locale.
if(UNIX)
    add_executable(hostile_startup_test hostile_startup_test.cpp)
    target_link_libraries(hostile_startup_test PRIVATE pelmora_child_process GTest::gtest_main
        pelmora_warnings)
    add_executable(pelmora_late_failure_probe late_failure_main.cpp)
    target_link_libraries(pelmora_late_failure_probe PRIVATE pelmora_runtime pelmora_warnings Qt6::Core)
    target_compile_definitions(hostile_startup_test PRIVATE PELMORA_BINARY="$<TARGET_FILE:pelmora>"
        PELMORA_LATE_FAILURE_PROBE="$<TARGET_FILE:pelmora_late_failure_probe>")
    add_dependencies(hostile_startup_test pelmora pelmora_late_failure_probe)
    gtest_discover_tests(hostile_startup_test TEST_PREFIX "hostile_startup_test."
        PROPERTIES TIMEOUT 600)
endif()

# Pictures of each window, for comparing the look before and after a change; the test compares
# them pixel for pixel with the committed ones, in a light and a dark style and at two scales.
add_executable(window_screenshots tools/window_screenshots.cpp)
target_link_libraries(window_screenshots PRIVATE pelmora_program pelmora_test_support
    pelmora_resources pelmora_warnings)
foreach(look light-1x:Fusion:1 light-2x:Fusion:2 dark-1x:Adwaita-Dark:1)
    string(REPLACE ":" ";" look "${look}")
    list(GET look 0 name)
    list(GET look 1 style)
    list(GET look 2 scale)
    add_test(NAME window_screenshots_${name}
        COMMAND window_screenshots --compare ${CMAKE_CURRENT_SOURCE_DIR}/screenshots/${name})
    set_tests_properties(window_screenshots_${name} PROPERTIES SKIP_RETURN_CODE 77
        ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORMTHEME=unset:;GTK_THEME=unset:;QT_QPA_PLATFORM=set:offscreen;QT_STYLE_OVERRIDE=set:${style};QT_SCALE_FACTOR=set:${scale}")
endforeach()
