#include "ProgramHome.h"

#include "archive/backup/mdlReserv.h"
#include "archive/chooser/GetFilesForm.h"
#include "foundation/db/Database.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/system/AppFolders.h"
#include "foundation/ui/frmAskParams.h"
#include "platform/zip/mdlZip.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/ConfigClass.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <sys/stat.h>
#include <zip.h>

namespace {

// The backup folder's question answered with the folder it proposes.
void acceptProposedFolder()
{
    frmAskParams::setAnswerer([](frmAskParams &form) { form.OKButton->click(); });
}

// The restore's chooser answered with the zip of a folder.
void chooseBackupIn(const QString &folder)
{
    GetFilesForm::setAnswerer([folder](GetFilesForm &form) {
        form.SetFolder(folder);
        const QList<QListWidgetItem *> found =
            form.FileSingleSelect->findItems(QStringLiteral("qen_db.zip"), Qt::MatchFixedString);
        if (!found.isEmpty())
            form.FileSingleSelect->setCurrentItem(found.first());
        form.OKButton->click();
    });
}

bool shownStartingWith(const ScriptedAnswerer &answers, const QString &start)
{
    for (const QString &text : answers.texts())
        if (text.startsWith(start))
            return true;
    return false;
}

void writeEntry(const QString &zipPath, const char *name, const QByteArray &data, mode_t mode)
{
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    auto *copy = static_cast<char *>(malloc(size_t(data.size())));
    memcpy(copy, data.constData(), size_t(data.size()));
    const zip_int64_t index =
        zip_file_add(zip, name, zip_source_buffer(zip, copy, zip_uint64_t(data.size()), 1), ZIP_FL_ENC_RAW);
    ASSERT_GE(index, 0);
    zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(mode) << 16);
    ASSERT_EQ(zip_close(zip), 0);
}

class BackupRestore : public ProgramHome
{
protected:
    void TearDown() override
    {
        frmAskParams::setAnswerer({});
        GetFilesForm::setAnswerer({});
        mdlReserv::setPacker({});
        ProgramHome::TearDown();
    }

    int documents(const QString &nd) { return count(QStringLiteral("SELECT ND FROM QENPRIM WHERE ND=?"), {nd}); }
    QString archiveFolder() const { return QFileInfo(Utilities::WorkingArchivePath()).absolutePath() + QLatin1Char('/'); }
};

} // namespace

// "Создать резервную копию" packs the archive into BACKUP/<day>/<time>/qen_db.zip,
// and "Извлечь из резервной копии" brings back a document deleted since,
// keeping the replaced archive as _QEN.BAK.
TEST_F(BackupRestore, TheBackupOfTheMenuBringsADeletedDocumentBack)
{
    const QString nd = newDocument(0);
    ASSERT_FALSE(nd.isEmpty());
    closeDocumentWindows();
    ASSERT_EQ(documents(nd), 1);

    acceptProposedFolder();
    trigger("mnuArcBackupMake");
    settle();
    const QString folder = ConfigClass::ReservHomeDirectory() + QStringLiteral("19_12_26/09_45_00/");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList {QStringLiteral("qen_db.zip")});
    EXPECT_TRUE(answers.texts().contains(QStringLiteral("Резервная копия создана в каталоге ") + QDir::toNativeSeparators(folder)))
        << answers.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ConfigClass::LastBackupText(), QStringLiteral("19.12.26"));

    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("DELETE FROM QENPRIM WHERE ND=?"), {nd}));
    ASSERT_EQ(documents(nd), 0);

    chooseBackupIn(folder);
    trigger("mnuArcBackupRestore");
    settle();
    ASSERT_TRUE(gArchiveDb);
    EXPECT_EQ(documents(nd), 1);
    EXPECT_TRUE(answers.texts().contains(QStringLiteral("Архив успешно восстановлен.")))
        << answers.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QFileInfo::exists(archiveFolder() + QStringLiteral("_QEN.BAK")));
    EXPECT_FALSE(QFileInfo::exists(AppFolders::dataDir() + QStringLiteral("/TMP01")));
}

// A backup that holds anything but a sound QEN.db is refused: the archive
// stays the one in use, nothing is unpacked, and the message says why.
TEST_F(BackupRestore, AHostileBackupLeavesTheArchiveAsItWas)
{
    const QString nd = newDocument(0);
    ASSERT_FALSE(nd.isEmpty());
    closeDocumentWindows();
    QFile archive(Utilities::WorkingArchivePath());
    struct Case
    {
        QByteArray entry;
        QByteArray data;
        mode_t mode;
        QString message;
    };
    const QString outside = home.filePath(QStringLiteral("outside/QEN.db"));
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("outside"))));
    const QList<Case> cases = {
        {"../QEN.db", "SQLite format 3", S_IFREG | 0644,
         u("Ошибка при распаковке архива: недопустимое имя элемента архива \"../QEN.db\".")},
        {outside.toUtf8(), "SQLite format 3", S_IFREG | 0644,
         u("Ошибка при распаковке архива: недопустимое имя элемента архива \"") + outside + u("\".")},
        {"QEN.db", "/etc/passwd", S_IFLNK | 0777,
         u("Ошибка при распаковке архива: элемент архива \"QEN.db\" не является обычным файлом.")},
        {"VRK.db", "SQLite format 3", S_IFREG | 0644, u("Ошибка при распаковке архива: лишний элемент архива \"VRK.db\".")},
        {"QEN.db", QByteArray("SQLite format 3\0", 16) + QByteArray(8192, 'Z'), S_IFREG | 0644,
         u("Резервная копия базы данных повреждена: файл QEN.db не прошёл проверку целостности. Архив не замещён.")},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString folder = home.filePath(QStringLiteral("hostile/%1/").arg(++n));
        ASSERT_TRUE(QDir().mkpath(folder));
        writeEntry(folder + QStringLiteral("qen_db.zip"), c.entry.constData(), c.data, c.mode);
        answers.push(MessageSeam::OK);
        chooseBackupIn(folder);
        trigger("mnuArcBackupRestore");
        settle();
        ASSERT_TRUE(gArchiveDb) << c.entry.constData();
        EXPECT_EQ(documents(nd), 1) << c.entry.constData();
        EXPECT_TRUE(answers.texts().contains(c.message))
            << c.entry.constData() << ": " << answers.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(QFileInfo::exists(archiveFolder() + QStringLiteral("_QEN.BAK"))) << c.entry.constData();
        EXPECT_FALSE(QFileInfo::exists(AppFolders::dataDir() + QStringLiteral("/TMP01"))) << c.entry.constData();
        EXPECT_FALSE(QFileInfo::exists(outside)) << c.entry.constData();
    }
    EXPECT_FALSE(shownStartingWith(answers, QStringLiteral("Архив успешно")));
}

