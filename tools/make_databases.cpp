// make_databases FOLDER: gives a program folder the company list and the blank company-year, where it lacks
// them, under the password in its tolvane.ini.

#include "company/blank_files.h"
#include "platform/desktop/paths.h"
#include "platform/desktop/settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <iostream>

namespace {

/// Builds the file out of sight, so that an interrupted installation leaves no half of one.
void makeIfMissing(const QString& folder, const QString& name, const QString& password,
                   void (*build)(db::Connection&)) {
    const QString path = desktop::resolvePath(folder, name);
    if (QFile::exists(path))
        return;

    const QTemporaryDir workshop(folder + "/.installing");
    if (!workshop.isValid())
        throw values::Error(QString("%1 cannot be written: %2").arg(folder, workshop.errorString()));
    db::Connection database;
    database.create(workshop.filePath(name), password);
    build(database);
    database.close();
    if (!QFile::rename(workshop.filePath(name), path))
        throw values::Error(path + " cannot be created.");
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: make_databases FOLDER\n";
        return 2;
    }
    try {
        const QString folder = QCoreApplication::arguments().at(1);
        const QString password =
            desktop::Settings::read(desktop::resolvePath(folder, "tolvane.ini")).value("database/password");
        if (password.isEmpty())
            throw values::Error("tolvane.ini has no database password.");
        makeIfMissing(folder, company::kListFile, password, company::buildCompanyList);
        makeIfMissing(folder, company::kBlankFile, password, company::buildBlankBooks);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
