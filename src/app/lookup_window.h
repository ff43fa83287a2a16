#pragma once

#include "app/lookup.h"
#include "app/window.h"

namespace app {

/// Opens the pick list over the calling window. The choice arrives as keystrokes, without an Enter, in the
/// box that had the focus.
void openLookup(const Lookup& lookup);

/// The lookup window: the one pick list of the program.
class FRMHLP : public ChildWindow {
public:
    FRMHLP();

    void searchBy(Lookup::Search search);
    const forms::Grid& list() const { return *grdDataGrid; }

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool takesKey(QWidget& control, const QKeyEvent& event) override;

private:
    enum Box { Text1 = 1, Text2 = 2 };

    bool searchesByName() const;
    void type(QChar character);
    void search(const QString& text);
    void LayoutGrid();
    void showRows(int currentRow);
    void choose();

    forms::Grid* grdDataGrid;
    LookupList m_rows;
};

} // namespace app