// When the zip cannot be made, Yes keeps the unpacked copy alone (the broken
// zip goes) and counts as the backup; No keeps nothing and records nothing.
TEST_F(BackupRestore, AFailedPackingKeepsTheUnpackedCopyOnlyWhenAsked)
{
    struct Case
    {
        int answer;
        QStringList files;
        const char *stored;
        bool told;
    };
    const QList<Case> cases = {
        {MessageSeam::No, {}, "", false},
        {MessageSeam::Yes, {QStringLiteral("QEN.db")}, "19.12.26", true},
    };
    mdlReserv::setPacker([](const QString &archive, const QStringList &, bool) {
        QFile broken(archive);
        if (broken.open(QIODevice::WriteOnly))
            broken.write("PK\3\4 cut short");
        return int(mdlZip::InternalError);
    });
    acceptProposedFolder();
    int n = 0;
    for (const Case &c : cases) {
        home.setNow(QDateTime(QDate(2026, 12, 19), QTime(10, 0, ++n)));
        ConfigClass::LastBackupText(QString());
        ScriptedAnswerer local({c.answer});
        trigger("mnuArcBackupMake");
        settle();
        const QString folder = ConfigClass::ReservHomeDirectory() + QStringLiteral("19_12_26/10_00_0%1/").arg(n);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), c.files) << c.answer;
        EXPECT_EQ(ConfigClass::LastBackupText(), QString::fromUtf8(c.stored)) << c.answer;
        ASSERT_FALSE(local.texts().isEmpty());
        EXPECT_EQ(local.texts().first(), QStringLiteral("Ошибка при архивировании базы данных.\nCохранить ее в незапакованном виде?"));
        EXPECT_EQ(local.texts().contains(QStringLiteral("Резервная копия создана в каталоге ") + QDir::toNativeSeparators(folder)),
                  c.told)
            << c.answer;
    }
}

// A second backup within the same second finds the folder taken and, after
// its tries, asks for another folder, where the backup is then made.
TEST_F(BackupRestore, ABackupInTheSameSecondAsksForAnotherFolder)
{
    const QString other = home.filePath(QStringLiteral("other"));
    QStringList asked;
    frmAskParams::setAnswerer([&](frmAskParams &form) {
        asked << form.sPreface;
        if (form.sPreface.startsWith(QStringLiteral("Не удалось автоматически")))
            form.Text1.at(1)->setText(other);
        form.OKButton->click();
    });
    trigger("mnuArcBackupMake");
    settle();
    trigger("mnuArcBackupMake");
    settle();
    ASSERT_EQ(asked.size(), 3) << asked.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(asked[2], QStringLiteral("Не удалось автоматически подобрать пустой каталог для файла резервной копии.\n\n"
                                       "Можно отменить создание резервной копии или указать произвольное название "
                                       "нового каталога:"));
    EXPECT_EQ(QDir(ConfigClass::ReservHomeDirectory() + QStringLiteral("19_12_26/09_45_00/")).entryList(QDir::Files),
              QStringList {QStringLiteral("qen_db.zip")});
    EXPECT_EQ(QDir(other).entryList(QDir::Files), QStringList {QStringLiteral("qen_db.zip")});
}

// At start-up the backup is made only when its interval has passed since the
// stored day; when not due, nothing is asked.
TEST_F(BackupRestore, TheDueBackupWaitsForItsInterval)
{
    QStringList asked;
    frmAskParams::setAnswerer([&](frmAskParams &form) {
        asked << form.sTitle;
        form.CancelButton->click();
    });
    ConfigClass::LastBackupText(QStringLiteral("01.12.26"));
    EXPECT_FALSE(mdlReserv::BackupIfDue(Utilities::WorkingArchivePath(), true).has_value());
    EXPECT_TRUE(asked.isEmpty());
    ConfigClass::LastBackupText(QStringLiteral("19.11.26"));
    EXPECT_FALSE(mdlReserv::BackupIfDue(Utilities::WorkingArchivePath(), true).has_value());
    EXPECT_EQ(asked, QStringList {QStringLiteral("Подтвердите создание резервной копии базы данных")});
}

// A folder without the backup's zip restores nothing and leaves the archive open as it was.
TEST_F(BackupRestore, AFolderWithoutTheBackupRestoresNothing)
{
    const QString folder = home.filePath(QStringLiteral("empty/"));
    ASSERT_TRUE(QDir().mkpath(folder));
    Database *before = gArchiveDb.get();
    chooseBackupIn(folder);
    trigger("mnuArcBackupRestore");
    settle();
    EXPECT_EQ(gArchiveDb.get(), before);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}
