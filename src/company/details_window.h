/*
 * Declares the form for the open company's particulars, which fills its boxes on loading and
 * writes them back only through the save button.
 */
#pragma once

#include "app/window.h"

namespace company {

/// The window in which the particulars of the open company are kept.
class stngs : public app::ChildWindow {
public:
    // The numbers are fixed and have gaps; the tab order comes from kFields, not from here.
    enum Box {
        Pan = 0,
        Gstin = 1,
        Name = 2,
        Branch = 3,
        BankName = 4,
        Address = 5,
        Ifsc = 6,
        StateCode = 7,
        AccountNo = 8,
        State = 9,
        Phone1 = 10,
        Phone2 = 11,
        Email = 12,
        Pin = 14,
        Place = 21
    };

    stngs();

protected:
    void Form_Load() override { LoadCompanySettings(); }
    bool Form_KeyDown(int key) override;
    bool boxKeyDown(int box, int key) override;

private:
    void LoadCompanySettings();
    void SaveCompanySettings();
    void CMDSAVE_Click();
};

} // namespace company
