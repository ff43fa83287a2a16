/*
 * Builds and runs the form for the open company's particulars from one table, kFields, which ties
 * each box to its caption, place, key filter, member of Details and program-wide copy. Loading
 * fills the boxes from the books and then overlays a few with the program-wide copies. Saving
 * gathers the boxes into a Details, passes it to saveDetails and copies what was stored back into
 * the program-wide texts.
 */
#include "company/details_window.h"

#include "app/entry_window.h"
#include "app/main_window.h"
#include "company/details.h"

#include <algorithm>

namespace company {
namespace {

using enum forms::KeyFilter;

constexpr double kRowHeight = 375;
constexpr double kMargin = 240;
constexpr double kCaptionGap = 45;

// A new particular needs a row here, a number in Box and, unless it is kept outside COMP_DET as
// the name is, a row in kParticulars.
struct Field {
    stngs::Box box;
    const char* caption;
    /// The caption has the room from here up to the box.
    double captionLeft;
    double left;
    double top;
    double width;
    forms::KeyFilter filter;
    QString Details::*particular;
    /// The program-wide copy.
    QString* copy;
};

/// In tab order.
const Field kFields[] = {
    {stngs::Name, "Company Name", 240, 1680, 240, 4575, Code, &Details::name, &app::gCompName},
    {stngs::Address, "Address ", 240, 1320, 720, 4935, Code, &Details::address, &app::gCompAddress},
    {stngs::Gstin, "Company GSTIN No", 240, 1920, 1200, 4335, Code, &Details::gstin, &app::gCompGstin},
    {stngs::Place, "Place", 240, 840, 1680, 1815, Code, &Details::city, &app::gCompCity},
    {stngs::State, "State", 2640, 3240, 1680, 1575, Code, &Details::state, &app::gCompState},
    {stngs::StateCode, "State Code", 4800, 5760, 1680, 495, Code, &Details::stateCode, &app::gCompStateCd},
    {stngs::Phone1, "Phone 1", 240, 1080, 2160, 2175, Number, &Details::phone1, &app::gCompPhone1},
    {stngs::Phone2, "Phone 2", 3240, 4080, 2160, 2175, Number, &Details::phone2, &app::gCompPhone2},
    {stngs::Pan, "Pan No ", 240, 1080, 2640, 2775, Code, &Details::pan, &app::gCompPlaNo},
    {stngs::Pin, "Pin Code", 3840, 4800, 2640, 1455, Code, &Details::pin, &app::gCompPin},
    {stngs::Email, "Email Address", 240, 1560, 3120, 4695, None, &Details::email, &app::gCompEmail},
    {stngs::BankName, "Bank Name", 240, 1320, 3600, 2535, Code, &Details::bankName, &app::gCompBankName},
    {stngs::Branch, "Branch", 3840, 4800, 3600, 1455, Code, &Details::branch, &app::gCompBankBranch},
    {stngs::AccountNo, "A/c No", 240, 1320, 4080, 2535, Code, &Details::accountNo, &app::gCompBankAcNo},
    {stngs::Ifsc, "IFSC Code", 3840, 4800, 4080, 1455, Code, &Details::ifsc, &app::gCompIfsc},
};

} // namespace

stngs::stngs() : ChildWindow("Company Details", {7980, 5880}, Menus::MastersAndUtilities) {
    addOutline({120, 120, 7740, 4455});
    for (const Field& field : kFields) {
        // A caption that follows another box keeps away from it, and close to its own.
        const double room = field.left - field.captionLeft - kCaptionGap;
        // For State the room is 3240 - 2640 - 45 = 555, and the caption is aligned right because
        // 2640 lies beyond the margin of 240.
        addLabel({.caption = field.caption,
                  .rect = {field.captionLeft, field.top, room, kRowHeight},
                  .alignment = field.captionLeft > kMargin ? Qt::AlignRight : Qt::AlignLeft});
        addBox({field.box,
                {field.left, field.top, field.width, kRowHeight},
                field.filter,
                longestText(field.particular)});
    }
    addButton("&Save and Close", {120, 4680, 2175, 1080}, [this] { CMDSAVE_Click(); });
    addButton("&Close Without Save", {2400, 4680, 2175, 1080}, [this] { unload(); });
}

void stngs::LoadCompanySettings() {
    const Details stored = loadDetails(app::gConn);
    for (const Field& field : kFields)
        box(field.box).setText(stored.*field.particular);
    // Has to follow the loop: loadDetails leaves the name empty, so the loop blanks that box. The
    // phones, pin code and email also show the program-wide copy in place of what the books gave.
    box(Name).setText(app::gCompName);
    box(Phone1).setText(app::gCompPhone1);
    box(Phone2).setText(app::gCompPhone2);
    box(Pin).setText(app::gCompPin);
    box(Email).setText(app::gCompEmail);
}

bool stngs::Form_KeyDown(int key) {
    if (key == Qt::Key_Escape)
        askToClose();
    return key == Qt::Key_Escape;
}

bool stngs::boxKeyDown(int number, int key) {
    if (key == Qt::Key_Return)
        moveOn();
    // Tried at every key in the GSTIN box, Return included; `number` is still the box that the key
    // came from, even after moveOn. A text of 15 characters overwrites the PAN, and any other
    // length leaves it as typed.
    if (const QString pan = panOf(box(Gstin).text()); number == Gstin && !pan.isEmpty())
        box(Pan).setText(pan);
    return key == Qt::Key_Return;
}

void stngs::CMDSAVE_Click() {
    if (box(Name).text().isEmpty())
        return forms::showMessage(kBlankName);
    try {
        SaveCompanySettings();
    } catch (const Refusal& refusal) {
        // Turns the refused member back into its box, with Name for one that has none. Returning
        // here skips unload, so what was typed stays on the screen.
        const Field* field = std::ranges::find(kFields, refusal.field(), &Field::particular);
        return app::showRefusal(refusal, box(field == std::end(kFields) ? Name : field->box));
    }
    unload();
}

void stngs::SaveCompanySettings() {
    Details typed;
    for (const Field& field : kFields)
        typed.*field.particular = box(field.box).text();
    // app::gCompName must still be the former name here: saveDetails writes it to COMPNM and puts
    // it back into the list if the commit fails.
    const Details stored = saveDetails(app::gConn, app::gListConn, {app::gCompId, app::gCompName}, typed,
                                       app::Stamps::current());
    // Reached only after a successful save. The copies take the stored texts and not the typed
    // ones, so an empty bank name becomes a full stop.
    for (const Field& field : kFields)
        *field.copy = stored.*field.particular;
    app::frmmain::instance()->showCaption();
}

} // namespace company
