#pragma once

#include "app/entry_window.h"
#include "app/lookup.h"
#include "app/wiring.h"
#include "masters/master_table.h"

#include <QPointer>

namespace masters {

/// What the three master windows share: a record is found by its code, Enter walks through the boxes to
/// Save, and a refusal puts the focus on the box that it names.
class MasterWindow : public app::EntryWindow {
public:
    /// The code of the next record that is added here goes into `box`, if it still takes one then.
    void handNextCodeTo(forms::TextBox& box) { m_takesNextCode = &box; }

protected:
    /// A box, and the caption to its left or above it.
    struct Entry {
        const char* caption;
        forms::BoxLayout box;
        const char* prompt = "";
    };

    MasterWindow(const Design& design, app::EntryMode& mode, app::Lookup records);

    /// The caption stands in a column of `captionWidth` to the left of its box; with 0, above it.
    void addEntries(std::span<const Entry> entries, double captionWidth);
    QString text(Field field) const { return box(field).trimmed(); }
    double number(Field field) const { return box(field).number(); }
    /// Shows a stored text; the dot that stands for none is not shown.
    void showText(Field field, const QString& text);
    /// Shows a number; 0 is not shown.
    void showNumber(Field field, double number);

    virtual QString nextCode() = 0;
    /// Fills in what a new record starts with.
    virtual void propose() {}
    virtual void clearRecord();
    /// False when no record has the code.
    virtual bool showRecord(const QString& code) = 0;
    virtual void saveRecord(Saving saving) = 0;
    virtual void deleteRecord(const QString& code) = 0;
    /// A key in a box, once there is a record in hand; by itself, Enter moves on.
    virtual bool fieldKeyDown(Field field, int key);
    virtual bool takesOwnCode() const { return false; }

private:
    void Form_Load() override;
    bool Form_KeyDown(int key) override;
    bool boxKeyDown(int box, int key) override;
    void boxGotFocus(int box) override;
    void cmdAdd_Click() override;
    void cmdEdit_Click() override;
    void cmdDelete_Click() override;
    void CMDSAVE_Click() override;
    void cmdcancel_Click() override;

    void begin(app::EntryMode mode);
    void setInHand(bool inHand);
    void recall();
    void offerDeletion();
    /// Runs a step; a refusal is shown, and the focus goes to its field.
    bool attempt(const std::function<void()>& step);

    app::EntryMode& m_mode;
    QString m_title;
    app::Lookup m_records;
    std::map<int, Entry> m_entries;
    /// A record is being added, or one has been recalled to be modified.
    bool m_inHand = false;
    QPointer<forms::TextBox> m_takesNextCode;
};

/// Opens a master from the box of a voucher in which the operator pressed Insert. The code of the record that
/// is added there goes into that box, so that the voucher goes on with it.
void openMasterFrom(app::WindowId master, forms::TextBox& box);

} // namespace masters
