/*
 * Runs the cycle that the master windows share: choose a mode, bring a record in hand, then save,
 * delete or cancel it. Adding has a record in hand at once, while editing must first recall one by
 * its code; deleting recalls one but never takes it in hand. m_mode and m_inHand together decide
 * which boxes are enabled and what a key does. Derived windows supply the reading and writing, and
 * refuse by throwing a Refusal, which attempt turns into a message and a focused box.
 */
#include "masters/master_window.h"

#include "app/lookup_window.h"
#include "app/stamps.h"

namespace masters {

using app::EntryMode;

// `mode` may be a member of the derived window, as ITMTRNMODE is, and is then initialised only
// after this constructor, so nothing here may depend on its value.
MasterWindow::MasterWindow(const Design& design, EntryMode& mode, app::Lookup records)
    : EntryWindow(design), m_mode(mode), m_title(design.caption), m_records(std::move(records)) {
    addOutline({120, 120, design.size.width - 240, design.size.height - kButtonBarHeight - 240});
}

// With a positive width the captions stand left of their boxes: a box at 1500 with a width of 1320
// has its caption from 180 to 1410, which leaves a gap of 90. With 0 they stand above.
void MasterWindow::addEntries(std::span<const Entry> entries, double captionWidth) {
    constexpr double kCaptionAbove = 300;
    for (const Entry& entry : entries) {
        const auto& [left, top, width, height] = entry.box.rect;
        if (*entry.caption && captionWidth > 0)
            addLabel(
                {entry.caption, {left - captionWidth, top, captionWidth - 90, height}, {}, Qt::AlignRight});
        else if (*entry.caption)
            addLabel(
                {entry.caption, {left, top - kCaptionAbove, width, kCaptionAbove}, {}, entry.box.alignment});
        addBox(entry.box);
        m_entries.emplace(entry.box.box, entry);
    }
}

void MasterWindow::showText(Field field, const QString& text) {
    box(field).setText(app::emptyIfDot(text));
}

void MasterWindow::showNumber(Field field, double number) {
    if (number == 0)
        box(field).setText({});
    else
        box(field).setNumber(number);
}

void MasterWindow::clearRecord() {
    for (const auto& [field, entry] : m_entries)
        box(field).setText({});
}

void MasterWindow::Form_Load() {
    begin(EntryMode::None);
}

// m_mode must be set before setInHand, which reads it, and the boxes are emptied here, so callers
// fill them only afterwards.
void MasterWindow::begin(EntryMode mode) {
    static const std::map<EntryMode, const char*> kCaptions{{EntryMode::None, ""},
                                                            {EntryMode::Add, " : ADD MODE"},
                                                            {EntryMode::Edit, " : EDIT MODE"},
                                                            {EntryMode::Delete, " : DELETE MODE"}};
    m_mode = mode;
    setFocus();
    setCaption(m_title + kCaptions.at(mode));
    clearRecord();
    setInHand(mode == EntryMode::Add);
    SetButtons(!app::isEditing(mode));
    if (mode == EntryMode::None) {
        cmdAdd->setFocus();
        app::ShowStatus("Press Add Button For New Entry");
    } else {
        box(m_inHand ? Name : Code).setFocus();
    }
}

// Until a record is in hand only the code box is enabled, and in mode None not even that. Once it
// is, the code can be typed only for a new record in a window that takes its own codes, so an edit
// cannot change the key.
void MasterWindow::setInHand(bool inHand) {
    m_inHand = inHand;
    const std::optional<int> sought = m_mode == EntryMode::None ? std::nullopt : std::optional<int>(Code);
    for (const auto& [field, entry] : m_entries)
        box(field).setEnabled(entry.box.use != forms::BoxUse::Display && (inHand || field == sought));
    box(Code).setReadOnly(inHand && !(m_mode == EntryMode::Add && takesOwnCode()));
    CMDSAVE->setEnabled(inHand);
}

void MasterWindow::cmdAdd_Click() {
    // The code is fetched first, so a failure leaves the window in the mode it had.
    const QString code = nextCode();
    begin(EntryMode::Add);
    box(Code).setText(code);
    propose();
}

void MasterWindow::cmdEdit_Click() {
    begin(EntryMode::Edit);
}

void MasterWindow::cmdDelete_Click() {
    begin(EntryMode::Delete);
}

void MasterWindow::cmdcancel_Click() {
    begin(EntryMode::None);
}

void MasterWindow::CMDSAVE_Click() {
    // Kept now, since begin resets the mode before the last use of it would be possible.
    const bool adding = m_mode == EntryMode::Add;
    if (attempt([&] { saveRecord(adding ? Saving::New : Saving::Change); })) {
        if (adding && m_takesNextCode && m_takesNextCode->isEnabled() && !m_takesNextCode->isReadOnly())
            m_takesNextCode->setText(text(Code));
        // The box that waits for a code is served by one new record only.
        if (adding)
            m_takesNextCode = nullptr;
        // The text is put together before begin empties the boxes, and shown after it, because
        // begin sets a status of its own.
        const QString saved = "Saved " + text(Code) + " : " + text(Name);
        begin(EntryMode::None);
        app::ShowStatus(saved);
    } else if (adding && box(Code).hasFocus() && box(Code).isReadOnly()) {
        box(Code).setText(nextCode()); // another running copy has taken the proposed code
    }
}

bool MasterWindow::Form_KeyDown(int key) {
    if (key != Qt::Key_Escape)
        return false;
    if (m_inHand)
        askToClose();
    else
        unload();
    return true;
}

bool MasterWindow::boxKeyDown(int box, int key) {
    if (m_inHand) {
        // Stays true when fieldKeyDown throws, so a key that led to a refusal counts as handled.
        bool taken = true;
        attempt([&] { taken = fieldKeyDown(static_cast<Field>(box), key); });
        return taken;
    }
    if (key == Qt::Key_F1 || (key == Qt::Key_Return && text(Code).isEmpty()))
        app::openLookup(m_records);
    else if (key == Qt::Key_Return)
        recall();
    return key == Qt::Key_F1 || key == Qt::Key_Return;
}

bool MasterWindow::fieldKeyDown(Field, int key) {
    if (key != Qt::Key_Return)
        return false;
    moveOn();
    if (Cmdvideo->hasFocus()) // the tab order has come round to the button bar
        offerSave();
    return true;
}

void MasterWindow::boxGotFocus(int box) {
    app::ShowStatus(m_inHand ? m_entries.at(box).prompt : "Press Enter For Help");
}

void MasterWindow::recall() {
    // Kept because clearRecord empties the code box too, and an unknown code is put back for
    // correction.
    const QString code = text(Code);
    clearRecord();
    if (!showRecord(code)) {
        box(Code).setText(code);
        box(Code).selectAll();
        forms::showMessage(app::message::EntryNotFound, app::title::Message);
    } else if (m_mode == EntryMode::Delete) {
        offerDeletion();
    } else {
        setInHand(true);
        box(Name).setFocus();
    }
}

// The mode stays Delete afterwards, so another code can be typed at once. The status line reads
// the boxes and must come before clearRecord.
void MasterWindow::offerDeletion() {
    box(Code).selectAll();
    if (forms::confirm(app::message::AreYouSure, app::title::Question) &&
        attempt([this] { deleteRecord(text(Code)); })) {
        app::ShowStatus("Deleted " + text(Code) + " : " + text(Name));
        clearRecord();
    }
}

// Only a Refusal is caught; any other exception passes on to the caller.
bool MasterWindow::attempt(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const Refusal& refusal) {
        box(refusal.field()).setFocus();
        box(refusal.field()).selectAll();
        forms::showMessage(refusal.message(), app::title::Message);
        return false;
    }
}

void openMasterFrom(app::WindowId master, forms::TextBox& box) {
    app::openWindow(master);
    // Does nothing more when the active form is not a master window.
    if (auto* window = dynamic_cast<MasterWindow*>(forms::Form::active()))
        window->handNextCodeTo(box);
}

} // namespace masters
