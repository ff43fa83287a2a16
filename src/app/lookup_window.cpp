/*
 * Shows one pick list at a time and types the chosen code into the box that asked for it.
 * openLookup() leaves the request in globals, Form_Load() reads them to run the query, and
 * takesKey() then steers the keys: characters and Backspace go to search(), which narrows the rows
 * and refills the grid, while Enter goes to choose(). The search boxes only display the text
 * sought.
 */
#include "app/lookup_window.h"

#include "platform/forms/application.h"

#include <QKeyEvent>

namespace app {
namespace {

using forms::BoxUse;
using forms::KeyFilter;

constexpr QRgb kListText = 0x000080;

} // namespace

void openLookup(const Lookup& lookup) {
    // A list that is still open was asked for by another box, and its choice would land in this one.
    if (auto* stale = forms::loadedForm<FRMHLP>())
        stale->unload();

    // Written before the window loads, because Form_Load() builds its query from them. The stale
    // window has to be unloaded earlier still, as its Form_Unload() clears the widths.
    gHelpKind = lookup.kind;
    gHelpField1 = lookup.field1;
    gHelpField2 = lookup.field2;
    gHelpField3 = lookup.field3;
    gHelpFrom = lookup.from;
    gHelpColWidths = lookup.widths;
    auto& window = loadWindow<FRMHLP>();
    window.searchBy(lookup.kind == HelpKind::OneField ? Lookup::Search::ByCode : lookup.search);
    window.present();
}

FRMHLP::FRMHLP()
    : ChildWindow("Help", {11895, 6780}, Menus::Untouched), grdDataGrid(&addGrid({0, 0, 11895, 6375})) {
    grdDataGrid->setFocusPolicy(Qt::StrongFocus);
    grdDataGrid->setColours(forms::colour::Grid, kListText);
    connect(grdDataGrid, &forms::Grid::doubleClicked, this, &FRMHLP::choose);
    addBox({Text1, {0, 6390, 1215, 375}, KeyFilter::None, 0, BoxUse::Display});
    addBox({Text2, {1230, 6390, 10665, 375}, KeyFilter::None, 0, BoxUse::Display});
}

void FRMHLP::searchBy(Lookup::Search search) {
    // ByName leaves both boxes in view. Which box is hidden is also what searchesByName() goes by.
    box(Text1).setHidden(search == Lookup::Search::ByNameWithoutCodeBox);
    box(Text2).setHidden(search == Lookup::Search::ByCode);
}

void FRMHLP::Form_Load() {
    m_rows =
        LookupList(gConn.query(lookupQuery(gHelpKind, gHelpField1, gHelpField2, gHelpField3, gHelpFrom)));
    LayoutGrid();

    // A list of items or accounts opens on the one last used, told by its first column; other
    // lists open on the first row.
    const QString first = m_rows.columnNames().value(0).toUpper();
    showRows(first == "ITEM_CD"  ? m_rows.rowOf(gLastItemCode)
             : first == "ACC_CD" ? m_rows.rowOf(gLastAccCode)
                                 : 0);
    if (gHelpKind == HelpKind::SalesItem)
        CenterInMain(*this, Placement::Low);
    ShowStatus("Type To Find and Enter To Proceed");
}

void FRMHLP::Form_Unload() {
    gHelpColWidths = {};
}

void FRMHLP::LayoutGrid() {
    std::vector<forms::GridColumn> columns;
    for (const QString& name : m_rows.columnNames()) {
        // Columns beyond the widths given get 0, which hides them.
        const double width = columns.size() < gHelpColWidths.size() ? gHelpColWidths[columns.size()] : 0;
        // Drops a table prefix: "A.ITEM_CD" is headed "ITEM_CD".
        columns.push_back({name.section('.', -1), width});
    }
    grdDataGrid->setColumns(std::move(columns));
}

void FRMHLP::showRows(int currentRow) {
    // The grid gets a row count and a way to read cells, so it must be told again after each
    // narrowing.
    grdDataGrid->setRows(m_rows.count(), [this](int row, int column) { return m_rows.text(row, column); });
    grdDataGrid->setCurrentRow(currentRow);
}

bool FRMHLP::searchesByName() const {
    // Asks isHidden(), since isVisible() would be false for both boxes until the window itself is
    // shown.
    return !box(Text2).isHidden();
}

bool FRMHLP::takesKey(QWidget& control, const QKeyEvent& event) {
    const QString typed = event.text();
    const QString sought = box(searchesByName() ? Text2 : Text1).text();
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        choose();
    } else if (event.key() == Qt::Key_Escape) {
        unload();
    } else if (event.key() == Qt::Key_Backspace) {
        // With nothing left to remove, the key is still taken and does nothing.
        if (!sought.isEmpty())
            search(sought.chopped(1));
    } else if (!typed.isEmpty() && typed.front().isPrint() && !event.modifiers().testFlag(Qt::AltModifier)) {
        type(typed.front());
    } else {
        return ChildWindow::takesKey(control, event);
    }
    return true;
}

void FRMHLP::type(QChar character) {
    // These three bypass the key filter and are sought as typed.
    const bool matchesItself = QStringView(u"%'\"").contains(character);
    const QChar kept =
        matchesItself ? character : forms::FilterKeyLookup(character.unicode(), KeyFilter::Code);
    const bool refused = kept < ' ';
    // A name search puts a double quote for a character the filter refuses; a code search drops
    // it, along with underscores and anything beyond ASCII.
    if (searchesByName())
        search(box(Text2).text() + (refused ? QChar('"') : kept));
    else if (!refused && kept != '_' && kept.unicode() < 0x80)
        search(box(Text1).text() + kept);
}

void FRMHLP::search(const QString& text) {
    // An empty text shows again every row read when the list opened: reading them afresh would make the last
    // Backspace wait on 100,000 rows, and nothing else writes them while the operator is choosing.
    m_rows.narrow(searchesByName() ? 1 : 0, text);
    box(searchesByName() ? Text2 : Text1).setText(text);
    showRows(0);
}

void FRMHLP::choose() {
    // No row is current when nothing matches, and then the window just closes. The code is read
    // before unload() because the rows belong to this window.
    if (const int row = grdDataGrid->currentRow(); row >= 0)
        forms::Application::sendKeys(m_rows.text(row, 0));
    unload();
}

} // namespace app
