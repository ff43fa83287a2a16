/*
 * Builds the frame that the record windows share: a button bar at the foot and a cover over the
 * rest. The browsing buttons and the Save and Cancel pair are created together, partly in the same
 * places, and SetButtons() shows one set at a time. Clicks go to the virtual handlers, which a
 * derived window fills in.
 */
#include "app/entry_window.h"

#include "app/artwork.h"
#include "app/voucher_tables.h"

#include <QGridLayout>

namespace app {

void showRefusal(const values::Error& refusal, forms::TextBox& refused, const QString& title) {
    forms::showMessage(refusal.message(), refusal.message() == message::InvalidEntry ? title::Check : title);
    refused.setFocus();
    refused.selectAll();
}

EntryWindow::EntryWindow(const Design& design)
    : ChildWindow(design.caption, design.size, Menus::MastersAndUtilities, design.background) {
    constexpr double kMargin = 240;
    constexpr double kInset = 45;
    const double barTop = design.size.height - kButtonBarHeight;
    // Narrow windows squeeze the buttons: at a width of 6240 with Print the pitch is 6000 / 6 =
    // 1000 and a button is 880 wide, against 1320 and 1095 at most.
    const double pitch = std::min(1320.0, (design.size.width - kMargin) / (design.prints ? 6 : 5));
    const auto add = [&](const QString& caption, int place, Handler onClick) {
        const forms::Rect rect{kMargin + place * pitch, barTop + kInset, std::min(1095.0, pitch - 120),
                               kButtonBarHeight - 2 * kInset};
        return &addButton(caption, rect, std::move(onClick));
    };

    SCR1 = &addPanel({0, 0, design.size.width, barTop}, design.background);
    SCR1->hide();
    auto* watermark = new QLabel(SCR1);
    watermark->setPixmap(icon(Picture::Program).pixmap(QSize(96, 96), QIcon::Disabled));
    (new QGridLayout(SCR1))->addWidget(watermark, 0, 0, Qt::AlignCenter);
    addPanel({0, barTop, design.size.width, kButtonBarHeight}, forms::colour::ButtonBar);
    cmdAdd = add("&Add", 0, [this] { cmdAdd_Click(); });
    cmdEdit = add("&Modify", 1, [this] { cmdEdit_Click(); });
    cmdDelete = add("&Delete", 2, [this] { cmdDelete_Click(); });
    cmdclose = add("&Close", 3, [this] { cmdclose_Click(); });
    if (design.prints)
        cmdprint = add("&Print", 4, [this] { cmdprint_Click(); });
    // The name is copied into the handler, since `design` may be gone by the time of a click.
    Cmdvideo = add("&Video", design.prints ? 5 : 4, [video = design.video] { openHelpVideo(video); });
    CMDSAVE = add(design.saveCaption, 0, [this] { CMDSAVE_Click(); });
    cmdcancel = add("&Cancel", 1, [this] { cmdcancel_Click(); });
    SetButtons(true);
}

void EntryWindow::SetButtons(bool browsing) {
    // The focus waits on the window, or it would run through the boxes as the buttons disappear.
    const bool onAButton = isVisible() && qobject_cast<QPushButton*>(QApplication::focusWidget()) &&
                           isAncestorOf(QApplication::focusWidget());
    if (onAButton)
        setFocus();
    // Video is in neither set, so it stays visible throughout.
    for (forms::Button* button : {cmdAdd, cmdEdit, cmdDelete, cmdclose, cmdprint}) {
        if (button)
            button->setVisible(browsing);
    }
    CMDSAVE->setVisible(!browsing);
    cmdcancel->setVisible(!browsing);
    if (onAButton)
        (browsing ? cmdAdd : cmdcancel)->setFocus();
}

void EntryWindow::setCovered(bool covered) {
    // Boxes that a derived window adds later are stacked above the cover until it is raised.
    SCR1->raise();
    SCR1->setVisible(covered);
    if (covered && active() == this)
        restoreFocus();
}

void EntryWindow::offerSave() {
    // Enabled first, because a disabled button does not take the focus.
    CMDSAVE->setEnabled(true);
    CMDSAVE->setFocus();
}

bool EntryWindow::acceptsDate(QDate date) {
    // An invalid date brings no message here.
    if (date.isValid() && !accountingPeriod().contains(date))
        forms::showMessage(outsidePeriodText(accountingPeriod()));
    return accountingPeriod().contains(date);
}

} // namespace app
