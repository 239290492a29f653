/*
 * Runs the archive's backup and restore, mostly through the menu actions, and checks the files,
 * database rows and messages they leave. Dialogs are answered by callbacks that must be set before
 * the action is triggered, while message boxes go to a ScriptedAnswerer that also records their
 * texts. Dated folder names follow the test clock, so a test that needs two separate backups moves
 * the clock between them. Further fixtures lay out leftover files or change the umask before the
 * program starts.
 */
#include "ProgramHome.h"

#include "archive/backup/mdlReserv.h"
#include "archive/chooser/GetFilesForm.h"
#include "foundation/db/Database.h"
#include "foundation/db/SqliteStatement.h"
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
#include <QRegularExpression>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <zip.h>

namespace {

// The backup folder's question answered with the folder it proposes.
void acceptProposedFolder()
{
    // Presses OK without touching a field, so the proposed path is taken. The answerer stays set
    // for later dialogs until another replaces it or TearDown clears it.
    frmAskParams::setAnswerer([](frmAskParams &form) { form.OKButton->click(); });
}

// The restore's chooser answered with the zip of a folder.
void chooseBackupIn(const QString &folder)
{
    // The folder is captured by value, because the callback runs after this function has returned.
    GetFilesForm::setAnswerer([folder](GetFilesForm &form) {
        form.SetFolder(folder);
        const QList<QListWidgetItem *> found =
            form.FileSingleSelect->findItems(QStringLiteral("qen_db.zip"), Qt::MatchFixedString);
        // Without the zip in the folder nothing gets selected, yet OK is still pressed.
        // AFolderWithoutTheBackupRestoresNothing depends on this.
        if (!found.isEmpty())
            form.FileSingleSelect->setCurrentItem(found.first());
        form.OKButton->click();
    });
}

// Compares only the beginning, for messages whose ending may vary.
bool shownStartingWith(const ScriptedAnswerer &answers, const QString &start)
{
    for (const QString &text : answers.texts())
        if (text.startsWith(start))
            return true;
    return false;
}

// Builds the zip with libzip directly, so that a test can choose an entry name and file type that
// packing an ordinary file would not give. A failed ASSERT here ends only this helper; the calling
// test goes on, marked as failed.
void writeEntry(const QString &zipPath, const char *name, const QByteArray &data, mode_t mode)
{
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    // The last argument of zip_source_buffer hands the buffer to libzip, which releases it with
    // free(), so it has to come from malloc. It must also outlive this block of calls up to
    // zip_close, which is when the data is read.
    auto *copy = static_cast<char *>(malloc(size_t(data.size())));
    memcpy(copy, data.constData(), size_t(data.size()));
    const zip_int64_t index =
        zip_file_add(zip, name, zip_source_buffer(zip, copy, zip_uint64_t(data.size()), 1), ZIP_FL_ENC_RAW);
    ASSERT_GE(index, 0);
    // For Unix entries the mode sits in the upper 16 bits of the attributes: S_IFLNK | 0777 is
    // 0xA1FF and is stored as 0xA1FF0000, which marks the entry as a symbolic link.
    zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(mode) << 16);
    ASSERT_EQ(zip_close(zip), 0);
}

// A zip of the backup's name holding file as QEN.db, in a folder of its own under the home.
QString backupOf(TempHome &home, const QString &name, const std::function<void(const QString &)> &make)
{
    // The trailing slash lets callers append file names directly. Each name has its own folder, so
    // the cases do not overwrite one another's zip.
    const QString folder = home.filePath(QStringLiteral("made/") + name + QLatin1Char('/'));
    QDir().mkpath(folder);
    make(folder + QStringLiteral("QEN.db"));
    EXPECT_EQ(mdlZip::ZipFiles(folder + QStringLiteral("qen_db.zip"), {folder + QStringLiteral("QEN.db")}, false),
              mdlZip::Success);
    // Only the zip may remain, so that a restore from this folder has nothing but the packed copy
    // to read.
    QFile::remove(folder + QStringLiteral("QEN.db"));
    return folder;
}

