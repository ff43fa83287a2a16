#include "accounts/repost.h"

#include "accounts/balances.h"
#include "accounts/ledger.h"
#include "app/codes.h"

#include <initializer_list>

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

void post(db::Transaction& all, const Source& source, std::initializer_list<RowRule> rules) {
    for (const RowRule& rule : rules) {
        all.executeInBulk(
            QString("INSERT INTO ALEDGER (VOUCH_NO, VOUCH_DT, BOOK_CD, VOUCH_TYPE, PARTY_CD, PARTY_TCD,"
                    " VOUCH_AMT, PARTY_BL, NARRATION, %1)"
                    " SELECT VOUCH_NO, VOUCH_DT, BOOK_CD, %2, %3, %4, %5, %6, %7, %8 FROM %9")
                .arg(source.moreColumns, rule.type, rule.account, rule.contra, rule.amount, rule.reference,
                     rule.narration, rule.more, source.from) +
            (rule.condition.isEmpty() ? QString() : " AND " + rule.condition));
    }
}

/// The texts of `columns` with blanks between them, cut to what the ledger holds.
QString joined(const QStringList& columns) {
    return QString("MID(%1, 1, %2)").arg(columns.join(" + ' ' + ")).arg(ledger::kNarrationLength);
}

void rcpy_post_new(db::Transaction& all) {
    const QString more = "RPTPAY_DTL, '.', NARRATION1, CHQ_NO, CHQ_CLG_DT, VOUCH_NO";
    post(all, {"RPTPAY WHERE BOOK_CD = 'RC'", "BW_AB, SUB_DESC, NARR1, CHQ_NO, CHQ_CLG_DT, SRNO"},
         {{"'D'", "CSHBNK_CD", "PARTY_CD", "AMOUNT", "REF_NO", "NARRATION", more},
          {"'C'", "PARTY_CD", "CSHBNK_CD", "AMOUNT", "REF_NO", "NARRATION", more}});
}

void SAPUGSTPOST(db::Transaction& all) {
    const auto tax = [](const char* account, const QString& total) {
        return RowRule{"'C'",  db::quoted(account), "PARTY_CD",  total,
                       "NULL", "NARRATION",         "'A', NULL", total + " <> 0"};
    };
    post(all, {"SALE WHERE BOOK_CD = 'SA' AND GSTPOST = 1", "BW_AB, SUB_DESC"},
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

void CHLNACPOST(db::Transaction& all) {
    const QString sales = db::quoted(app::account::Sales);
    const QString narration = joined({"NARRATION", "GR_NO", "DESTI"});
    // A challan keeps fractions of a paisa; the ledger does not.
    const QString amount = "ROUND(NET_AMT, 2)";
    // STR takes only a number, and puts a blank before it.
    const QString number = "IIf(TRIM(STR(VAL(CHLN_NO))) = CHLN_NO, STR(VAL(CHLN_NO)), CHLN_NO)";
    post(all, {"CHLN WHERE BOOK_CD = 'CH'", "BW_AB, SUB_DESC"},
         {{"'D'", "PARTY_CD", sales, amount, number, narration, "'A', '0'"},
          {"'C'", sales, "PARTY_CD", amount, number, narration, "'A', '0'"}});
}

} // namespace

void repost(db::Connection& books, ZeroRows zeroRows, const std::function<void(RepostStep)>& starting) {
    const auto announce = [&](RepostStep step) {
        if (starting)
            starting(step);
    };

    db::Transaction all(books);
    all.executeInBulk("DELETE FROM ALEDGER");
    announce(RepostStep::Receipts);
    rcpy_post_new(all);
    announce(RepostStep::Sales);
    SAPUGSTPOST(all);
    announce(RepostStep::Challans);
    CHLNACPOST(all);
    if (zeroRows == ZeroRows::Remove)
        all.executeInBulk("DELETE FROM ALEDGER WHERE VOUCH_AMT = 0");
    announce(RepostStep::Balances);
    RecalcClosingBalances(books);
    all.commit();
}

} // namespace accounts
