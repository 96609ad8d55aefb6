# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# The bill computation and its command-line companion; neither uses Qt.
add_library(pelmora_bill STATIC bill.cpp)
target_link_libraries(pelmora_bill PUBLIC pelmora_core PRIVATE pelmora_warnings)
# The amounts must come out the same on every compiler and CPU: no contraction of
# a * b + c into one fused multiply-add, which rounds once instead of twice.
target_compile_options(pelmora_bill PRIVATE
    $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-ffp-contract=off>)

add_executable(pelmora-bill pelmora_bill_main.cpp)
target_link_libraries(pelmora-bill PRIVATE pelmora_bill pelmora_warnings)
target_link_libraries(pelmora-bill PRIVATE pelmora_identity)
install(TARGETS pelmora-bill RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
