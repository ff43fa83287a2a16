#pragma once

#include "masters/master_window.h"

namespace masters {

/// The list of categories, which the item master offers too.
app::Lookup categoryList();

/// The category master.
class frmtaxmast : public MasterWindow {
public:
    frmtaxmast();

    app::EntryMode TXTRNMODE = app::EntryMode::None;

private:
    void Form_Unload() override;
    QString nextCode() override;
    bool showRecord(const QString& code) override;
    void saveRecord(Saving saving) override;
    void deleteRecord(const QString& code) override;
};

} // namespace masters
