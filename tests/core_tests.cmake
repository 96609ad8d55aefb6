# Unit tests of the Qt-free foundation: text services, the bill and pelmora-bill.
add_executable(text_test text_test.cpp)
target_link_libraries(text_test PRIVATE pelmora_core pelmora_warnings GTest::gtest_main)
gtest_discover_tests(text_test)

add_executable(bill_test bill_test.cpp)
target_link_libraries(bill_test PRIVATE pelmora_bill pelmora_warnings GTest::gtest_main)
gtest_discover_tests(bill_test)

# Runs the built tool as a child process, which needs POSIX process calls.
if(UNIX)
    add_executable(bill_cli_test bill_cli_test.cpp)
    target_link_libraries(bill_cli_test PRIVATE pelmora_bill pelmora_warnings
        GTest::gtest_main)
    target_compile_definitions(bill_cli_test PRIVATE
        PELMORA_BILL_PATH="$<TARGET_FILE:pelmora-bill>"
        PELMORA_VERSION="${PROJECT_VERSION}")
    add_dependencies(bill_cli_test pelmora-bill)
    gtest_discover_tests(bill_cli_test)
endif()
