/*
 * Carries a connection's statements to its engine session, and guards transactions on that
 * session. The connection holds the session by a shared pointer, whereas a Transaction holds a
 * weak one and so does not keep the session alive. Each guard remembers the level that begin()
 * gave it, and commits or rolls back to that level.
 */
#include "platform/db/connection.h"

#include "engine/session.h"

#include <QFile>
#include <QFileInfo>

namespace db {

using engine::openSession;
using engine::Session;

Connection::Connection() = default;
Connection::~Connection() = default;

void Connection::open(const QString& path, const QString& password, Use use) {
    // Closing comes first, so a failed open leaves the connection closed and not on its former
    // file.
    close();
    if (!QFileInfo(path).isFile())
        throw Error(Error::Kind::Missing, QStringLiteral("There is no file %1.").arg(path));
    m_session = std::make_shared<Session>(path, password,
                                          use == Use::Sole ? Session::Mode::OpenSole : Session::Mode::Open);
}

void Connection::create(const QString& path, const QString& password) {
    close();
    // NewOnly fails when the file exists, so an existing file is never overwritten. The handle is
    // closed at the end of this statement, before the session opens the path.
    if (QFile file(path); !file.open(QIODevice::NewOnly))
        throw Error(Error::Kind::Io,
                    QStringLiteral("%1 cannot be created: %2.").arg(path, file.errorString()));
    try {
        m_session = std::make_shared<Session>(path, password, Session::Mode::Create);
    } catch (...) {
        // Only a file made by this call can be removed here, as an existing one has already led to
        // the throw above.
        QFile::remove(path);
        throw;
    }
}

void Connection::close() {
    m_session.reset();
}

bool Connection::isOpen() const {
    return m_session != nullptr;
}

bool Connection::isDamaged() const {
    return m_session && m_session->isDamaged();
}

int Connection::execute(const QString& sql, const Params& params) {
    return openSession(m_session)->execute(sql, params);
}

void Connection::insert(const QString& table, const Fields& fields) {
    openSession(m_session)->insert(table, fields);
}

Recordset Connection::query(const QString& sql, const Params& params) {
    return {m_session, sql, params, false};
}

Recordset Connection::edit(const QString& sql, const Params& params) {
    return {m_session, sql, params, true};
}

std::optional<Row> Connection::firstRow(const QString& sql, const Params& params) {
    std::optional<Row> first;
    // Returning false ends the reading after one row; forEachRow returns true to go on.
    openSession(m_session)->select(sql, params, sql::Use::Read, [&first](const Row& row) {
        first = row;
        return false;
    });
    return first;
}

// A Null in the cell and a result without rows look the same here; firstRow tells them apart.
Value Connection::scalar(const QString& sql, const Params& params) {
    const std::optional<Row> row = firstRow(sql, params);
    return row ? (*row)[0] : Value();
}

void Connection::forEachRow(const QString& sql, const Params& params,
                            const std::function<void(const Row&)>& visit) {
    openSession(m_session)->select(sql, params, sql::Use::Read, [&visit](const Row& row) {
        visit(row);
        return true;
    });
}

// m_session is declared before m_level and so is set first, which begin() relies on here.
Transaction::Transaction(Connection& connection)
    : m_session(connection.m_session), m_level(openSession(m_session)->begin()) {}

Transaction::~Transaction() {
    // Nothing is locked after a successful commit, which empties the pointer, or once the session
    // is gone.
    if (const std::shared_ptr<Session> session = m_session.lock())
        session->rollBack(m_level);
}

int Transaction::executeInBulk(const QString& sql, const Params& params) {
    const std::shared_ptr<Session> session = openSession(m_session);
    try {
        return session->execute(sql, params, Session::Undo::ByCaller);
    } catch (...) {
        // With Undo::ByCaller the statement cannot be undone by itself, so any failure gives up
        // the whole transaction, the outer guards' writes included.
        session->abandon();
        throw;
    }
}

void Transaction::commit() {
    openSession(m_session)->commit(m_level);
    // Reached only when commit() did not throw; otherwise the pointer stays and the destructor
    // rolls back.
    m_session.reset();
}

// After this guard's own commit the answer is false, whatever becomes of the outer ones.
bool Transaction::hasEnded() const {
    const std::shared_ptr<Session> session = m_session.lock();
    return session && session->hasEndedTransaction();
}

} // namespace db
