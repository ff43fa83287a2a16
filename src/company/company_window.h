#pragma once

#include "app/window.h"
#include "company/company_list.h"
#include "company/defaults.h"

namespace company {

/// Gives every window the period and the designs of the year that is opened.
void useParameters(const Parameters& parameters);

/// The first window: it lists the company-years, opens one, and creates, renames and deletes them.
class FRMCOMP : public app::Window {
public:
    enum Box { Name, FirstYear };

    FRMCOMP();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool Form_KeyDown(int key) override;
    bool boxKeyDown(int box, int key) override;

private:
    enum class Mode { Browse, NewCompany, NewYear, Rename };

    void addList();
    void addEntry();
    const CompanyYear& selected() const { return m_years.at(m_grid->currentRow()); }
    /// Reads the list again and selects the year of this data name, or else the first.
    void showList(const QString& dataName = {});
    void setMode(Mode mode);

    void openSelected();
    void begin(Mode mode, const QString& name, int firstYear);
    void saveEntry();
    void deleteSelected();

    CompanyList m_list;
    std::vector<CompanyYear> m_years;
    Mode m_mode = Mode::Browse;
    bool m_opened = false;

    forms::Grid* m_grid = nullptr;
    forms::Label* m_hint = nullptr;
    forms::Button* m_newCompany = nullptr;
    forms::Button* m_close = nullptr;
    /// The buttons that work on the selected row.
    std::vector<QWidget*> m_rowButtons;
    /// What is shown while a name or a year is being entered.
    std::vector<QWidget*> m_entry;
};

} // namespace company
