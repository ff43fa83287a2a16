#include "platform/db/row_tally.h"

#include "engine/fingerprint.h"
#include "engine/session.h"
#include "engine/sqlite.h"
#include "platform/values/text.h"

#include <QHash>

#include <cstring>
#include <string_view>

namespace db {
namespace {

/// How many groups after that of the last row are tried before the hash of a key is looked up.
constexpr qsizetype kLookAhead = 8;

/// The cells that appendCell() wrote; a blob, which cannot be asked for again by its value, reads as Null.
std::vector<Value> cellsOf(const std::string& bytes) {
    std::vector<Value> cells;
    for (size_t at = 0; at < bytes.size();) {
        const char tag = bytes[at++];
        if (tag == 'N') {
            cells.emplace_back();
        } else if (tag == 'R') {
            double number = 0;
            std::memcpy(&number, bytes.data() + at, sizeof number);
            cells.emplace_back(number);
            at += sizeof number;
        } else {
            qint32 size = static_cast<unsigned char>(bytes[at]);
            if (tag == 'T' || tag == 'B')
                std::memcpy(&size, bytes.data() + at, sizeof size);
            at += tag == 'T' || tag == 'B' ? sizeof size : 1;
            const bool isText = tag == 'T' || tag == 't';
            cells.push_back(isText ? Value(QString::fromUtf8(bytes.data() + at, size)) : Value());
            at += size;
        }
    }
    return cells;
}

/// The select of the fingerprint, with the key, of each row of `rows`, whose columns are `columns`.
QString fingerprintsSql(const QString& rows, const QStringList& columns, const std::vector<int>& keyColumns) {
    QStringList cells{QString::number(keyColumns.size())};
    for (const int column : keyColumns)
        cells << columns[column];
    return "SELECT msys_fingerprint(" + (cells + columns).join(", ") + ") FROM " + rows;
}

} // namespace

/// What is left of each group: the sums of its rows' fingerprints and their number, counted in less counted
/// out.
struct RowTally::Groups {
    struct Group {
        std::string key;
        quint64 sums[2] = {0, 0};
        qint64 rows = 0;

        bool isZero() const { return rows == 0 && sums[0] == 0 && sums[1] == 0; }
    };
    std::vector<Group> groups;
    /// Where each group stands in `groups`, by a hash of its key; a key whose hash is taken goes on to the
    /// next.
    QHash<quint64, qsizetype> places;

    /// The group of the last row.
    qsizetype last = -1;

    Group& groupOf(std::string_view key) {
        // A table's rows mostly stand in runs, each row in the group after that of the row before it.
        for (qsizetype next = last + 1; next < std::min<qsizetype>(last + kLookAhead, std::ssize(groups));
             ++next) {
            if (groups[next].key == key)
                return groups[last = next];
        }
        for (quint64 hash = qHashBits(key.data(), key.size());; ++hash) {
            const auto place = places.constFind(hash);
            if (place == places.cend()) {
                places.insert(hash, last = std::ssize(groups));
                return groups.emplace_back(Group{.key = std::string(key)});
            }
            if (groups[*place].key == key)
                return groups[last = *place];
        }
    }

