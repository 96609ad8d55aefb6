# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Small assertions for the end-to-end scripts. Sourced, not run.
E2E_FAILURES=0

check_equal() { # what expected actual
    if [ "$2" == "$3" ]; then
        echo "ok: $1"
    else
        echo "FAILED: $1"
        echo "  expected: $(printf '%q' "$2")"
        echo "  actual:   $(printf '%q' "$3")"
        E2E_FAILURES=$((E2E_FAILURES + 1))
    fi
}

check_done() {
    [ "$E2E_FAILURES" -eq 0 ] || { echo "$E2E_FAILURES check(s) failed"; exit 1; }
}

# "alive" while the process runs, "ended" once it has gone.
process_state() { kill -0 "$1" 2>/dev/null && echo alive || echo ended; }
