#!/usr/bin/env bash
# Without a company list that it can read, the program says so, ends, and leaves the folder as it was.
source "$(dirname "$0")/harness.sh"

expect_refusal() {
    local before
    before=$(users_files)
    start_program
    wait_for_window "Tamrin Message"
    # The window manager can name the message before the program has taken the keyboard: a key pressed in
    # that moment reaches no window of the program's.
    wait_until idle
    screenshot "$1"
    press Return
    expect_exit 1
    [[ $(users_files) == "$before" && ! -e $FOLDER/BILLS ]] || fail "the folder has changed"
}

sed -i 's/^password.*/password = wrong/' "$FOLDER/tolvane.ini"
expect_refusal wrong-password
rm "$FOLDER/comp.mdb"
expect_refusal no-list
