#pragma once

#include "platform/db/connection.h"
#include "reportout/report_table.h"
#include "reports/request.h"

#include <memory>
#include <vector>

namespace reports {

/// The operator, as a running report sees them. No transaction is open during a call.
class Dialogue {
public:
    virtual ~Dialogue() = default;

    /// True for Yes.
    virtual bool ask(const QString& question) = 0;
    virtual void warn(const QString& message) = 0;
};

struct Outcome {
    /// None when the operator is to be told that there are no records.
    std::shared_ptr<reportout::ReportTable> table;
    /// Empty when the report keeps its own title.
    QString title;
};

/// What sets a report apart in the window.
enum class Kind {
    Dated,    ///< Nothing.
    Undated,  ///< Its date boxes are disabled.
    Prices,   ///< Its last field is captioned as the size.
    Gstr1,    ///< A monthly return, titled with the company's GSTIN; a from-date proposes its month's end.
    Accounts, ///< Its category field holds an account group.
};

/// One entry of the LISTS or REPORTS menu.
struct Report {
    /// What the menu puts into app::gPrintKind.
    const char* key;
    const char* title;
    Kind kind;
    /// The fields that the window enables.
    std::vector<Field> fields;
    /// The setting that holds the address of its help video.
    const char* video;
    /// Throws values::Error when the books cannot be read.
    Outcome (*run)(db::Connection& books, const Request& request, Dialogue& dialogue);
};

/// The report of exactly this key. For any other it is one without fields that has nothing to `run`.
const Report& reportOf(const QString& key);

} // namespace reports
