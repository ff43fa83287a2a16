/*
 * Prints Qt values for googletest, which finds these global overloads by argument-dependent
 * lookup.
 */
#include "support/printers.h"

void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const QDate& date, std::ostream* out) {
    *out << date.toString(Qt::ISODate).toStdString();
}
