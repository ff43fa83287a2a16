#pragma once

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

/// A program in the place of the desktop's opener for as long as this lives; without a script there is none.
class FakeOpener {
public:
    explicit FakeOpener(const QByteArray& script) : m_path(qgetenv("PATH")) {
        if (!script.isNull()) {
            QFile program(m_folder.filePath("xdg-open"));
            if (!program.open(QIODevice::WriteOnly) || program.write("#!/bin/sh\n" + script + '\n') < 0 ||
                !program.setPermissions(QFile::ReadOwner | QFile::ExeOwner))
                throw std::runtime_error(program.errorString().toStdString());
        }
        qputenv("PATH", QFile::encodeName(m_folder.path()) + (script.isNull() ? QByteArray() : ':' + m_path));
    }
    ~FakeOpener() { qputenv("PATH", m_path); }

private:
    QTemporaryDir m_folder;
    QByteArray m_path;
};
