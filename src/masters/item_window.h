#pragma once

#include "app/line_cursor.h"
#include "masters/lookups.h"
#include "masters/master_window.h"

namespace masters {

/// The item master: an item, and below it the units in which it is sold.
class FRMITEM1 : public MasterWindow {
public:
    FRMITEM1();

    app::EntryMode ITMTRNMODE = app::EntryMode::None;

private:
    QString nextCode() override;
    bool takesOwnCode() const override { return true; }
    void clearRecord() override;
    bool showRecord(const QString& code) override;
    void saveRecord(Saving saving) override;
    void deleteRecord(const QString& code) override;
    bool fieldKeyDown(Field field, int key) override;

    void acceptCategory();
    bool unitKeyDown(int key);
    void storeUnit();
    void removeUnit();
    void showUnits();

    forms::Grid* DataGrid1 = nullptr;
    app::LineCursor<ItemUnit> m_units;
};

} // namespace masters
