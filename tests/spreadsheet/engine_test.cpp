#include "platform/spreadsheet/workbook.h"
#include "support/printers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

namespace spreadsheet {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::ThrowsMessage;

class Engine : public testing::Test {
protected:
    void TearDown() override { resetEngine(); }

    // A whole job from start to answer: only an engine that has calculated gives "42" for a cell
    // into which "=6*7" was written.
    static bool works() {
        Application calc;
        Sheet sheet = calc.add().firstSheet();
        sheet.writeFormulas({1, 1}, {{"=6*7"}});
        return sheet.text({1, 1}) == "42";
    }

    // The check comes first because kill() with process id 0 would signal the test's own process
    // group.
    static void signalEngine(int signal) {
        ASSERT_GT(engineProcessId(), 0);
        kill(static_cast<pid_t>(engineProcessId()), signal);
    }

    /// A stand-in for LibreOffice.
    QString script(const QByteArray& body) const {
        // Each call overwrites the same file, so only the latest script exists. The file is closed
        // on return, before anyone runs it; Linux refuses to execute a file that is still open for
        // writing.
        QFile file(m_folder.filePath("engine"));
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\n" + body + '\n');
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return file.fileName();
    }

    QTemporaryDir m_folder;
};

TEST_F(Engine, StaysWarmAndIsStartedAfreshAfterItDied) {
    warmUp();
    ASSERT_TRUE(works());
    const qint64 first = engineProcessId();
    ASSERT_TRUE(works());
    EXPECT_EQ(engineProcessId(), first);

    // Between two jobs, nobody needs to hear of it.
    signalEngine(SIGKILL);
    {
        // The engine killed just above is replaced silently here. The second kill looks up the
        // process id again and so hits the replacement, this time in the middle of a job, where
        // the loss has to be told.
        Application calc;
        Sheet sheet = calc.add().firstSheet();
        signalEngine(SIGKILL);
        EXPECT_THAT(
            [&] {
                sheet.write({1, 1}, {{1.0}});
            },
            ThrowsMessage<Error>(HasSubstr("stopped unexpectedly")));
    }
    EXPECT_TRUE(works());
}

TEST_F(Engine, RehearsesTheWorkbooksThatItIsGivenAndPassesOverWhatItCannotRead) {
    const QString good = m_folder.filePath("good.xls");
    {
        Application calc;
        Workbook book = calc.add();
        book.firstSheet().writeFormulas({1, 1}, {{"Rehearsed"}, {"=LEN(A1)"}});
        book.saveAs(good, FileFormat::Excel97);
    }
    resetEngine();
    const QString damaged = m_folder.filePath("damaged.xls");
    QFile garbage(damaged);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // A compound file's signature, and nothing that it holds.
    garbage.write(QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(4096, '\xff'));
    garbage.close();
    QFile read(good);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    const QByteArray before = read.readAll();
    read.close();

    // The readable workbook comes last, after a damaged file, a missing one and a folder, so none
    // of these may end the round by throwing.
    warmUp({damaged, m_folder.filePath("missing.xls"), m_folder.path(), good});
    EXPECT_TRUE(works());
    // Only read: the operator may have it open in a LibreOffice of their own.
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), before);
    EXPECT_THAT(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden),
                testing::UnorderedElementsAre("good.xls", "damaged.xls"));
}

TEST_F(Engine, IsKilledWhenItHangs) {
    resetEngine({.callLimit = 4s});
    {
        Application calc;
        // A stopped process is still alive, so its silence shows only by the time limit; a killed
        // one would be reported as stopped unexpectedly.
        signalEngine(SIGSTOP);
        EXPECT_THAT([&] { calc.add(); }, ThrowsMessage<Error>(HasSubstr("did not answer in time")));
    }
    EXPECT_TRUE(works());
}

TEST_F(Engine, ThatIsMissingFailsOrNeverListensIsReported) {
    // A failed start costs the engine its settings, so these get a place of their own.
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", m_folder.path().toLocal8Bit());
    // warmUp() has to swallow the failed start, since an exception from it would end the test. The
    // error is expected only when an Application is made.
    const auto expectFailure = [](const EngineOptions& options, const char* message) {
        resetEngine(options);
        warmUp();
        EXPECT_THAT([] { Application calc; }, ThrowsMessage<Error>(HasSubstr(message)));
    };
    expectFailure({.program = m_folder.filePath("none")}, "is not installed");
    expectFailure({.program = script("exit 1")}, "stopped unexpectedly");
    expectFailure({.program = script("exit 81")}, "stopped unexpectedly");
    // With exec, sleep takes the place of the shell under the same process id, so no second
    // process is left when that one is ended.
    expectFailure({.program = script("exec sleep 600"), .startLimit = 300ms}, "did not answer in time");
    qputenv("XDG_CACHE_HOME", cache);
}

TEST_F(Engine, EndsWhenTheProgramIsKilled) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The dying program runs this test from its start, and must find the same file.
    if (!qEnvironmentVariableIsSet("ENGINE_ID_FILE"))
        qputenv("ENGINE_ID_FILE", m_folder.filePath("id").toLocal8Bit());
    QFile id(qEnvironmentVariable("ENGINE_ID_FILE"));
    // Unbuffered, because SIGKILL leaves no chance to flush: the id has to be in the file as soon
    // as write() returns.
    ASSERT_TRUE(id.open(QIODevice::ReadWrite | QIODevice::Unbuffered));

    const auto startAndDie = [&] {
        // No destructor runs after SIGKILL, so the child removes its own temporary folder by hand.
        // The id file lies in the parent's folder and stays.
        m_folder.remove();
        const Application calc;
        id.write(QByteArray::number(engineProcessId()));
        raise(SIGKILL);
    };
    ASSERT_EXIT(startAndDie(), testing::KilledBySignal(SIGKILL), "");

    const QString engine = id.readAll();
    ASSERT_GT(engine.toInt(), 0);
    // An ended process that nobody has reaped keeps its /proc folder but has no exe to follow, so
    // it counts as gone.
    const auto runs = [&] { return QFile::exists("/proc/" + engine + "/exe"); };
    for (const QDeadlineTimer patience(10s); runs() && !patience.hasExpired();)
        QThread::msleep(20);
    EXPECT_FALSE(runs());
}

} // namespace
} // namespace spreadsheet
