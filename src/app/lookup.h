#pragma once

#include "platform/db/connection.h"

#include <array>

namespace app {

enum class HelpKind {
    /// The distinct values of the first field.
    OneField,
    TwoFields,
    /// Two fields, and a list of further columns in the third.
    ThreeFields,
    /// The same, placed low so that the voucher's header stays in view.
    SalesItem
};

using HelpWidths = std::array<int, 14>;

// The list that the lookup window shows when it loads. Written by openLookup().
inline HelpKind gHelpKind = HelpKind::ThreeFields;
inline QString gHelpFrom, gHelpField1, gHelpField2, gHelpField3;
inline HelpWidths gHelpColWidths{};

/// A pick list. Its first column is what the operator's choice types back.
struct Lookup {
    enum class Search { ByName, ByNameWithoutCodeBox, ByCode };

    HelpKind kind;
    QString field1;
    QString field2;
    QString field3;
    /// All that follows FROM. A typed or stored text goes into it through db::quoted() only.
    QString from;
    /// In twips as designed; 0 hides a column.
    HelpWidths widths;
    /// Typing narrows the list by its second column (the name) or its first (the code). A list of one field
    /// is always searched by that field.
    Search search = Search::ByNameWithoutCodeBox;
};

QString lookupQuery(HelpKind kind, const QString& field1, const QString& field2, const QString& field3,
                    const QString& from);

/// The rows of a pick list, narrowed to those in which one column holds a text.
class LookupList {
public:
    explicit LookupList(db::Recordset rows = {});

    /// `text` is a plain value, without wildcards; letter case is ignored. A text that holds the one before
    /// it, as the next key typed makes it, is sought only in the rows still shown.
    void narrow(int column, const QString& text);

    const QStringList& columnNames() const { return m_rows.columnNames(); }
    int count() const { return static_cast<int>(m_shown.size()); }
    QString text(int row, int column) const;
    /// The first row shown whose first column is `code`; else the first row.
    int rowOf(const QString& code) const;

private:
    db::Recordset m_rows;
    std::vector<int> m_shown;
    /// What the rows shown were narrowed by.
    int m_column = -1;
    QString m_text;
};

} // namespace app
