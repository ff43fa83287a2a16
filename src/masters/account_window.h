#pragma once

#include "masters/master_window.h"

namespace masters {

/// The account master: parties and the other accounts of the ledger.
class frmacc : public MasterWindow {
public:
    frmacc();

    app::EntryMode ACTRNMODE = app::EntryMode::None;

private:
    QString nextCode() override;
    void propose() override;
    bool showRecord(const QString& code) override;
    void saveRecord(Saving saving) override;
    void deleteRecord(const QString& code) override;
    bool fieldKeyDown(Field field, int key) override;

    void showGroup(double group);
    void fillFromGstin();
};

} // namespace masters
