/*
 * Builds the window that previews the print designs and sets the default design number of three
 * kinds of document. Static tables describe the buttons and boxes, and the constructor and the
 * handlers walk the same tables. A design button fills the layout boxes from the database and
 * loads the page picture. The set button checks all three numbers, stores them, and only then
 * changes the program's own settings.
 */
#include "printing/design_window.h"

#include "platform/values/number.h"
#include "printing/designs.h"

#include <QPainter>

namespace printing {
namespace {

using forms::LabelStyle;

/// In the order of their design numbers, from 1.
struct DesignButton {
    const char* caption;
    const char* picture;
};
constexpr DesignButton kDesigns[] = {
    {"GST Inv 1", "INVGST1"},    {"GST Inv 2", "INVGST2"}, {"GST Inv 3", "INVGST3"},
    {"GST Inv 4", "INVGST4"},    {"GST Inv 5", "INVGST5"}, {"GST Inv 6", "INVGST6"},
    {"Quotation 7", "QUOTITM7"}, {"Challan 8", "INVGEN8"}, {"Challan 9", "INVGEN9"}};

/// The columns of the design that is shown, from top to bottom.
struct LayoutField {
    // Boxes are looked up by this number. kLayoutFields and kNumberFields share one numbering, so
    // a number may occur only once across both.
    int box;
    const char* column;
    const char* label;
};
constexpr LayoutField kLayoutFields[] = {
    {0, "SRNO", "SRNO"},        {1, "PRNNAME", "Print Name"}, {2, "FILENM", "File Name"},
    {18, "SHEETNM", "Sht Nm"},  {3, "QUERYNM", "Qry name"},   {21, "HDLINES", "Hd Lines"},
    {5, "FTLINES", "Ft lines"}, {6, "INVLINES", "Inv LInes"}, {7, "ITMLINES", "Itm Lines"},
    {8, "BLPGS", "Bl Pgs"},     {4, "PRNCPY", "Prn Copies"},  {20, "BTNNM", "Btn Name"}};

/// In the order of kDesignRanges.
struct NumberField {
    int box;
    double left;
    const char* label;
    // The program's current setting, read when the window loads and written once the new numbers
    // are stored.
    int* design;
};
constexpr NumberField kNumberFields[] = {{9, 120, "GST Invoice", &app::gFmtInvoice},
                                         {10, 1320, "Quotation", &app::gFmtQuot},
                                         {11, 2520, "Challan", &app::gFmtChallan}};

constexpr forms::LabelLayout kLabels[] = {
    {"Default Designs For Print Format", {120, 120, 3615, 375}, LabelStyle::Filled, Qt::AlignHCenter},
    {"Click Button to View Design", {2400, 1800, 1215, 735}, LabelStyle::Boxed, Qt::AlignHCenter}};

// Less than the 375 height of a box or button, so that neighbours overlap by 15 and their borders
// meet.
constexpr double kRowPitch = 360;

} // namespace

void Preview::load(const QString& path) {
    m_picture = QImage(path);
    update();
}

void Preview::paintEvent(QPaintEvent* /*event*/) {
    if (isEmpty())
        return;
    // Scaled to device pixels to stay sharp: at a pixel ratio of 2, a widget 400 wide gets a
    // picture of up to 800 pixels, which the ratio set below brings back to 400 when drawn.
    QImage fitted =
        m_picture.scaled(size() * devicePixelRatio(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(devicePixelRatio());
    QRect page({}, fitted.deviceIndependentSize().toSize());
    page.moveCenter(rect().center());

    QPainter painter(this);
    painter.drawImage(page.topLeft(), fitted);
    painter.setPen(QColor(forms::colour::Rule));
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so the frame
    // is pulled in to stay on the page.
    painter.drawRect(page.adjusted(0, 0, -1, -1));
}

VSETFRM::VSETFRM()
    : ChildWindow("Invoice Design Selection", {8835, 6360}, Menus::MastersAndUtilities),
      Image1(new Preview(this)) {
    addLabels(kLabels);
    // The index is captured by value because the handler runs long after the loop has ended.
    for (int index = 0; index < std::ssize(kDesigns); ++index)
        addButton(kDesigns[index].caption, {2400, 2520 + kRowPitch * index, 1215, 375},
                  [this, index] { VIEWDSGN_Click(index); });
    addButton("Set Design Number For Print", {120, 1200, 3615, 495}, [this] { cmdsetvset_Click(); });

    for (size_t kind = 0; kind < std::size(kNumberFields); ++kind) {
        const NumberField& field = kNumberFields[kind];
        addLabel({field.label, {field.left, 480, 1215, 375}, LabelStyle::Boxed, Qt::AlignHCenter});
        const forms::TextBox& number = addBox({.box = field.box,
                                               .rect = {field.left, 840, 1215, 375},
                                               .limit = 100,
                                               .alignment = Qt::AlignHCenter});
        // An empty box is let through so that the user can clear it before typing. When a refused
        // number is replaced, the new text comes through here again and passes, as the first
        // design of a range is in the range.
        connect(&number, &QLineEdit::textChanged, this, [this, kind](const QString& text) {
            if (!text.isEmpty())
                forms::guarded([&] { checkDesignNumber(kind); });
        });
    }

    double top = 1800;
    for (const LayoutField& field : kLayoutFields) {
        addLabel({field.label, {120, top, 975, 375}, LabelStyle::Boxed});
        addBox({.box = field.box, .rect = {1080, top, 1215, 375}, .use = forms::BoxUse::Display});
        top += kRowPitch;
    }
    addButton("&Close", {2400, 5760, 1215, 375}, [this] { unload(); });
    addOutline({3840, 120, 4875, 6015});
    place(*Image1, {3900, 180, 4755, 5895});
}

void VSETFRM::Form_Load() {
    for (const NumberField& field : kNumberFields)
        box(field.box).setNumber(*field.design);
}

// Returns true for Escape whatever the user answers; the answer only decides whether the window
// closes.
bool VSETFRM::Form_KeyDown(int key) {
    if (key == Qt::Key_Escape && forms::confirm("Do you want to exit"))
        unload();
    return key == Qt::Key_Escape;
}

bool VSETFRM::boxKeyDown(int /*box*/, int key) {
    if (key == Qt::Key_Return)
        moveOn();
    return key == Qt::Key_Return;
}

// The error is caught here so that a design without a row in the database still gets its picture.
// Button index 2 stands for design 3 and loads INVGST3.JPG.
void VSETFRM::VIEWDSGN_Click(int index) {
    try {
        ShowPrintFormatRow(FindPrintFormatRow(app::gConn, index + 1));
    } catch (const values::Error& error) {
        forms::showMessage(error.message());
    }
    Image1->load(app::programPath(QString("pics/%1.JPG").arg(kDesigns[index].picture)));
}

void VSETFRM::ShowPrintFormatRow(const db::Row& layout) {
    for (const LayoutField& field : kLayoutFields) {
        if (const QString text = layout[field.column].text(); !text.isEmpty())
            box(field.box).setText(text);
    }
}

bool VSETFRM::checkDesignNumber(size_t kind) {
    forms::TextBox& number = box(kNumberFields[kind].box);
    const DesignRange& range = kDesignRanges[kind];
    // Only the bounds are tested, so a fraction such as 4.5 is accepted for the invoice.
    if (range.allows(number.number()))
        return true;
    forms::showMessage(range.refusal);
    number.setNumber(range.first);
    number.selectAll();
    return false;
}

void VSETFRM::cmdsetvset_Click() {
    DesignNumbers numbers{};
    for (size_t kind = 0; kind < numbers.size(); ++kind) {
        forms::TextBox& number = box(kNumberFields[kind].box);
        // The first refusal ends the whole action with the cursor in that box, before anything has
        // been stored.
        if (!checkDesignNumber(kind))
            return number.setFocus();
        // A fraction goes to the even neighbour, 4.5 to 4 and 5.5 to 6. As the bounds are whole
        // numbers, rounding cannot leave the range.
        numbers[kind] = static_cast<int>(values::roundHalfEven(number.number(), 0));
    }
    // Must come before the settings are changed: if storing throws, the program goes on with the
    // numbers that the books still hold.
    storeDesignNumbers(app::gConn, numbers);
    for (size_t kind = 0; kind < numbers.size(); ++kind)
        *kNumberFields[kind].design = numbers[kind];
}

} // namespace printing
