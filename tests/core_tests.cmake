# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Unit tests of the Qt-free foundation: text services, settings batches, the bill and
# pelmora-bill. They need no display and no Qt, and run when the Debian package is built.
add_executable(text_test text_test.cpp)
target_link_libraries(text_test PRIVATE pelmora_core pelmora_warnings GTest::gtest_main)
gtest_discover_tests(text_test)

add_executable(settings_batch_codec_test settings_batch_codec_test.cpp)
target_link_libraries(settings_batch_codec_test PRIVATE pelmora_core pelmora_warnings
    GTest::gtest_main)
gtest_discover_tests(settings_batch_codec_test)

add_executable(bill_test bill_test.cpp)
target_link_libraries(bill_test PRIVATE pelmora_bill pelmora_warnings GTest::gtest_main)
gtest_discover_tests(bill_test)

# Runs the built tool as a child process, which needs POSIX process calls.
if(UNIX)
    # Starting a program as a child and collecting how it ended, for this and the GUI tests;
    # without Qt, so that the Qt-free build has it too.
    add_library(pelmora_child_process STATIC child_process.cpp child_process.h)
    target_include_directories(pelmora_child_process PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(pelmora_child_process PRIVATE pelmora_warnings)

    add_executable(bill_cli_test bill_cli_test.cpp)
    target_link_libraries(bill_cli_test PRIVATE pelmora_bill pelmora_child_process
        pelmora_identity pelmora_warnings GTest::gtest_main)
    target_compile_definitions(bill_cli_test PRIVATE
        PELMORA_BILL_PATH="$<TARGET_FILE:pelmora-bill>")
    add_dependencies(bill_cli_test pelmora-bill)
    gtest_discover_tests(bill_cli_test)
endif()

# No fuzzer artefact is committed or can be by mistake; skipped outside a git work tree.
add_test(NAME fuzz_artefacts_kept_out_of_the_sources
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_artefacts_test.sh ${PROJECT_SOURCE_DIR})
set_tests_properties(fuzz_artefacts_kept_out_of_the_sources PROPERTIES SKIP_RETURN_CODE 77)

# debian/rules accepts the changelog's version only where it is CMake's, bare or with Debian's
# usual suffixes; skipped without debian/ or dpkg-dev.
add_test(NAME debian_version_check
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/debian_version_test.sh ${PROJECT_SOURCE_DIR})
set_tests_properties(debian_version_check PROPERTIES SKIP_RETURN_CODE 77)