// Creates the database file and runs the script in it. An empty script is not executed, and the
// file is then just opened and closed.
void sqlFile(const QString &file, const QString &script)
{
    Database db;
    Database::Options create;
    create.create = true;
    ASSERT_TRUE(db.open(file, create));
    ASSERT_TRUE(script.isEmpty() || db.executeScript(script));
}

// Clears the static hooks for the dialogs and the packer after each test. They would otherwise
// outlive it, and some callbacks hold references to the test's local variables.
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

    // Tells after a restore which archive is in use: 1 when it holds the document, 0 when it does
    // not.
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
    // The folder is named after the test clock, day_month_year and then hour_minute_second.
    const QString folder = ConfigClass::ReservHomeDirectory() + QStringLiteral("19_12_26/09_45_00/");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList {QStringLiteral("qen_db.zip")});
    EXPECT_TRUE(answers.texts().contains(QStringLiteral("Резервная копия создана в каталоге ") + QDir::toNativeSeparators(folder)))
        << answers.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ConfigClass::LastBackupText(), QStringLiteral("19.12.26"));

    // Deleted only after the backup was made, so the document can come back from nowhere but the
    // zip.
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("DELETE FROM QENPRIM WHERE ND=?"), {nd}));
    ASSERT_EQ(documents(nd), 0);

    chooseBackupIn(folder);
    trigger("mnuArcBackupRestore");
    settle();
    // The restore replaces the file behind gArchiveDb, so the tests first make sure that an
    // archive is open again before they query it.
    ASSERT_TRUE(gArchiveDb);
    EXPECT_EQ(documents(nd), 1);
    EXPECT_TRUE(answers.texts().contains(QStringLiteral("Архив успешно восстановлен.")))
        << answers.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QFileInfo::exists(archiveFolder() + QStringLiteral("_QEN.BAK")));
    // The folder used for unpacking must be gone once the restore is over.
    EXPECT_FALSE(QFileInfo::exists(AppFolders::dataDir() + QStringLiteral("/TMP01")));
}

