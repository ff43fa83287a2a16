#include "platform/desktop/paths.h"
#include "platform/desktop/settings.h"
#include "platform/desktop/shell.h"
#include "platform/values/error.h"
#include "support/printers.h"

#include <QTemporaryDir>

using namespace desktop;

TEST(Paths, NameOneThingWhateverTheCaseAndStayInTheFolder) {
    const QTemporaryDir folder;
    QDir(folder.path()).mkdir("BILLS");
    EXPECT_EQ(resolvePath(folder.path(), "\\bills\\New.pdf"), folder.filePath("BILLS/New.pdf"));
    EXPECT_THROW(resolvePath(folder.path(), "bills/../../x"), values::Error);
    EXPECT_EQ(resolvePath(folder.path(), safeFileName("../a\\b:c")), folder.filePath("_.._a_b_c"));
}

TEST(Settings, TakeAValueAsItStands) {
    const QTemporaryDir folder;
    QFile file(folder.filePath("a.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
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
    EXPECT_THAT(opened, testing::ElementsAre("https://example.org/a?b=1"));
}
