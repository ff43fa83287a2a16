#!/usr/bin/env bash
# A quotation below zero is refused as an invoice is, and a line below zero that only lowers one is kept. Once a
# quotation, an invoice or a challan is cancelled or saved, the window is browsing again, and one Esc closes it
# (with Yes, where it asks).
source "$(dirname "$0")/harness.sh"

start_with_asha_hardware
add_shah_stores_and_jute_twine

# Only the entry windows that can be open at once with no other: a shortcut of the Entries menu opens nothing
# while another entry window is still open. Each of these proves that the last one closed.
quotation_is_opened() {
    press ctrl+q alt+a Escape
    expect_message "Do you want to Cancel and Exit"
    press Return Escape
}
invoice_is_opened() {
    press ctrl+g alt+a Escape
    expect_message "Do you want to exit"
    press Return
}

# ---- A quotation of 5 kg taken back: 200 and twice 5, -210; with 10 kg more, 210

press ctrl+q alt+a
enter "" a00001 "" "" "" ""
enter i0000001 "" "" -5 "" "" ""
press Next
enter "" "" "" "" "" "" "" ""
press Return
expect_message "The quotation comes to -210.00, below zero, and cannot be saved."
screenshot quotation-below-zero
press Return
expect_rows "SELECT (SELECT COUNT(*) FROM QUOT) + (SELECT COUNT(*) FROM QUOTITM)" 0
enter i0000001 "" "" 10 "" "" ""
press Next
enter "" "" "" "" "" "" "" ""
press Return Tab Return
expect_rows "SELECT NET_AMT FROM QUOT" 210.0
expect_rows "SELECT QUANTITY, AMOUNT FROM QUOTITM ORDER BY SRNO" $'-5|-210\n10|420'

# Saved, the window is browsing.
press Escape
invoice_is_opened

# ---- A new quotation cancelled, with Esc and Yes; a change cancelled

press ctrl+q alt+a
enter "" a00001
press Escape
expect_message "Do you want to Cancel and Exit"
press Return
screenshot quotation-cancelled
press Escape
invoice_is_opened

press ctrl+q alt+m
enter 1
press alt+c Escape
invoice_is_opened

# ---- A new invoice and a new challan cancelled

press ctrl+g alt+a
enter "" a00001
press alt+c
screenshot invoice-cancelled
press Escape
quotation_is_opened

press ctrl+j alt+a
enter "" a00001
press alt+c
screenshot challan-cancelled
press Escape
expect_message "Do you want to exit"
press Return
quotation_is_opened

exit_program