// A backup of the program's own structure version is restored without a word
// about its structure; one of an older version is announced and brought up to
// the program's version before it replaces the archive.
TEST_F(BackupRestore, OnlyABackupOfAnotherStructureVersionIsUpgraded)
{
    const QString notice = u("Резервную копию базы данных нужно привести в соответствие с текущей версией программы. "
                             "Программа обновит её структуру перед тем, как заместить ею текущий архив.");
    const QVariant minor = stored(QStringLiteral("SELECT Minor FROM Config"));
    // The second case stores Minor - 1, which must not fall below zero. With Minor 5 the backups
    // would carry 5, restored silently, and 4, announced and upgraded.
    ASSERT_GT(minor.toInt(), 0);
    const struct
    {
        int minorOfBackup;
        bool told;
    } cases[] = {{minor.toInt(), false}, {minor.toInt() - 1, true}};
    int n = 0;
    for (const auto &c : cases) {
        // The number is written into the archive in use, so that the backup made next carries it.
        ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("UPDATE Config SET Minor=?"), {c.minorOfBackup}));
        acceptProposedFolder();
        // Each round gets its own second and so its own folder, 10_00_01 and 10_00_02. Within one
        // second the backup would find its folder taken and ask for another.
        home.setNow(QDateTime(QDate(2026, 12, 19), QTime(10, 0, ++n)));
        trigger("mnuArcBackupMake");
        settle();
        const QString folder = ConfigClass::ReservHomeDirectory() + QStringLiteral("19_12_26/10_00_0%1/").arg(n);
        ASSERT_TRUE(QFileInfo::exists(folder + QStringLiteral("qen_db.zip"))) << n;
        // The answerer collects texts over both rounds. Only those added from here on belong to
        // this restore; otherwise the success message of round one would also satisfy round two.
        const qsizetype before = answers.texts().size();
        chooseBackupIn(folder);
        trigger("mnuArcBackupRestore");
        settle();
        ASSERT_TRUE(gArchiveDb);
        const QStringList shown = answers.texts().mid(before);
        EXPECT_EQ(shown.contains(notice), c.told) << n << ": " << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("Архив успешно восстановлен."))) << n;
        // In the second round the archive itself held the lowered number until the restore, so
        // finding the original one here shows that the restored copy was upgraded.
        EXPECT_EQ(stored(QStringLiteral("SELECT Minor FROM Config")), minor) << n;
    }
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
    // The target folder exists, so a missing folder cannot be the reason why no file appears
    // there.
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("outside"))));
    // Four entries are refused for their name or type: a path leading upwards, an absolute path, a
    // symbolic link and a foreign file name. The fifth has the right name and a correct 16-byte
    // SQLite header, but its remaining 8192 bytes are no database pages, so only the integrity
    // check can catch it. The explicit length 16 keeps the header's closing zero byte.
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
        // One answer for the refusal message that each case brings up.
        answers.push(MessageSeam::OK);
        chooseBackupIn(folder);
        trigger("mnuArcBackupRestore");
        settle();
        ASSERT_TRUE(gArchiveDb) << c.entry.constData();
        EXPECT_EQ(documents(nd), 1) << c.entry.constData();
        // The texts pile up over the cases, but every case expects a different message, so an
        // earlier one cannot satisfy a later check.
        EXPECT_TRUE(answers.texts().contains(c.message))
            << c.entry.constData() << ": " << answers.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(QFileInfo::exists(archiveFolder() + QStringLiteral("_QEN.BAK"))) << c.entry.constData();
        EXPECT_FALSE(QFileInfo::exists(AppFolders::dataDir() + QStringLiteral("/TMP01"))) << c.entry.constData();
        EXPECT_FALSE(QFileInfo::exists(outside)) << c.entry.constData();
    }
    // Checked once after the loop, since the recorded texts cover all cases.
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
    // After No the folder holds no file, the stored day stays empty and no success is reported.
    // After Yes the plain QEN.db remains, the day is recorded and the folder is announced.
    const QList<Case> cases = {
        {MessageSeam::No, {}, "", false},
        {MessageSeam::Yes, {QStringLiteral("QEN.db")}, "19.12.26", true},
    };
    // Leaves a damaged file under the zip's name before it reports the error, so the test also
    // shows that the backup removes a half-written zip.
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
        // Emptied before each round, so a recorded day can only come from the backup made in it.
        ConfigClass::LastBackupText(QString());
        // Created inside the loop, so its texts hold this round's messages only and first() is the
        // question about the failed packing.
        ScriptedAnswerer local({c.answer});
        trigger("mnuArcBackupMake");
        settle();
        const QString folder = ConfigClass::ReservHomeDirectory() + QStringLiteral("19_12_26/10_00_0%1/").arg(n);
        // entryList is also empty for a folder that does not exist, so the No case allows the
        // folder itself to be removed.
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
    // Keeps the text of every question and accepts the proposal, except when no free folder was
    // found: then the second field gets the other path. Capturing by reference works because both
    // backups run before the test returns.
    frmAskParams::setAnswerer([&](frmAskParams &form) {
        asked << form.sPreface;
        if (form.sPreface.startsWith(QStringLiteral("Не удалось автоматически")))
            form.Text1.at(1)->setText(other);
        form.OKButton->click();
    });
    // The clock is not moved between the two actions, so both backups aim at the folder 09_45_00.
    trigger("mnuArcBackupMake");
    settle();
    trigger("mnuArcBackupMake");
    settle();
    // One question for each backup's proposed folder, then the third one after the second backup
    // could not use its own.
    ASSERT_EQ(asked.size(), 3) << asked.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(asked[2], QStringLiteral("Не удалось автоматически подобрать пустой каталог для файла резервной копии.\n\n"
                                       "Можно отменить создание резервной копии или указать произвольное название "
                                       "нового каталога:"));
    // The first backup's folder must still hold its zip alone, untouched by the second attempt.
    EXPECT_EQ(QDir(ConfigClass::ReservHomeDirectory() + QStringLiteral("19_12_26/09_45_00/")).entryList(QDir::Files),
              QStringList {QStringLiteral("qen_db.zip")});
    EXPECT_EQ(QDir(other).entryList(QDir::Files), QStringList {QStringLiteral("qen_db.zip")});
}

