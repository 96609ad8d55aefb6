# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# End-to-end tests: the real binary on a virtual display with a window manager.
function(pelmora_e2e_test name script)
    add_test(NAME ${name}
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/${script} $<TARGET_FILE:pelmora>)
    # Alone, not beside the heavy in-process tests: they drive a real display with typed keys
    # and clicks, and a loaded machine makes their waits run out.
    set_tests_properties(${name} PROPERTIES TIMEOUT 120 LABELS e2e RUN_SERIAL TRUE)
endfunction()

pelmora_e2e_test(main_window_e2e main_window_e2e.sh)
pelmora_e2e_test(info_windows_e2e info_windows_e2e.sh)
pelmora_e2e_test(centred_windows_e2e centred_windows_e2e.sh)
pelmora_e2e_test(keyboard_e2e keyboard_e2e.sh)
pelmora_e2e_test(minimised_windows_e2e minimised_windows_e2e.sh)
pelmora_e2e_test(big_paste_e2e big_paste_e2e.sh)
pelmora_e2e_test(starved_start_e2e starved_start_e2e.sh)
pelmora_e2e_test(wayland_e2e wayland_e2e.sh)
pelmora_e2e_test(wayland_decorated_e2e wayland_decorated_e2e.sh)
pelmora_e2e_test(screen_reader_e2e screen_reader_e2e.sh)
# Orca answers each key press the program hands it over the accessibility bus; on a loaded
# machine that takes long, and the five typed rounds with it.
set_tests_properties(screen_reader_e2e PROPERTIES TIMEOUT 300)
# Qt's Wayland platform plugin leaves its connection's objects (proxies, keymaps, the last
# clipboard data) to the end of the process: 148 KB with or without the program's own question
# to the compositor, and partly from the plugin once unloaded, so the leak checker can neither
# name nor suppress them. The runtime's own title bar and frame are leak-checked in process.
set_tests_properties(wayland_e2e wayland_decorated_e2e PROPERTIES
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0")
# Real desktop shells nested in a virtual display, where they are installed: Pelmora installed
# from this build under a private ~/.local, launched by the shell with its launch token, and the
# shell's screenshots kept under tests/desktop_shells in the build tree. Skipped (77) without
# the shell: CI installs neither desktop (see the README).
function(pelmora_desktop_shell_test name script)
    add_test(NAME ${name}
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/${script} $<TARGET_FILE:pelmora>
            ${PROJECT_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR}/desktop_shells)
    set_tests_properties(${name} PROPERTIES TIMEOUT 180 LABELS e2e RUN_SERIAL TRUE
        SKIP_RETURN_CODE 77 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0")
endfunction()
pelmora_desktop_shell_test(gnome_shell_e2e gnome_shell_e2e.sh)
pelmora_desktop_shell_test(kwin_e2e kwin_e2e.sh)
