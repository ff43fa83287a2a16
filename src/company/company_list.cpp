/*
 * Keeps the rows of the company list in step with the database files in the program's folder. A
 * year's file name comes from its code and first year, so a row leads to its file and a file found
 * without a row can be listed again. Adding and removing a year change the row inside a
 * transaction, then the file, and commit last, with a guard that undoes the file's change if the
 * commit fails. Opening a year takes its file for sole use and reports whether a lock file was
 * there beforehand.
 */
#include "company/company_list.h"

#include "company/blank_files.h"
#include "platform/db/lock_file.h"
#include "platform/desktop/paths.h"
#include "platform/values/clock.h"
#include "platform/values/date.h"
#include "platform/values/number.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryFile>

#include <optional>

#include <unistd.h>

namespace company {
namespace {

/// A file's name has room for two digits of the year, and a code for three of the number.
constexpr int kEarliestYear = 2000;
constexpr int kLatestYear = 2099;
constexpr int kHighestCode = 999;

constexpr auto kDeletedFolder = "DELETED";

// Returns its own argument, so the result must be copied before a temporary passed to it goes
// away, as addCompany does within one expression.
const QString& checkedName(const QString& name) {
    if (name.isEmpty())
        throw values::Error(kBlankName);
    return name;
}

/// The copy gets its name only when all of it is on the disk, and never in place of another file.
void copyFile(const QString& from, const QString& to) {
    QFile blank(from);
    const QByteArray bytes = blank.open(QIODevice::ReadOnly) ? blank.readAll() : QByteArray();
    // Comparing the sizes catches a read that stopped short, which readAll does not report by
    // itself.
    if (!blank.isOpen() || bytes.size() != blank.size())
        throw values::Error(
            QString("The blank database %1 cannot be read: %2").arg(from, blank.errorString()));

    // The temporary file is made beside its target, so that the rename stays within one file
    // system. If a step fails, its destructor removes the partial copy.
    QTemporaryFile copy(to + ".XXXXXX");
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush() || ::fsync(copy.handle()) != 0 ||
        !copy.rename(to))
        throw values::Error(QString("%1 cannot be created: %2").arg(to, desktop::writeFailure(copy)));
    // Without this the destructor would delete the finished file under its new name.
    copy.setAutoRemove(false);
}

void listYear(db::Connection& list, const CompanyYear& year) {
    list.insert("compny", {{"comp_id", year.code},
                           {"comp_name", year.name},
                           {"fromyr", year.fromYear},
                           {"toyr", year.toYear},
                           {"DATANM", year.dataName()},
                           {"DATASENT", "N"}});
}

/// The name that a company's books keep for it; empty when they cannot be read.
QString nameInBooks(const QString& path, const QString& password) {
    try {
        db::Connection books;
        books.open(path, password);
        return books.scalar("SELECT TOP 1 COMPNM FROM COMP_DET").text().trimmed();
    } catch (const values::Error&) {
        return {};
    }
}

/// Moves a database file together with the journal of an interrupted write, without which it would be
/// damaged.
bool moveDatabase(const QString& from, const QString& to) {
    if (!QFile::rename(from, to))
        return false;
    if (!QFile::exists(from + "-journal") || QFile::rename(from + "-journal", to + "-journal"))
        return true;
    // The journal stayed behind, so the database is renamed back to keep the two together under
    // the old name.
    QFile::rename(to, from);
    return false;
}

QString freePathAmongDeleted(const QString& folder, const QString& dataName) {
    const QDir deleted(desktop::resolvePath(folder, kDeletedFolder));
    deleted.mkpath(".");
    const QString stem =
        desktop::safeFileName(dataName) + values::formatDate(values::today(), u" yyyy-mm-dd");
    QString name = stem + ".mdb";
    // If the day's name is taken, \"(2)\" is added, then \"(3)\" and so on, so that a year deleted
    // twice in one day keeps both files.
    for (int n = 2; deleted.exists(name); ++n)
        name = QString("%1 (%2).mdb").arg(stem).arg(n);
    return deleted.filePath(name);
}

} // namespace

