#include "accounts/final_accounts.h"

namespace accounts {

void BuildFinalAccounts(db::Connection& books, values::Period period) {
    db::Transaction build(books);
    books.execute("DELETE FROM T_FINALNEW");
    books.execute("INSERT INTO T_FINALNEW SELECT ACCOUNT.GROUP_CD, GROUP_NAME, ACC_CD, ACC_NAME,"
                  " IIf(OP_BAL > 0, OP_BAL, 0) AS OP_BALDR, IIf(OP_BAL < 0, -OP_BAL, 0) AS OP_BALCR"
                  " FROM GRP INNER JOIN ACCOUNT ON GRP.GROUP_CD = ACCOUNT.GROUP_CD"
                  " ORDER BY ACCOUNT.GROUP_CD, ACC_CD");
    books.execute("INSERT INTO T_FINALNEW SELECT PARTY_CD AS ACC_CD,"
                  " IIf(VOUCH_TYPE = 'D', Sum(VOUCH_AMT), 0) AS TR_BALDR,"
                  " IIf(VOUCH_TYPE = 'C', Sum(VOUCH_AMT), 0) AS TR_BALCR"
                  " FROM ALEDGER WHERE VOUCH_DT >= ? AND VOUCH_DT <= ? GROUP BY PARTY_CD, VOUCH_TYPE",
                  {period.from, period.to});
    // Group 10 is the opening stock, and the assets and liabilities begin at 70.
    books.execute("INSERT INTO T_FINALNEW SELECT PARTY_CD AS ACC_CD,"
                  " IIf(VOUCH_TYPE = 'D', Sum(VOUCH_AMT), 0) AS OP_BALTDR,"
                  " IIf(VOUCH_TYPE = 'C', Sum(VOUCH_AMT), 0) AS OP_BALTCR"
                  " FROM ALEDGER INNER JOIN ACCOUNT ON ALEDGER.PARTY_CD = ACCOUNT.ACC_CD"
                  " WHERE VOUCH_DT < ? AND (GROUP_CD = 10 OR GROUP_CD >= 70) GROUP BY PARTY_CD, VOUCH_TYPE",
                  {period.from});
    books.execute("UPDATE T_FINALNEW INNER JOIN ACCOUNT ON T_FINALNEW.ACC_CD = ACCOUNT.ACC_CD"
                  " SET T_FINALNEW.GROUP_CD = ACCOUNT.GROUP_CD, T_FINALNEW.ACC_NAME = ACCOUNT.ACC_NAME");
    books.execute("UPDATE T_FINALNEW INNER JOIN GRP ON T_FINALNEW.GROUP_CD = GRP.GROUP_CD"
                  " SET T_FINALNEW.GROUP_NAME = GRP.GROUP_NAME");
    build.commit();
}

} // namespace accounts
