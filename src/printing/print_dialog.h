#pragma once

#include "app/window.h"
#include "printing/print_request.h"

namespace printing {

struct PrintJob;

/// The layout sheet of the kind that the print dialog was opened for. Written by the dialog.
inline QString gVoucherSet;

/// The print dialog: the one door through which a saved voucher or an address card reaches the printer or a
/// PDF file. Open it with openPrintDialog().
class dlg1 : public app::ChildWindow {
public:
    dlg1();

    void take(PrintRequest request);

    /// Each puts out one document in the mode app::gPrintMode, and tells the operator when it cannot.
    static void GSTINV_PRINTXL(double number);
    static void prin_QUOT_EXCEL(double number, const QString& entryType);
    static void PRINT_CHALLAN(double number, const QString& book);
    static void VOUCHER_PRINT(const QString& accountCode);

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool Form_KeyDown(int key) override;
    bool boxKeyDown(int box, int key) override;
    void boxGotFocus(int box) override;

private:
    enum Box { Text4 = 4 };

    /// A window that has stepped aside for the dialog.
    struct Opener {
        QPointer<forms::Form> window;
        std::function<void()> onClose;
    };

    void output(const char* mode);
    void cmdinv_Click();
    static void print(const std::function<PrintJob()>& prepare, const QString& failureTitle = {});

    forms::Button* cmdpdf;
    std::vector<Opener> m_openers;
};

} // namespace printing
