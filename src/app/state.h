#pragma once

#include "platform/db/connection.h"
#include "platform/desktop/settings.h"
#include "platform/values/date.h"

#include <QString>

/// What every window shares. Rules do not read these variables: they take what they need as arguments.
namespace app {

// The program. Written by Main, once.
inline QString gAppPath;
inline QString gAppVersion;
inline QString gDbType;
inline desktop::Settings gSettings;
/// Screen width over 800 and height over 600.
inline double gScaleX = 1;
inline double gScaleY = 1;
/// Colours of the report grids, as 0xRRGGBB.
inline quint32 gGridColour1 = 0, gGridColour2 = 0, gGridColour3 = 0, gGridColour4 = 0, gGridColour5 = 0,
               gGridColour6 = 0;
/// The company list.
inline db::Connection gListConn;
/// No other program had the file open as it was opened: the company list, as Main found it, and then the
/// open year, as the company window found it.
inline bool gNoLockFile = false;

// The open company-year. Written by the company window; the company details window renames the company.
inline db::Connection gConn;
inline QString gCompId;
inline QString gCompName;
inline QString gDataPath;
inline QString gDataNm;
inline QString gFromYearText;
inline QString gToYearText;

// From the company's parameter rows. Written when the main window loads; the design window changes the
// design numbers.
inline QDate gPeriodFrom;
inline QDate gPeriodTo;
inline int gFmtInvoice = 1;
inline int gFmtQuot = 7;
inline int gFmtChallan = 8;

// The company's particulars. Written by the main window's load and by the company details window.
inline QString gCompAddress, gCompAdd1, gCompAdd2, gCompArea, gCompCity, gCompPin, gCompState, gCompStateCd;
inline QString gCompPhone1, gCompPhone2, gCompEmail, gCompGstin, gCompPlaNo;
inline QString gCompBankName, gCompBankBranch, gCompIfsc, gCompBankAcNo;
inline QString gCompTinNo, gCompCstNo, gCompExDetail, gCompExRegNo, gCompRange, gCompDivision,
    gCompCommissionerate;

// Written by the main window's load.
inline QString gDateKeyHelp;
inline bool gHideLines = false;
inline QString gMobNoCo;
/// Always empty: there is no login.
inline const QString gUserName;

// What the window about to open is to be. Written by the menus, and by a window that asks for a print.
inline QString gEntryType;
inline QString gMasterKind;
inline QString gPrintKind;
/// "PRN" or "PDF". Written by the print dialog.
inline QString gPrintMode;
/// The PDF file being written. Written by the document prints and the report output.
inline QString gPdfPath;

// The codes on which an account or item lookup opens. Written by the windows that enter them.
inline QString gLastAccCode;
inline QString gLastItemCode;

inline values::Period accountingPeriod() {
    return {gPeriodFrom, gPeriodTo};
}

/// The password of the company list and of every company-year file.
QString databasePassword();

/// The path of a file or folder below the program folder, whatever its letter case.
QString programPath(const QString& relative);

} // namespace app
