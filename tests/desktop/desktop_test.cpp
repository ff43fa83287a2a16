/*
 * Tests how paths are resolved, settings are read, and files and addresses are handed to other
 * programs. For the opening of files a shell script takes the place of the system's opener, and
 * because its outcome comes later, the test runs the event loop until a message arrives. The
 * opener and the failure handler refer to a list local to their test, so each test that sets one
 * puts an empty one back before it ends.
 */
#include "fake_opener.h"
#include "platform/desktop/paths.h"
#include "platform/desktop/settings.h"
#include "platform/desktop/shell.h"
#include "platform/values/error.h"
#include "support/printers.h"

#include <QTemporaryDir>
#include <QTest>

using namespace desktop;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(Paths, NameOneThingWhateverTheCaseAndStayInTheFolder) {
    const QTemporaryDir folder;
    QDir(folder.path()).mkdir("BILLS");
    // The part that exists takes its spelling from the disk, BILLS, while the new name keeps its
    // own. The leading backslash does not lead out of the folder.
    EXPECT_EQ(resolvePath(folder.path(), "\\bills\\New.pdf"), folder.filePath("BILLS/New.pdf"));
    EXPECT_THROW(resolvePath(folder.path(), "bills/../../x"), values::Error);
    // The slash, the backslash and the colon each become an underscore, and this name, which
    // starts with a dot, gets one more in front.
    EXPECT_EQ(resolvePath(folder.path(), safeFileName("../a\\b:c")), folder.filePath("_.._a_b_c"));
}

TEST(Settings, TakeAValueAsItStands) {
    const QTemporaryDir folder;
    QFile file(folder.filePath("a.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The line ends are mixed and there are blanks around the value. The quotes, semicolon, comma
    // and backslash inside it must come through unchanged, though INI readers often give them a
    // meaning.
    file.write("; note\n[Database]\r\nPassword = a=b;\"c\",\\d \n#x = 1\n");
    file.close();
    EXPECT_EQ(Settings::read(file.fileName()).value("database/password"), "a=b;\"c\",\\d");
    EXPECT_THROW(Settings::read(folder.filePath("none.ini")), values::Error);
}

TEST(Addresses, OnlyWebPagesAreOpened) {
    QStringList opened;
    setOpener([&](const QString& target) { opened << target; });
    for (const char* address : {"", "file:///etc/passwd", "--help", "/bin/sh", "https://example.org/a?b=1"})
        openAddress(address);
    setOpener({});
    EXPECT_THAT(opened, ElementsAre("https://example.org/a?b=1"));
}

TEST(Opening, SaysWhatWasNotShownOnceTheOpenerHasEnded) {
    QStringList told;
    setFailureHandler([&](const QString& message) { told << message; });
    const QString pdf = QDir::current().absoluteFilePath("BILLS/TAMRIN_INV_7.pdf");
    const QString noProgram = pdf + " is saved, but no program on this computer can show it.";
    // Exit code 3 is told as a missing program, another failure or a death by signal as a program
    // that failed. The last script succeeds only when its argument is the absolute path, although
    // openFile is given a relative one.
    const struct {
        QByteArray opener;
        QString message;
    } cases[] = {{{}, noProgram},
                 {"sleep 0.2; exit 3", noProgram},
                 {"exit 4", pdf + " is saved, but the program that shows it failed."},
                 {"kill -KILL $$", pdf + " is saved, but the program that shows it failed."},
                 {"[ \"$*\" = '" + pdf.toUtf8() + "' ]", {}}};
    for (const auto& opening : cases) {
        SCOPED_TRACE(opening.opener.isNull() ? "no opener" : opening.opener.constData());
        const FakeOpener opener(opening.opener);
        openFile("BILLS/TAMRIN_INV_7.pdf");
        EXPECT_THAT(told, IsEmpty()); // the keys are not kept waiting meanwhile
        // Silence can only be shown by waiting, so half a second without a message counts as
        // success.
        if (opening.message.isEmpty())
            EXPECT_FALSE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 500));
        else
            EXPECT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }));
        // The exchange also empties the list for the next case.
        EXPECT_EQ(std::exchange(told, {}),
                  opening.message.isEmpty() ? QStringList() : QStringList{opening.message});
    }

    const FakeOpener browserless("exit 3");
    openAddress("https://example.org/help");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }));
    EXPECT_THAT(told,
                ElementsAre("https://example.org/help cannot be shown: this computer has no web browser."));
    setFailureHandler({});
}
