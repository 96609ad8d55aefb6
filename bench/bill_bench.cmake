# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
add_executable(bill_bench bill_bench.cpp)
target_link_libraries(bill_bench PRIVATE pelmora_bill pelmora_warnings benchmark::benchmark)
target_compile_options(bill_bench PRIVATE
    $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-ffp-contract=off>)
