# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Pelmora on the desktop: what assistive technologies see of the windows, the icon's PNGs kept
# in step with its SVG, and the installed files a desktop looks for.
pelmora_program_test(accessibility_test accessibility_test.cpp)
# Every text read at every offset, removals told whole, paragraphs moved by.
pelmora_program_test(accessible_text_test accessible_text_test.cpp)
target_link_libraries(accessibility_test PRIVATE pelmora_icon)
target_compile_definitions(accessibility_test PRIVATE
    PELMORA_ICON_DIR="${PROJECT_SOURCE_DIR}/data/icons")

if(TARGET render-icon)
    add_executable(icon_drawing_test icon_drawing_test.cpp)
    target_link_libraries(icon_drawing_test PRIVATE pelmora_icon_drawing pelmora_warnings
        GTest::gtest_main)
    target_compile_definitions(icon_drawing_test PRIVATE
        PELMORA_ICON_SVG="${PROJECT_SOURCE_DIR}/data/icons/${PELMORA_APP_ID}.svg")
    gtest_discover_tests(icon_drawing_test)
    foreach(size ${PELMORA_ICON_SIZES})
        add_test(NAME icon_png_${size}_drawn_from_svg
            COMMAND render-icon --check ${PROJECT_SOURCE_DIR}/data/icons/${PELMORA_APP_ID}.svg
                ${size} ${PROJECT_SOURCE_DIR}/data/icons/${PELMORA_APP_ID}-${size}.png)
    endforeach()
endif()

# Installs the build into a temporary prefix and checks it as a desktop would find it.
add_test(NAME packaging
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/packaging_test.sh ${PROJECT_BINARY_DIR}
        ${PELMORA_APP_ID} ${PELMORA_EXECUTABLE} ${PELMORA_PROGRAM_NAME} ${PROJECT_VERSION})
