#pragma once

#include "printing/documents.h"

#include <QTemporaryDir>

namespace templates {

/// The books of a made-up trader, in a temporary file, with vouchers saved as the program saves them.
class SampleBooks {
public:
    /// Awkward books have the longest texts that the columns hold, sums of crores, and a buyer in another
    /// state; bare ones have nothing that may be left out.
    enum class Kind { Usual, Awkward, Bare };

    explicit SampleBooks(Kind kind);

    db::Connection& books() { return m_books; }

    /// Each saves a voucher of so many lines, and returns its print.
    printing::PrintJob invoice(int design, int lines);
    printing::PrintJob quotation(int design, int lines);
    printing::PrintJob challan(int design, int lines);
    printing::PrintJob addressCard(int design, int lines);

private:
    struct Line;

    /// A text as these books have it; `size` is the most that its column holds.
    QString text(const QString& usual, int size) const;
    /// The same for a master's column that may be left empty.
    QString masterText(const QString& usual, int size) const;
    void addCompany();
    void addAccounts();
    void addItems();
    Line line(int index) const;

    Kind m_kind;
    QTemporaryDir m_folder;
    db::Connection m_books;
    printing::Company m_company;
    int m_vouchers = 0;
};

} // namespace templates
