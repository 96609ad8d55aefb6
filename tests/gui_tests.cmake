# In-process tests of the runtime and the windows, on Qt's offscreen platform.
add_library(pelmora_gui_test_main STATIC gui_test_main.cpp)
target_link_libraries(pelmora_gui_test_main PUBLIC pelmora_runtime GTest::gtest Qt6::Widgets Qt6::Test
    PRIVATE pelmora_warnings)

function(pelmora_gui_test name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE pelmora_gui_test_main pelmora_warnings)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# runtime: settings batches, windows, controls
pelmora_gui_test(runtime_test runtime_test.cpp)

# runtime: the CustomButtons pack, clipboard, web addresses, pictures