    /// Counts the rows of a select of fingerprintsSql().
    void count(engine::Statement& statement, int sign) {
        while (statement.step()) {
            sqlite3_value* const cell = statement.cell(0);
            const char* const bytes = static_cast<const char*>(sqlite3_value_blob(cell));
            const int size = sqlite3_value_bytes(cell);
            Group& group = groupOf({bytes + engine::kFingerprintBytes, bytes + size});
            group.rows += sign;
            quint64 fingerprint[2];
            std::memcpy(fingerprint, bytes, sizeof fingerprint);
            for (int lane = 0; lane < 2; ++lane)
                group.sums[lane] += static_cast<quint64>(sign) * fingerprint[lane];
        }
    }
};

RowTally::RowTally(Connection& connection, const QString& table, const QStringList& keyColumns)
    : m_session(connection.m_session), m_groups(std::make_unique<Groups>()) {
    const std::shared_ptr<const sql::Table> found = engine::openSession(m_session)->structure().table(table);
    m_table = found->name;
    for (const sql::TableColumn& column : found->columns)
        m_columns << sql::identifier(column.name);
    for (const QString& name : keyColumns) {
        const auto column = std::ranges::find_if(found->columns, [&](const sql::TableColumn& column) {
            return values::sameText(column.name, name);
        });
        if (column == found->columns.end())
            sql::reject(QStringLiteral("%1 has no column %2.").arg(table, name));
        m_keyColumns.push_back(static_cast<int>(column - found->columns.begin()));
    }
}

RowTally::~RowTally() = default;

void RowTally::countIn(const QString& insert, const Params& params) {
    const std::shared_ptr<engine::Session> session = engine::openSession(m_session);
    std::vector<sql::Type> types;
    for (const Value& param : params)
        types.push_back(sql::typeOf(param));
    const sql::Plan plan = sql::translate(insert, types, sql::Use::Read, session->structure());
    if (plan.writtenRows.isEmpty() || !plan.sql.startsWith("INSERT INTO " + sql::identifier(m_table) + ' '))
        sql::reject(QStringLiteral("Only an INSERT INTO %1 ... SELECT can be counted in.").arg(m_table));

    QStringList outputs;
    for (qsizetype column = 0; column < m_columns.size(); ++column)
        outputs << 'c' + QString::number(column);
    engine::Statement statement(session->file(),
                                fingerprintsSql('(' + plan.writtenRows + ')', outputs, m_keyColumns));
    statement.bind(params);
    m_groups->count(statement, 1);
}

void RowTally::countOutStored() {
    const std::shared_ptr<engine::Session> session = engine::openSession(m_session);
    const QString sql = fingerprintsSql(sql::identifier(m_table), m_columns, m_keyColumns);
    // A reader of its own sees what was last committed. That is what this connection sees only within a
    // transaction, whose lock keeps other writers away, and before it has written anything.
    if (session->depth() == 0 || session->hasWritten()) {
        engine::Statement statement(session->file(), sql);
        m_groups->count(statement, -1);
        session->file().readThrough(m_table, false);
        return;
    }
    // The rows to be written and the stored ones are read apart, so that the two reads take their time side
    // by side: on a year of 600,000 ledger rows the stored ones take a third of the whole.
    auto reading = std::make_shared<std::promise<void>>();
    const std::shared_future<void> read = reading->get_future().share();
    m_stored = std::async(std::launch::async,
                          [reader = session->file().reader(), sql, table = m_table, reading]() mutable {
                              try {
                                  engine::Statement statement(*reader, sql);
                                  auto stored = std::make_unique<Groups>();
                                  stored->count(statement, -1);
                                  reader->readThrough(table, false);
                                  reading->set_value();
                                  return stored;
                              } catch (...) {
                                  reading->set_exception(std::current_exception());
                                  throw;
                              }
                          });
    // Nor may the connection write, or commit, before the reader has read; damage that the reader met is the
    // connection's too.
    session->writeAfter([read, &file = session->file()] {
        try {
            read.get();
        } catch (const Error& failure) {
            if (failure.kind() == Error::Kind::Damaged)
                file.failAsDamaged();
        }
    });
}

RowTally::Groups& RowTally::settled() const {
    if (!m_stored.valid())
        return *m_groups;
    std::unique_ptr<Groups> stored;
    try {
        stored = m_stored.get();
    } catch (const Error& failure) {
        // Damage that the reader met is this connection's too: it writes nothing more.
        if (failure.kind() == Error::Kind::Damaged)
            engine::openSession(m_session)->file().failAsDamaged();
        throw;
    }
    for (const Groups::Group& counted : stored->groups) {
        Groups::Group& group = m_groups->groupOf(counted.key);
        group.rows += counted.rows;
        for (int lane = 0; lane < 2; ++lane)
            group.sums[lane] += counted.sums[lane];
    }
    return *m_groups;
}

std::vector<std::vector<Value>> RowTally::differingKeys() const {
    std::vector<std::vector<Value>> keys;
    for (const Groups::Group& group : settled().groups) {
        if (!group.isZero())
            keys.push_back(cellsOf(group.key));
    }
    return keys;
}

qsizetype RowTally::groupCount() const {
    return std::ssize(settled().groups);
}

} // namespace db
