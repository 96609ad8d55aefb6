# End-to-end tests: the real binary on a virtual display with a window manager.
function(pelmora_e2e_test name script)
    add_test(NAME ${name}
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/${script} $<TARGET_FILE:pelmora>)
    set_tests_properties(${name} PROPERTIES TIMEOUT 120 LABELS e2e)
endfunction()

pelmora_e2e_test(main_window_e2e main_window_e2e.sh)
pelmora_e2e_test(info_windows_e2e info_windows_e2e.sh)
