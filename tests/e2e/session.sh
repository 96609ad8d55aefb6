# What every end-to-end script starts with: a virtual display with a window manager, the steps
# a user takes on it and in the main window, and the checks. Sourced, not run; a display that
# does not start ends the script.
e2e_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$e2e_root/scripts/xsession.sh"
source "$e2e_root/scripts/main_window.sh"
source "$e2e_root/tests/e2e/check.sh"
xsession_start || exit 1