int financialYearOf(QDate day) {
    // January to March belong to the year before: a day in March 2026 gives 2025, and one in April
    // 2026 gives 2026.
    return day.month() >= 4 ? day.year() : day.year() - 1;
}

void renameCompany(db::Connection& list, const QString& code, const QString& name) {
    // The name is checked before the statement runs, so a blank one changes no row. Matching on
    // the code alone reaches all the company's years.
    list.execute("UPDATE compny SET comp_name = ? WHERE COMP_ID = ?", {checkedName(name), code});
}

std::vector<CompanyYear> CompanyList::years() const {
    std::vector<CompanyYear> years;
    // The years are stored as text, which sorts like the numbers because they have four digits.
    for (const db::Row& row :
         m_list.query("SELECT comp_id, comp_name, fromyr, toyr FROM compny ORDER BY comp_id, fromyr DESC"))
        years.push_back({row[0].text(), row[1].text(), row[2].text(), row[3].text()});
    return years;
}

std::vector<CompanyYear> CompanyList::takeBackLostYears(const QString& password) {
    // A year's file is named for its company's code and the last two digits of its first year: M00126.mdb.
    static const QRegularExpression yearFile("^(M\\d{3})(\\d{2})\\.mdb$",
                                             QRegularExpression::CaseInsensitiveOption);
    std::vector<CompanyYear> listed = years();
    std::vector<CompanyYear> takenBack;
    for (const QString& file : QDir(m_folder).entryList({"M*.mdb"}, QDir::Files)) {
        const QRegularExpressionMatch parts = yearFile.match(file);
        if (!parts.hasMatch())
            continue;
        // For M00126.mdb this gives the code M001 and the years 2026 and 2027. The code is put in
        // capitals because the pattern also accepts small letters.
        CompanyYear year{parts.captured(1).toUpper(), {}, QString::number(2000 + parts.captured(2).toInt())};
        year.toYear = QString::number(year.fromYear.toInt() + 1);
        const auto sameCompany = [&](const CompanyYear& other) { return other.code == year.code; };
        if (std::ranges::any_of(listed, [&](const CompanyYear& other) {
                return sameCompany(other) && other.fromYear == year.fromYear;
            }))
            continue;
        const auto named = std::ranges::find_if(listed, sameCompany);
        // The books are opened only when no listed year of the company can give the name.
        year.name = named != listed.end() ? named->name : nameInBooks(pathOf(year), password);
        if (year.name.isEmpty())
            year.name = year.code;
        listYear(m_list, year);
        // Added to the working list as well, so that the company's next lost file takes the same
        // name without its books being opened.
        listed.push_back(year);
        takenBack.push_back(year);
    }
    return takenBack;
}

int CompanyList::nextYearOf(const QString& code) const {
    // The year in which the latest one ends is the one in which the next begins: after 2026-2027
    // comes 2027.
    return m_list.scalar("SELECT MAX(toyr) FROM compny WHERE comp_id = ?", {code}).text().toInt();
}

QString CompanyList::pathOf(const CompanyYear& year) const {
    return desktop::resolvePath(m_folder, desktop::safeFileName(year.dataName() + ".mdb"));
}

QString CompanyList::nextCode() const {
    // The letter is dropped to count on: after M012 the first code tried is M013. Codes freed
    // below the highest are not looked for.
    const int highest = m_list.scalar("SELECT MAX(comp_id) FROM compny").text().mid(1).toInt();
    for (int number = highest + 1; number <= kHighestCode; ++number) {
        const QString code = 'M' + values::formatNumber(number, u"000");
        // A file that the list has lost keeps its code to itself.
        if (QDir(m_folder).entryList({code + "??.mdb"}).isEmpty())
            return code;
    }
    throw values::Error("There is no company code left.");
}

