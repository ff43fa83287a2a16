#pragma once

#include "app/main_window.h"

#include <memory>

namespace support {

/// The program as it stands once company M001's year 2026-27 has been chosen: wired as the real one is, with
/// its main window open on app::gConn, at 10:30 on 14 December 2026.
class RunningProgram {
public:
    /// `folder` becomes the program folder. app::gConn must be open.
    RunningProgram(const QString& folder, const QString& password);
    ~RunningProgram();
    Q_DISABLE_COPY_MOVE(RunningProgram)

    app::frmmain& mainWindow() { return *m_main; }

private:
    std::unique_ptr<app::frmmain> m_main;
};

} // namespace support
