#include "accounts/repost.h"

#include "accounts/balances.h"
#include "accounts/ledger.h"
#include "app/codes.h"
#include "platform/db/catalogue.h"
#include "platform/db/row_tally.h"
#include "platform/values/number.h"

#include <cmath>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>

namespace accounts {
namespace {

/// Where a book's vouchers are stored, and the ledger columns that its rows fill beyond the common ones.
struct Source {
    const char* from;
    const char* moreColumns;
};

/// One ledger row of every voucher that meets `condition`, in SQL expressions over the source.
struct RowRule {
    const char* type;
    QString account;
    QString contra;
    QString amount;
    QString reference;
    QString narration;
    QString more;
    QString condition;
};

/// Where the rows that the rules give go, and of which vouchers.
struct Target {
    /// Takes each rule as an INSERT INTO ALEDGER ... SELECT, with its parameters.
    std::function<void(const QString& insert, const db::Params& params)> take;
    /// When there are any, only the vouchers of these numbers.
    std::vector<double> numbers;
};

/// `count` marks of parameters, for IN.
QString marks(qsizetype count) {
    return '(' + QStringList(count, "?").join(", ") + ')';
}

void post(const Target& target, const Source& source, std::initializer_list<RowRule> rules) {
    for (const RowRule& rule : rules) {
        QString insert =
            QString("INSERT INTO ALEDGER (VOUCH_NO, VOUCH_DT, BOOK_CD, VOUCH_TYPE, PARTY_CD, PARTY_TCD,"
                    " VOUCH_AMT, PARTY_BL, NARRATION, %1)"
                    " SELECT VOUCH_NO, VOUCH_DT, BOOK_CD, %2, %3, %4, %5, %6, %7, %8 FROM %9")
                .arg(source.moreColumns, rule.type, rule.account, rule.contra, rule.amount, rule.reference,
                     rule.narration, rule.more, source.from);
        if (!rule.condition.isEmpty())
            insert += " AND " + rule.condition;
        if (target.numbers.empty())
            target.take(insert, {});
        else
            target.take(insert + " AND VOUCH_NO IN " + marks(std::ssize(target.numbers)),
                        {target.numbers.begin(), target.numbers.end()});
    }
}

/// The texts of `columns` with blanks between them, cut to what the ledger holds.
QString joined(const QStringList& columns) {
    return QString("MID(%1, 1, %2)").arg(columns.join(" + ' ' + ")).arg(ledger::kNarrationLength);
}

// Where each book's vouchers are stored, and which of them it posts.
constexpr auto kReceipts = "RPTPAY WHERE BOOK_CD = 'RC'";
constexpr auto kSales = "SALE WHERE BOOK_CD = 'SA' AND GSTPOST = 1";
constexpr auto kChallans = "CHLN WHERE BOOK_CD = 'CH'";

void rcpy_post_new(const Target& all) {
    const QString more = "RPTPAY_DTL, '.', NARRATION1, CHQ_NO, CHQ_CLG_DT, VOUCH_NO";
    post(all, {kReceipts, "BW_AB, SUB_DESC, NARR1, CHQ_NO, CHQ_CLG_DT, SRNO"},
         {{"'D'", "CSHBNK_CD", "PARTY_CD", "AMOUNT", "REF_NO", "NARRATION", more},
          {"'C'", "PARTY_CD", "CSHBNK_CD", "AMOUNT", "REF_NO", "NARRATION", more}});
}

void SAPUGSTPOST(const Target& all) {
    const auto tax = [](const char* account, const QString& total) {
        return RowRule{"'C'",  db::quoted(account), "PARTY_CD",  total,
                       "NULL", "NARRATION",         "'A', NULL", total + " <> 0"};
    };
    post(all, {kSales, "BW_AB, SUB_DESC"},
         {{"'D'", "PARTY_CD", "SALE_CD", "NET_AMT", "BILL_NO", joined({"NARRATION", "GR_NO", "DESTI"}),
           "'A', CR_DAYS"},
          {"'C'", "SALE_CD", "PARTY_CD", "ITEM_AMT", "BILL_NO", joined({"NARRATION", "GR_NO"}),
           "'A', CR_DAYS"},
          tax(app::account::Cgst, "TCGSTRT"),
          tax(app::account::Sgst, "TSGSTRT"),
          tax(app::account::Igst, "TIGSTRT"),
          {"IIf(ROUND_OFF < 0, 'D', 'C')", db::quoted(app::account::RoundOff), "PARTY_CD", "Abs(ROUND_OFF)",
           "BILL_NO", "NARRATION", "'A', NULL", "ROUND_OFF <> 0"}});
}

void CHLNACPOST(const Target& all) {
    const QString sales = db::quoted(app::account::Sales);
    const QString narration = joined({"NARRATION", "GR_NO", "DESTI"});
    // A challan keeps fractions of a paisa; the ledger does not.
    const QString amount = "ROUND(NET_AMT, 2)";
    // STR takes only a number, and puts a blank before it.
    const QString number = "IIf(TRIM(STR(VAL(CHLN_NO))) = CHLN_NO, STR(VAL(CHLN_NO)), CHLN_NO)";
    post(all, {kChallans, "BW_AB, SUB_DESC"},
         {{"'D'", "PARTY_CD", sales, amount, number, narration, "'A', '0'"},
          {"'C'", sales, "PARTY_CD", amount, number, narration, "'A', '0'"}});
}

/// Where a book's vouchers are stored, and what of them its rows take as it stands.
struct Stored {
    QString table;
    /// Those of its rows that the book posts.
    QString vouchers;
    /// The number that the ledger rows show a voucher by.
    QString reference;
    QStringList amounts;
    /// The dates that the ledger takes beside the voucher's own, which may be empty.
    QStringList otherDates;
};

/// The books that the re-post writes, in its order.
struct Book {
    RepostStep step;
    const char* code;
    void (*post)(const Target&);
    Stored stored;
};
const Book kBooks[] = {
    {RepostStep::Receipts, "RC", rcpy_post_new, {"RPTPAY", kReceipts, "REF_NO", {"AMOUNT"}, {"CHQ_CLG_DT"}}},
    {RepostStep::Sales,
     "SA",
     SAPUGSTPOST,
     {"SALE", kSales, "BILL_NO", {"NET_AMT", "ITEM_AMT", "TCGSTRT", "TSGSTRT", "TIGSTRT", "ROUND_OFF"}}},
    {RepostStep::Challans, "CH", CHLNACPOST, {"CHLN", kChallans, "CHLN_NO", {"NET_AMT"}}}};

/// What the cell of an amount holds that no posting can take.
QString notAnAmount(const QString& column, const db::Value& cell) {
    if (cell.isNull())
        return QString("its %1 is empty").arg(column);
    if (!cell.isNumber())
        return QString("its %1 holds \"%2\", which is not an amount").arg(column, cell.text());
    if (!std::isfinite(cell.number()))
        return QString("its %1 holds an infinite number").arg(column);
    return QString("its %1 holds %2, more than the books keep")
        .arg(column, values::plainNumber(cell.number()));
}

QString notADate(const QString& column, const db::Value& cell) {
    return cell.isNull() ? QString("its %1 is empty").arg(column)
                         : QString("its %1 holds \"%2\", which is not a date").arg(column, cell.text());
}

/// Whether the ledger takes the cell as a date, or as no date at all, as it does a blank text.
bool takesAsDate(const db::Value& cell) {
    if (cell.isText())
        return cell.text().trimmed().isEmpty() || cell.date().isValid();
    return !cell.isNumber() || std::isfinite(cell.number());
}

/// `voucher` begins with the voucher's number and its reference.
QString unpostable(const Book& book, const db::Row& voucher, const QString& fault) {
    const db::Value& reference = voucher[1];
    return QString("Voucher %1 of book %2 (bill No. %3) cannot be posted: %4.")
        .arg(voucher[0].isNull() ? "without a number" : voucher[0].text(), book.code,
             reference.isNull() ? "none" : reference.text(), fault);
}

/// The condition that every amount of a voucher is a number within the books' range. A text compares above
/// every number, and a Null with none.
std::pair<QString, db::Params> withinRange(const QStringList& amounts) {
    QStringList within;
    db::Params params;
    for (const QString& amount : amounts) {
        within << QString("%1 > ? AND %1 < ?").arg(amount);
        params.insert(params.end(), {-kAmountLimit, kAmountLimit});
    }
    return {within.join(" AND "), params};
}

/// Notes each voucher of the book whose date is not a date, or one of whose amounts is not a number within
/// the books' range, or whose other dates the ledger takes neither as dates nor as empty: any of them would
/// reach the ledger as it is, where no statement of a period would find the one, debits and credits would no
/// longer agree for the other, and the ledger would refuse the third. It costs one pass over the book's rows
/// in the engine, which lists the few dates of a year and tells whether any amount is amiss; the vouchers are
/// looked for only when something is.
void noteUnpostable(db::Connection& books, const Book& book, QStringList& faults) {
    const Stored& stored = book.stored;
    const auto [within, params] = withinRange(stored.amounts);
    const QStringList dates = QStringList{"VOUCH_DT"} + stored.otherDates;
    bool amiss = false;
    bool misdated = false;
    // The amounts first, or the engine would read the rows through the index of their dates.
    for (const db::Row& kind : books.query(QString("SELECT DISTINCT IIf(%1, 0, 1), %2 FROM %3")
                                               .arg(within, dates.join(", "), stored.vouchers),
                                           params)) {
        amiss = amiss || kind[0].number() != 0;
        misdated = misdated || !kind[1].isDate();
        for (qsizetype at = 1; at < dates.size(); ++at)
            misdated = misdated || !takesAsDate(kind[1 + at]);
    }
    if (!amiss && !misdated)
        return;
    books.forEachRow(
        QString("SELECT VOUCH_NO, %1, IIf(%2, 0, 1), %3, %4 FROM %5")
            .arg(stored.reference, within, dates.join(", "), stored.amounts.join(", "), stored.vouchers),
        params, [&](const db::Row& voucher) {
            const qsizetype firstAmount = 3 + dates.size();
            if (!voucher[3].isDate())
                faults << unpostable(book, voucher, notADate("VOUCH_DT", voucher[3]));
            for (qsizetype at = 1; at < dates.size(); ++at) {
                const db::Value& cell = voucher[3 + at];
                if (!takesAsDate(cell))
                    faults << unpostable(book, voucher, notADate(dates[at], cell));
            }
            if (voucher[2].number() == 0)
                return;
            for (qsizetype at = 0; at < stored.amounts.size(); ++at) {
                const db::Value& cell = voucher[firstAmount + at];
                if (!keptPaise(cell)) {
                    faults << unpostable(book, voucher, notAnAmount(stored.amounts[at], cell));
                    break;
                }
            }
        });
}

/// Notes each account whose opening balance is neither empty nor an amount that the books keep: no balance
/// can be worked out from it.
void noteUnbalanceable(db::Connection& books, QStringList& faults) {
    const auto [within, params] = withinRange({"OP_BAL"});
    for (const db::Row& account : books.query(QString("SELECT ACC_CD, ACC_NAME, OP_BAL FROM ACCOUNT WHERE "
                                                      "OP_BAL IS NOT NULL AND IIf(%1, 0, 1) = 1")
                                                  .arg(within),
                                              params)) {
        faults << QString("The balance of account %1 (%2) cannot be worked out: %3.")
                      .arg(account[0].text(), account[1].text(), notAnAmount("OP_BAL", account[2]));
    }
}

/// Refuses, before anything is written, every voucher that no posting can take as it stands, and every
/// account whose balance cannot be worked out.
void refuseAnyUnpostable(db::Connection& books) {
    QStringList faults;
    for (const Book& book : kBooks)
        noteUnpostable(books, book, faults);
    noteUnbalanceable(books, faults);
    if (!faults.isEmpty())
        throw Unpostable(faults);
}

/// When more vouchers than this part of them differ, and more than the fewest below, writing the whole ledger
/// anew is quicker than mending it voucher by voucher: on the large year a voucher mended costs a 5,000th of
/// the whole ledger written.
constexpr qsizetype kMendedPart = 32;
constexpr qsizetype kFewest = 100;

using Vouchers = std::set<std::pair<QString, double>>;

/// The vouchers of the keys, their books as the ledger's texts compare; none when a key is no book and a
/// number, whose rows cannot be asked for by them.
std::optional<Vouchers> vouchersOf(const std::vector<std::vector<db::Value>>& keys) {
    Vouchers vouchers;
    for (const std::vector<db::Value>& key : keys) {
        if (!key[0].isText() || !key[1].isNumber())
            return std::nullopt;
        vouchers.emplace(caseBlind(key[0].text()), key[1].number());
    }
    return vouchers;
}

/// Writes the whole ledger anew, with its indexes set aside meanwhile: built once after, they cost less than
/// kept up to date row by row.
void postAll(db::Connection& books, db::Transaction& all, const std::function<void(RepostStep)>& announce,
             ZeroRows zeroRows = ZeroRows::Keep) {
    db::Catalogue(books).rewriteWithoutSpeedIndexes("ALEDGER", [&] {
        all.executeInBulk("DELETE FROM ALEDGER");
        const Target ledger{
            [&](const QString& insert, const db::Params& params) { all.executeInBulk(insert, params); }};
        for (const Book& book : kBooks) {
            announce(book.step);
            book.post(ledger);
        }
        if (zeroRows == ZeroRows::Remove)
            all.executeInBulk("DELETE FROM ALEDGER WHERE VOUCH_AMT = 0");
    });
}

double highestRowId(db::Connection& books, const QString& table) {
    return books.scalar(QString("SELECT MAX(ROWID) FROM %1").arg(table)).number();
}

/// Whether the ledger holds fewer rows than there are vouchers to post, as when another program wrote the
/// year. Each voucher posts two rows at least, so that more than half of them would differ, and the whole
/// ledger be written anew after all: comparing cannot pay.
bool hasTooFewRowsToCompare(db::Connection& books) {
    // No table has more rows than its highest ROWID, which takes no reading of its rows to find.
    const double stored = highestRowId(books, "ALEDGER");
    double most = 0;
    for (const Book& book : kBooks)
        most += highestRowId(books, book.stored.table);
    if (stored >= most)
        return false;
    double vouchers = 0;
    for (const Book& book : kBooks)
        vouchers += books.scalar("SELECT COUNT(*) FROM " + book.stored.vouchers).number();
    return stored < vouchers;
}

/// As many vouchers as one statement takes, below the engine's limit of parameters.
constexpr qsizetype kVouchersAtATime = 500;

/// Writes the rows of these vouchers anew, a book at a time and many vouchers in each statement, which costs
/// a fraction of a statement for each.
void postAgain(db::Transaction& all, const Vouchers& vouchers) {
    std::map<QString, std::vector<double>> numbersOfBook;
    for (const auto& [code, number] : vouchers)
        numbersOfBook[code].push_back(number);
    const auto take = [&](const QString& insert, const db::Params& params) {
        all.executeInBulk(insert, params);
    };
    for (const auto& vouchersOfBook : numbersOfBook) {
        const QString& code = vouchersOfBook.first;
        const std::vector<double>& numbers = vouchersOfBook.second;
        const auto book = std::ranges::find_if(kBooks, [&](const Book& book) { return code == book.code; });
        for (qsizetype first = 0; first < std::ssize(numbers); first += kVouchersAtATime) {
            const std::vector<double> some(
                numbers.begin() + first,
                numbers.begin() + std::min<qsizetype>(first + kVouchersAtATime, std::ssize(numbers)));
            db::Params key{code};
            key.insert(key.end(), some.begin(), some.end());
            all.executeInBulk(
                "DELETE FROM ALEDGER WHERE BOOK_CD = ? AND VOUCH_NO IN " + marks(std::ssize(some)), key);
            if (book != std::end(kBooks))
                book->post({take, some});
        }
    }
}

} // namespace

void repost(db::Connection& books, ZeroRows zeroRows, const std::function<void(RepostStep)>& starting) {
    const auto announce = [&](RepostStep step) {
        if (starting)
            starting(step);
    };

    db::Transaction all(books);
    refuseAnyUnpostable(books);
    postAll(books, all, announce, zeroRows);
    announce(RepostStep::Balances);
    RecalcClosingBalances(books);
    all.commit();
}

void repostChanged(db::Connection& books, const std::function<void(RepostStep)>& starting) {
    const auto announce = [&](RepostStep step) {
        if (starting)
            starting(step);
    };

    db::Transaction all(books);
    if (hasTooFewRowsToCompare(books)) {
        refuseAnyUnpostable(books);
        postAll(books, all, announce);
    } else {
        db::RowTally tally(books, "ALEDGER", {"BOOK_CD", "VOUCH_NO"});
        tally.countOutStored();
        try {
            for (const Book& book : kBooks) {
                announce(book.step);
                book.post({[&](const QString& insert, const db::Params& params) {
                    tally.countIn(insert, params);
                }});
            }
        } catch (const values::Error& error) {
            // A failure of the file would only be met again, and hidden behind what it leaves.
            const auto* ofTheBooks = dynamic_cast<const db::Error*>(&error);
            if (!ofTheBooks || ofTheBooks->kind() == db::Error::Kind::Statement ||
                ofTheBooks->kind() == db::Error::Kind::Constraint)
                refuseAnyUnpostable(books); // names the voucher whose rows could not be counted
            throw;
        }
        // Now that the vouchers' pages are at hand.
        refuseAnyUnpostable(books);
        const std::optional<Vouchers> changed = vouchersOf(tally.differingKeys());
        if (!changed || std::ssize(*changed) > std::max(kFewest, tally.groupCount() / kMendedPart))
            postAll(books, all, [](RepostStep) {});
        else
            postAgain(all, *changed);
    }
    announce(RepostStep::Balances);
    mendClosingBalances(books);
    all.commit();
}

} // namespace accounts
