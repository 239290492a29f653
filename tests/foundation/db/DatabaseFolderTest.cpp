#include "foundation/db/Database.h"
#include "foundation/errors/PendingError.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(DatabaseFolder, AFolderThatCannotBeWrittenIsNamedAsTheCause)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the super-user writes into any folder whatever its mode, so no folder here refuses the journal";
    TempHome home;
    const QString folder = home.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/QEN.db");
    {
        Database db;
        ASSERT_TRUE(db.open(file, Database::Options {false, false, true}));
        ASSERT_TRUE(db.executeScript(QStringLiteral("CREATE TABLE T (A INTEGER)")));
    }
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    PendingError::clear();
    Database db;
    const bool opened = db.open(file);
    const qint32 number = PendingError::number();
    const QString text = PendingError::description();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(opened);
    EXPECT_EQ(number, 3051);
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(folder))) << text.toStdString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Нет права записи в папку"))) << text.toStdString();
    PendingError::clear();
}

} // namespace
