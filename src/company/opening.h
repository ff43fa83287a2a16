#pragma once

#include "accounts/repost.h"
#include "company/company_list.h"
#include "company/defaults.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace company {

/// The steps of the road of an opening, in the order in which they run.
enum class OpeningStep {
    /// The file is opened, and held against every other running copy of the program.
    Hold,
    /// Every page of what the opening writes, and of what it reads once it has begun to write, is read; all
    /// but the vouchers and the ledger, which the posting reads itself: every voucher before it writes,
    /// and the old ledger before it writes only where it compares the two.
    ReadAhead,
    /// These three are one transaction. The flags and the posting are each a part of it that can be undone
    /// alone, and a step whose failure ended the transaction all the same is left out as it begins again.
    InUseFlags,
    /// Before the posting, so that the system accounts that a new year lacks get their balances.
    DefaultRows,
    Posting,
    MainWindow,
    Leftovers,
    SpreadsheetEngine
};

/// What an opening opened.
struct OpenedYear {
    /// What the year's parameter rows say.
    Parameters parameters;
    /// The file had no lock file beside it as it was opened, so that the in-use flags were cleared
    /// (`gNoLockFile`).
    bool heldAlone = false;
    /// Why a step was undone while the year opened all the same, to be shown once the opening is over.
    QStringList warnings;
};

/// What the road asks of the windows and of the folders above it. Any of them may be left empty.
struct OpeningHooks {
    /// Told of each step before it runs. It may repaint, but must not touch the books.
    std::function<void(OpeningStep)> starting;
    /// Told of each book of the posting before it is posted, likewise.
    std::function<void(accounts::RepostStep)> posting;
    /// Shows the main window on the year, which may close the books again if it finds them damaged.
    std::function<void(const OpenedYear&)> showMainWindow;
    /// Removes what a print that was killed left behind.
    std::function<void()> removeLeftovers;
    /// Starts the spreadsheet engine in the background, for the first print.
    std::function<void()> startSpreadsheetEngine;
};

/// The road of an opening: opens the year's file on `books` and takes it through the steps of OpeningStep, in
/// their order. Nothing is written before every page that the opening writes has been read, and nothing
/// that is already as it should be is written again, so that damage anywhere in what it touches is met while
/// the file is as it was, and a sound year that nobody has changed is opened without a write. The posting
/// reads every voucher, and the ledger where it compares it with them, before it writes; where it writes the
/// ledger anew, it reads none of the old one.
///
/// Throws, with `books` closed, when the year cannot be opened: when another copy of the program has it
/// open, when the file cannot be read, or cannot be written where the opening must write, and when it is
/// found damaged before the main window shows; nothing after that step runs then, nothing that it wrote
/// lasts, and the message names the first cause. Books whose vouchers cannot be posted, or whose structure
/// rules out a step, open all the same, with that step undone and the reason among the warnings, since the
/// way to mend them lies in the main window. Returns nothing when the main window found the books damaged
/// and closed them.
std::optional<OpenedYear> openYear(const CompanyList& list, const CompanyYear& year, db::Connection& books,
                                   const QString& password, const OpeningHooks& hooks);

} // namespace company