// At start-up the backup is made only when its interval has passed since the
// stored day; when not due, nothing is asked.
TEST_F(BackupRestore, TheDueBackupWaitsForItsInterval)
{
    QStringList asked;
    // Cancels whatever is asked, so no backup is made even when one is due; the question itself is
    // the sign that it was due.
    frmAskParams::setAnswerer([&](frmAskParams &form) {
        asked << form.sTitle;
        form.CancelButton->click();
    });
    // 18 days before the test clock, which is still within the interval.
    ConfigClass::LastBackupText(QStringLiteral("01.12.26"));
    EXPECT_FALSE(mdlReserv::BackupIfDue(Utilities::WorkingArchivePath(), true).has_value());
    EXPECT_TRUE(asked.isEmpty());
    // 30 days before the test clock, so the question comes. The result is empty again because it
    // was cancelled, which is why the recorded titles and not the result tell the two cases apart.
    ConfigClass::LastBackupText(QStringLiteral("19.11.26"));
    EXPECT_FALSE(mdlReserv::BackupIfDue(Utilities::WorkingArchivePath(), true).has_value());
    EXPECT_EQ(asked, QStringList {QStringLiteral("Подтвердите создание резервной копии базы данных")});
}

// A folder without the backup's zip restores nothing and leaves the archive open as it was.
TEST_F(BackupRestore, AFolderWithoutTheBackupRestoresNothing)
{
    const QString folder = home.filePath(QStringLiteral("empty/"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Kept to compare afterwards: the same object must still be in use, not one opened anew.
    Database *before = gArchiveDb.get();
    chooseBackupIn(folder);
    trigger("mnuArcBackupRestore");
    settle();
    EXPECT_EQ(gArchiveDb.get(), before);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

// A sound SQLite file that is no archive of documents (empty, the firms database, one table) is
// refused before anything is upgraded or replaced; the archive keeps its document.
TEST_F(BackupRestore, ABackupThatIsNoArchiveIsRefused)
{
    const QString nd = newDocument(0);
    ASSERT_FALSE(nd.isEmpty());
    closeDocumentWindows();
    const QString refused = u("Резервная копия не является архивом документов: в файле QEN.db нет версии структуры "
                              "архива или таблиц документов. Архив не замещён.");
    // SQLite accepts a file of zero bytes as an empty database, so the first case is not a damaged
    // file. The last case has the version table and the document tables but no row in Config, so
    // it has to be refused for the missing version alone.
    const struct
    {
        const char *name;
        std::function<void(const QString &)> make;
    } cases[] = {
        {"empty", [](const QString &file) { QFile f(file); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }},
        {"firms", [](const QString &file) { ASSERT_TRUE(QFile::copy(Utilities::VrkDatabasePath(), file)); }},
        {"one table", [](const QString &file) { sqlFile(file, QStringLiteral("CREATE TABLE T (A INTEGER)")); }},
        {"no version row",
         [](const QString &file) {
             sqlFile(file, QStringLiteral("CREATE TABLE Config (Major SMALLINT, Minor SMALLINT, Revision SMALLINT);"
                                          "CREATE TABLE QENPRIM (ND TEXT); CREATE TABLE QENDOP (ND TEXT)"));
         }},
    };
    for (const auto &c : cases) {
        const QString folder = backupOf(home, QString::fromUtf8(c.name), c.make);
        // A fresh answerer for each case allows the whole list to be compared: the refusal must be
        // the only message shown.
        ScriptedAnswerer local;
        chooseBackupIn(folder);
        trigger("mnuArcBackupRestore");
        settle();
        ASSERT_TRUE(gArchiveDb) << c.name;
        EXPECT_EQ(documents(nd), 1) << c.name;
        EXPECT_EQ(local.texts(), QStringList {refused}) << c.name << ": " << local.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(QFileInfo::exists(archiveFolder() + QStringLiteral("_QEN.BAK"))) << c.name;
    }
}

// A backup with fewer documents than the archive is put in place only when the user says so,
// and a second restore keeps the archive the first one replaced beside the new _QEN.BAK.
TEST_F(BackupRestore, FewerDocumentsReplaceMoreOnlyWhenAskedAndNoKeptArchiveIsLost)
{
    // Made while the archive has no document yet, so this backup counts 0 against the 1 created
    // below.
    acceptProposedFolder();
    trigger("mnuArcBackupMake");
    settle();
    const QString empty = ConfigClass::ReservHomeDirectory() + QStringLiteral("19_12_26/09_45_00/");
    ASSERT_TRUE(QFileInfo::exists(empty + QStringLiteral("qen_db.zip")));
    const QString nd = newDocument(0);
    ASSERT_FALSE(nd.isEmpty());
    closeDocumentWindows();
    const QString question = u("В резервной копии 0 документов, в текущем архиве 1. Продолжить?");

    {
        // No must leave everything as it was: the document stays, and no archive has been set
        // aside as _QEN.BAK.
        ScriptedAnswerer local({MessageSeam::No});
        chooseBackupIn(empty);
        trigger("mnuArcBackupRestore");
        settle();
        ASSERT_TRUE(gArchiveDb);
        EXPECT_EQ(documents(nd), 1);
        EXPECT_TRUE(local.texts().contains(question)) << local.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(local.texts().contains(u("Архив успешно восстановлен.")));
        EXPECT_FALSE(QFileInfo::exists(archiveFolder() + QStringLiteral("_QEN.BAK")));
    }
    {
        // Yes goes to the question about the smaller count, OK to the message that follows. The
        // archive holding the document now becomes _QEN.BAK.
        ScriptedAnswerer local({MessageSeam::Yes, MessageSeam::OK});
        chooseBackupIn(empty);
        trigger("mnuArcBackupRestore");
        settle();
        ASSERT_TRUE(gArchiveDb);
        EXPECT_EQ(documents(nd), 0);
        EXPECT_TRUE(local.texts().contains(u("Архив успешно восстановлен.")));
    }
    // the second restore: nothing fewer, nothing asked; the one copy holding the document stays
    ScriptedAnswerer second;
    // Both sides now hold 0 documents, so no question is due. The name _QEN.BAK is already taken
    // by the only copy with the document, which has to move to another name and not be
    // overwritten.
    chooseBackupIn(empty);
    trigger("mnuArcBackupRestore");
    settle();
    // Sorted by name, the dot comes before the underscore, so _QEN.BAK is first and the copy with
    // the time in its name second.
    const QStringList kept = QDir(archiveFolder()).entryList({QStringLiteral("_QEN*.BAK")}, QDir::Files, QDir::Name);
    ASSERT_EQ(kept.size(), 2) << kept.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(kept[0], QStringLiteral("_QEN.BAK"));
    // Only the shape of the name is checked, eight digits, a hyphen and six digits, not the moment
    // it stands for.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^_QEN_\\d{8}-\\d{6}\\.BAK$")).match(kept[1]).hasMatch()) << kept[1].toStdString();
    // Opened on its own, beside the archive in use, to prove that the renamed file is the one with
    // the document.
    Database older;
    ASSERT_TRUE(older.open(archiveFolder() + kept[1]));
    SqliteStatement row(older.handle(), QStringLiteral("SELECT COUNT(*) FROM QENPRIM WHERE ND=?1"));
    ASSERT_TRUE(row.bind(1, nd) && row.step());
    EXPECT_EQ(row.value(0).toInt(), 1);
}

namespace {

// Creates the parent folders as needed. One byte is enough as content, because the leftover checks
// look only at whether a file exists.
void writeFile(const QString &path, const QByteArray &data = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// What killed restores and backups leave in the data folder, and what finished backups keep.
struct Leftovers
{
    // Members are initialized in the order of their declaration, so data and backups must stay
    // above the lists built from them.
    QString data = AppFolders::dataDir() + QLatin1Char('/');
    QString backups = data + QStringLiteral("BACKUP/");
    // An unpacked QEN.db counts as left behind when it lies in .unfinished or beside a zip with a
    // random ending, as in 17_12_26. The same file alone in its folder, as in 16_12_26 below, is a
    // finished backup kept unpacked.
    QStringList left {data + QStringLiteral("TMP01/QEN.db"), data + QStringLiteral(".QEN.db.restored"),
                      data + QStringLiteral("_QEN.BAK.new"),
                      backups + QStringLiteral("18_12_26/10_00_00/.unfinished/QEN.db"),
                      backups + QStringLiteral("18_12_26/10_00_00/.unfinished/qen_db.zip.AbC123"),
                      backups + QStringLiteral("17_12_26/10_00_00/QEN.db"),
                      backups + QStringLiteral("17_12_26/10_00_00/qen_db.zip.Xy12Zq"),
                      backups + QStringLiteral("VNESH/17_12_26/11_00_00/.unfinished/QEN.db-journal")};
    QStringList kept {backups + QStringLiteral("16_12_26/10_00_00/QEN.db"),
                      backups + QStringLiteral("15_12_26/10_00_00/qen_db.zip")};
    // The day folders themselves must go too, since nothing finished lies in them.
    QStringList goneFolders {data + QStringLiteral("TMP01"), backups + QStringLiteral("18_12_26"),
                             backups + QStringLiteral("17_12_26"), backups + QStringLiteral("VNESH/17_12_26")};

    void make() const
    {
        for (const QString &file : left + kept)
            writeFile(file);
    }
    // The argument names the moment of the check in failure messages, as the same lists are
    // checked after the start and after a backup.
    void expectRemoved(const char *when) const
    {
        for (const QString &file : left)
            EXPECT_FALSE(QFileInfo::exists(file)) << when << ": " << file.toStdString();
        for (const QString &folder : goneFolders)
            EXPECT_FALSE(QFileInfo::exists(folder)) << when << ": " << folder.toStdString();
        for (const QString &file : kept)
            EXPECT_TRUE(QFileInfo::exists(file)) << when << ": " << file.toStdString();
    }
};

// A home where killed restores and backups left their files before the start.
class LeftoversAtStart : public BackupRestore
{
protected:
    void SetUp() override
    {
        // The files must be in place before the base SetUp, whose start of the program is what
        // should remove them.
        leftovers.make();
        BackupRestore::SetUp();
    }
    // Built before SetUp runs, with its paths fixed at that moment, so AppFolders::dataDir() must
    // already give the test's folder by then.
    Leftovers leftovers;
};

} // namespace

// The files of restores and backups that were killed go at the next start and at the next
// backup; the backups that were finished, zipped or kept unpacked, stay.
TEST_F(LeftoversAtStart, TheNextStartAndTheNextBackupRemoveWhatKilledOnesLeft)
{
    leftovers.expectRemoved("start");
    // Lays the same files out again, so that the second check measures the backup's own removal
    // and not that of the start.
    leftovers.make();
    acceptProposedFolder();
    trigger("mnuArcBackupMake");
    settle();
    leftovers.expectRemoved("backup");
    // Hidden entries are listed as well, so an .unfinished folder left in the new backup would
    // show up.
    EXPECT_EQ(QDir(leftovers.backups + QStringLiteral("19_12_26/09_45_00/")).entryList(QDir::AllEntries | QDir::Hidden
                                                                                          | QDir::NoDotAndDotDot),
              QStringList {QStringLiteral("qen_db.zip")});
}

// A backup that finds no room for its copy names the failure by the program's number for a full
// disk and leaves no empty dated folder behind.
TEST_F(BackupRestore, ABackupOnAFullDiskSaysSoAndLeavesNoFolder)
{
    acceptProposedFolder();
    ScriptedAnswerer local;
    rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default this signal ends the process when a file grows past the limit. Ignored, it lets
    // the write fail with an error that the program can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Copied so that the hard limit stays as it was; only the soft one is lowered, and the process
    // may therefore raise it again.
    rlimit small = before;
    // Half the archive's size stops the copy midway: an archive of 400 KB could be copied only up
    // to 200 KB.
    small.rlim_cur = QFileInfo(Utilities::WorkingArchivePath()).size() / 2; // no file may grow past this
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    trigger("mnuArcBackupMake");
    settle();
    // The limit and the handler hold for the whole process, so both are put back before the first
    // check that could leave the test early.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    const QString day = ConfigClass::ReservHomeDirectory() + QStringLiteral("19_12_26");
    ASSERT_EQ(local.texts().size(), 1) << local.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(local.texts().first().startsWith(u("Ошибка №3026 при копировании базы данных\n")))
        << local.texts().first().toStdString();
    // The day folder is checked, not just the one named by the time, because the failed backup
    // must remove both.
    EXPECT_FALSE(QFileInfo::exists(day)) << QDir(day).entryList().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(ConfigClass::LastBackupText().isEmpty());
}

namespace {

// Gives the nine permission bits, or -1 when the path cannot be examined, so a missing file fails
// the comparison with 0600 or 0700.
int modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// The program started under the umask most systems give their users (022).
class CommonUmask : public BackupRestore
{
protected:
    void SetUp() override
    {
        // Set before the program starts, so that the files it creates at once fall under it too.
        // With 022 a plain new file would get 0644 and a folder 0755, so 0600 and 0700 can only
        // come from the program's own doing.
        m_umask = ::umask(022);
        BackupRestore::SetUp();
    }
    void TearDown() override
    {
        // The program is taken down while the umask of the test still holds; the previous one
        // comes back last.
        BackupRestore::TearDown();
        ::umask(m_umask);
    }
    mode_t m_umask = 022;
};

} // namespace

// The settings (with the login password's hash), the databases, the backups and the archive a
// restore kept are their user's alone, and so are the folders that hold them.
TEST_F(CommonUmask, TheProgramsFilesAndFoldersAreItsUsersAlone)
{
    acceptProposedFolder();
    trigger("mnuArcBackupMake");
    settle();
    const QString backup = ConfigClass::ReservHomeDirectory() + QStringLiteral("19_12_26/09_45_00/");
    ASSERT_TRUE(QFileInfo::exists(backup + QStringLiteral("qen_db.zip")));
    // Two answers are ready for the messages of the restore, so that it runs to its end and leaves
    // _QEN.BAK to be checked.
    ScriptedAnswerer local({MessageSeam::OK, MessageSeam::OK});
    chooseBackupIn(backup);
    trigger("mnuArcBackupRestore");
    settle();
    ASSERT_TRUE(local.texts().contains(u("Архив успешно восстановлен."))) << local.texts().join(QLatin1Char('|')).toStdString();

    const QString data = AppFolders::dataDir() + QLatin1Char('/');
    const QString config = AppFolders::configDir() + QLatin1Char('/');
    for (const QString &folder : {data, config, data + QStringLiteral("BACKUP"), backup,
                                  ConfigClass::ReservHomeDirectory() + QStringLiteral("19_12_26")})
        EXPECT_EQ(modeOf(folder), 0700) << folder.toStdString();
    QStringList files {config + QStringLiteral("registry.reg"), backup + QStringLiteral("qen_db.zip"),
                       data + QStringLiteral("_QEN.BAK")};
    // The pattern also takes files whose name goes on after .db, such as SQLite's journals, which
    // hold data of the same databases.
    for (const QString &name : QDir(data).entryList({QStringLiteral("*.db*")}, QDir::Files))
        files << data + name;
    for (const QString &file : files)
        EXPECT_EQ(modeOf(file), 0600) << file.toStdString();
}
