#!/usr/bin/env bash
# Keys that are typed into an open menu while the program is busy reach the window that the menu opens.
source "$(dirname "$0")/harness.sh"

start_program
create_company asha 2026
open_company

press alt+u
wait_until idle
kill -STOP "$program"
press Down Return
enter "typed ahead"
press alt+s
kill -CONT "$program"
wait_for_window 'TYPED AHEAD  :  *'
exit_program
