#pragma once

#include "platform/db/connection.h"

#include <vector>

namespace company {

/// The most characters of a company's name.
inline constexpr int kLongestName = 100;
inline constexpr auto kBlankName = "Blank Name Not Allowed For Company";

/// One financial year of one company: a row of the list, and a file.
struct CompanyYear {
    QString code;
    QString name;
    QString fromYear;
    QString toYear;

    /// The file's name without its extension, with which its rows are stamped: "M00126".
    QString dataName() const { return code + fromYear.right(2); }
    bool operator==(const CompanyYear&) const = default;
};

/// The year in whose April the financial year of `day` begins.
int financialYearOf(QDate day);

/// Renames a company in all its years.
void renameCompany(db::Connection& list, const QString& code, const QString& name);

/// The company list and the company-year files beside it. Every change is made to both or to neither, and no
/// file is ever overwritten or erased.
class CompanyList {
public:
    CompanyList(db::Connection& list, QString folder) : m_list(list), m_folder(std::move(folder)) {}

    /// By company, its latest year first.
    std::vector<CompanyYear> years() const;
    /// Lists again each year whose file is in the folder under its own name while the list lacks it, as when
    /// the file was brought back from DELETED: under the name that the company's other years bear, else the
    /// one that its own books keep, else its code. Returns the years taken back.
    std::vector<CompanyYear> takeBackLostYears(const QString& password);
    /// The first year of the financial year after the company's latest.
    int nextYearOf(const QString& code) const;
    QString pathOf(const CompanyYear& year) const;

    CompanyYear addCompany(const QString& name, int firstYear);
    CompanyYear addYear(const CompanyYear& ofCompany, int firstYear);
    /// Takes the year off the list and moves its file into the folder DELETED. Returns the file's new path;
    /// nothing when it was missing.
    QString remove(const CompanyYear& year);

    /// Opens the year's file on `books` and holds it against every other running copy of the program, until
    /// `books` is closed; `books` stays closed on a failure, and when another copy holds the file. Returns
    /// whether the year's file had no lock file beside it as it was opened: no other program had it open, nor
    /// left its lock file behind.
    bool open(const CompanyYear& year, db::Connection& books, const QString& password) const;

    /// Notes that nobody is working on the books.
    void logOff();

private:
    QString nextCode() const;

    db::Connection& m_list;
    QString m_folder;
};

} // namespace company