CompanyYear CompanyList::addCompany(const QString& name, int firstYear) {
    // Only the code and name are filled in here; addYear works out both years.
    return addYear({nextCode(), checkedName(name.trimmed())}, firstYear);
}

CompanyYear CompanyList::addYear(const CompanyYear& ofCompany, int firstYear) {
    if (firstYear < kEarliestYear || firstYear > kLatestYear)
        throw values::Error(QString("Enter a year from %1 to %2.").arg(kEarliestYear).arg(kLatestYear));
    const CompanyYear year{ofCompany.code, ofCompany.name, QString::number(firstYear),
                           QString::number(firstYear + 1)};

    db::Transaction add(m_list);
    if (m_list.firstRow("SELECT comp_id FROM compny WHERE comp_id = ? AND fromyr = ?",
                        {year.code, year.fromYear}))
        throw values::Error(
            QString("%1 already has the year %2-%3.").arg(year.name, year.fromYear, year.toYear));
    const QString path = pathOf(year);
    if (QFile::exists(path))
        throw values::Error(QString("The file %1 already exists.").arg(path));

    // The row is added before the copy, so if the copy fails the transaction ends without a commit
    // and the row goes with it.
    listYear(m_list, year);
    copyFile(desktop::resolvePath(m_folder, kBlankFile), path);
    // Set up only once the copy has succeeded, so that it can remove only the file made here. It
    // acts if the commit fails.
    QScopeGuard takeBack([&] { QFile::remove(path); });
    add.commit();
    takeBack.dismiss();
    return year;
}

QString CompanyList::remove(const CompanyYear& year) {
    const QString path = pathOf(year);
    db::Transaction removal(m_list);
    m_list.execute("DELETE * FROM compny WHERE comp_id = ? AND fromyr = ?", {year.code, year.fromYear});
    // With no file to move, only the row goes, and the empty path tells the caller so.
    if (!QFile::exists(path)) {
        removal.commit();
        return {};
    }

    const QString inUse = QString("%1 is open in another copy of the program.").arg(year.name);
    // Held meanwhile, so that no copy opens the year as it goes.
    std::optional<db::SoleUse> hold;
    try {
        hold.emplace(path);
    } catch (const db::Error& error) {
        // Only this kind is reworded for the user; other database errors go on unchanged.
        if (error.kind() == db::Error::Kind::InUse)
            throw values::Error(inUse);
        throw;
    }
    // Held by another copy or by another program. A lock file that nobody holds keeps nobody out, and stays.
    if (db::isLockFileHeld(path))
        throw values::Error(inUse);
    const QString aside = freePathAmongDeleted(m_folder, year.dataName());
    if (!moveDatabase(path, aside))
        throw values::Error(QString("%1 cannot be moved to %2.").arg(path, aside));
    // If the commit fails, the file returns to its place to match the row that stays. The hold was
    // declared earlier and so is released after this guard has run.
    QScopeGuard putBack([&] { moveDatabase(aside, path); });
    removal.commit();
    putBack.dismiss();
    return aside;
}

bool CompanyList::open(const CompanyYear& year, db::Connection& books, const QString& password) const {
    const QString path = pathOf(year);
    // Asked before the file is opened, since opening makes a lock file; and of this year alone, since another
    // program may have one year open and not another.
    const bool alone = !db::hasLockFile(path);
    try {
        books.open(path, password, db::Connection::Use::Sole);
    } catch (const db::Error& error) {
        // Only a year in use gets the message that names it. Other failures keep their own kind
        // and text.
        if (error.kind() != db::Error::Kind::InUse)
            throw;
        throw values::Error(QString("The year %1-%2 of %3 is open in another copy of the program on this "
                                    "computer. Work in it there, or open another year here.")
                                .arg(year.fromYear, year.toYear, year.name));
    }
    return alone;
}

void CompanyList::logOff() {
    // There is no condition, so the mark is cleared in each row of the table.
    m_list.execute("UPDATE USER1 SET LOGGEDON = 'N'");
}

} // namespace company
