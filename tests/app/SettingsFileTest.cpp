/*
 * Writes the program's settings branch to QEN.REG through the menu, loads such files back and
 * compares the results byte by byte. The fixture plants a password value and a marker, and its
 * helpers answer the dialogs and record what these were given. Tests change the marker after the
 * export, so its value tells whether a load took effect. The registry store's own file is compared
 * as well, because a refused load must leave the saved settings untouched, not only the values in
 * memory.
 */
#include "ProgramHome.h"

#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/AppFolders.h"
#include "foundation/ui/FileDialogSeam.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/app/mdlMain.h"
#include "shell/links/mdlConvertSettings.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// On Unix, Qt reports the rights of the owner and those of the current user as separate flags.
// When the two are the same person both sets are present, so an exact comparison has to name both.
const QFileDevice::Permissions kPrivate =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

// "Записать настройки в файл..." of the main window and the loading of such a
// file; the file dialogs are answered through the file-dialog seam and the
// loads that ask the caller to close the program are counted.
class SettingsFile : public ProgramHome
{
protected:
    void SetUp() override
    {
        ProgramHome::SetUp();
        folder = home.filePath(QStringLiteral("exchange"));
        QDir().mkpath(folder);
        file = folder + QStringLiteral("/QEN.REG");
        // Item6 is the password value: an export has to leave it out and a load has to keep the
        // one in the store. The two tests look for its name and for parts of its text.
        put(QStringLiteral("MAIN\\USER"), QStringLiteral("Item6"), QStringLiteral("pbkdf2-sha256$1$c2FsdA==$QQ=="));
        put(QStringLiteral("MAIN\\QENOptions"), QStringLiteral("Marker"), u("до записи"));
    }

    void TearDown() override
    {
        // The pickers capture this fixture, so they are removed even when a failed ASSERT skipped
        // the reset in a helper.
        FileDialogSeam::setFolderPicker({});
        FileDialogSeam::setFilesPicker({});
        ProgramHome::TearDown();
    }

    static void put(const QString &key, const QString &name, const QString &value)
    {
        Registry().PutString(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(key), name, value);
    }

    // The default "<нет>" makes a missing value distinguishable from one stored as an empty
    // string.
    static QString value(const QString &key, const QString &name)
    {
        return Registry().GetValueAsString(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(key), name,
                                           QStringLiteral("<нет>"));
    }

    // An unreadable or missing file gives an empty array, so tests that care about existence ask
    // QFile::exists() separately.
    static QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The file is opened without text mode, so CR LF pairs, a lone CR and a NUL byte arrive
    // exactly as given. A failed ASSERT here leaves only this helper; the test goes on.
    static void writeBytes(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // The file behind the user's registry branch, raw, so that any write to it shows up as a
    // difference.
    static QByteArray storeFile() { return bytesOf(RegistryStore::instance().userFilePath()); }

    // The menu item answered in the folder dialog with the exchange folder.
    void saveSettings()
    {
        FileDialogSeam::setFolderPicker([this](const QString &title, const QString &start) {
            folderTitle = title;
            folderStart = start;
            return folder;
        });
        trigger("mnuSettingsExportFile");
        FileDialogSeam::setFolderPicker({});
    }

    // The loading, the file picked and the question answered.
    void loadSettings(const QString &picked, int answer = MessageSeam::Yes)
    {
        FileDialogSeam::setFilesPicker([this, picked](const QString &, const QString &start, const QString &filter,
                                                      bool multi) {
            filesStart = start;
            filesFilter = filter;
            EXPECT_FALSE(multi);
            return QStringList {picked};
        });
        // The answer is queued before the call, because the question comes up while the load is
        // running.
        answers.push(answer);
        // A true result asks the caller to close the program. It is counted instead of obeyed,
        // which keeps the program running for the checks that follow.
        if (mdlConvertSettings::LoadSettingsFile())
            ++closed;
        settle();
        FileDialogSeam::setFilesPicker({});
    }

    QString folder;
    QString file;
    int closed = 0;
    QString folderTitle, folderStart, filesStart, filesFilter;
};

// Goes through four exports: the folder dialog cancelled, a first write, a replacement refused and
// a replacement accepted.
TEST_F(SettingsFile, WritesTheWholeBranchWithoutThePasswordAndAsksBeforeReplacingAFile)
{
    // An empty folder name stands for a cancelled dialog, which must leave neither a file nor a
    // message.
    FileDialogSeam::setFolderPicker([](const QString &, const QString &) { return QString(); });
    trigger("mnuSettingsExportFile");
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(u("|")).toStdString();

    saveSettings();
    EXPECT_EQ(folderTitle, u("Выберите каталог для сохранения данных о конфигурации"));
    EXPECT_EQ(folderStart, Utilities::SystemDataDirectory());
    const QByteArray text = bytesOf(file);
    EXPECT_TRUE(text.startsWith("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\ZAV\\QEN\\]\r\n")) << text.left(80).data();
    EXPECT_TRUE(text.contains("\"WorkPlace\"=\"01\"\r\n"));
    EXPECT_FALSE(text.contains("Item6"));
    EXPECT_FALSE(text.contains("pbkdf2"));
    EXPECT_EQ(QFileInfo(file).permissions(), kPrivate);
    EXPECT_EQ(answers.texts().last(), u("Данные о конфигурации сохранены в файле ") + file);

    const QString replace = u("Файл QEN.REG уже существует в каталоге ") + folder + QLatin1Char('/') + kCrLf
        + u("Заменить его ?");
    writeBytes(file, "old");
    answers.push(MessageSeam::No);
    saveSettings();
    EXPECT_EQ(answers.texts().last(), replace);
    EXPECT_EQ(bytesOf(file), QByteArray("old"));

    answers.push(MessageSeam::Yes);
    saveSettings();
    // After Yes the success message follows the question, so the question is second from the end.
    // After No nothing follows and it is the last.
    EXPECT_EQ(answers.texts().at(answers.texts().size() - 2), replace);
    // The settings did not change between the two exports, so the bytes must be equal to the first
    // file.
    EXPECT_EQ(bytesOf(file), text);
}

TEST_F(SettingsFile, LoadingReplacesTheWholeBranchKeepsThePasswordAndClosesTheProgram)
{
    saveSettings();
    // A stored password form slipped into the file is never taken.
    QByteArray text = bytesOf(file);
    const QByteArray userSection = "[HKEY_CURRENT_USER\\Software\\ZAV\\QEN\\MAIN\\USER]\r\n";
    // QByteArray::replace() does nothing when the text is absent, and the check for the forged
    // password would then pass without testing anything.
    ASSERT_TRUE(text.contains(userSection));
    writeBytes(file, text.replace(userSection, userSection + "\"Item6\"=\"forged\"\r\n"));
    // These changes come after the export, so each shows one rule of the load: Marker must go back
    // to its exported value, Extra must vanish because the branch is replaced and not merged, and
    // Item6 must keep its newest text, ending in $Qg==, not the older $QQ== or the forged one.
    put(QStringLiteral("MAIN\\QENOptions"), QStringLiteral("Marker"), u("после записи"));
    put(QStringLiteral("MAIN\\Later"), QStringLiteral("Extra"), QStringLiteral("1"));
    put(QStringLiteral("MAIN\\USER"), QStringLiteral("Item6"), QStringLiteral("pbkdf2-sha256$1$c2FsdA==$Qg=="));
    const QString copy = QDir(AppFolders::configDir()).filePath(QStringLiteral("QEN.REG01"));
    ASSERT_EQ(mdlConvertSettings::SafetyCopyPath(), copy);

    loadSettings(file);
    EXPECT_EQ(filesStart, Utilities::SystemDataDirectory());
    EXPECT_EQ(filesFilter, u("Файл конфигурации (QEN.REG)"));
    ASSERT_GE(answers.texts().size(), 2);
    EXPECT_EQ(answers.texts().at(answers.texts().size() - 2),
              u("Данные о конфигурации будут загружены из файла ") + file + kCrLf + u("Продолжать?"));
    EXPECT_EQ(answers.texts().last(), u("Данные о конфигурации загружены из файла ") + file + kCrLf
                                          + u("Резервная копия конфигурации сохранена в файле ") + copy + kCrLf
                                          + u("Для продолжения работы перезапустите программу."));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(value(QStringLiteral("MAIN\\QENOptions"), QStringLiteral("Marker")), u("до записи"));
    EXPECT_EQ(value(QStringLiteral("MAIN\\Later"), QStringLiteral("Extra")), u("<нет>"));
    EXPECT_EQ(value(QStringLiteral("MAIN\\USER"), QStringLiteral("Item6")),
              QStringLiteral("pbkdf2-sha256$1$c2FsdA==$Qg=="));
    const QByteArray stored = storeFile();
    EXPECT_TRUE(stored.contains("$Qg=="));
    EXPECT_FALSE(stored.contains("forged"));
    EXPECT_FALSE(stored.contains("Extra"));

    // The safety copy holds the settings as they were, the password left out, for its owner only.
    const QByteArray before = bytesOf(copy);
    // Extra exists only in the state just before the load, so finding it here shows that the copy
    // was taken from the old settings and not from the loaded file.
    EXPECT_TRUE(before.contains("\"Extra\"=\"1\""));
    EXPECT_FALSE(before.contains("Item6"));
    EXPECT_EQ(QFileInfo(copy).permissions(), kPrivate);

    // The program's own close stores nothing over the loaded settings.
    gDiskPath = home.filePath(QStringLiteral("elsewhere/"));
    // gDiskPath was just changed in memory, so a close that stored its settings would alter the
    // file.
    mdlMain::CloseProgram();
    settle();
    EXPECT_EQ(storeFile(), stored);
}

// Each case loads a damaged or foreign variant of a good export and expects its own reason in the
// message, no safety copy and an unchanged store.
TEST_F(SettingsFile, ACutForeignOrEmptyFileChangesNothing)
{
    saveSettings();
    const QByteArray good = bytesOf(file);
    put(QStringLiteral("MAIN\\QENOptions"), QStringLiteral("Marker"), u("после записи"));
    const QByteArray stored = storeFile();
    const QString copy = mdlConvertSettings::SafetyCopyPath();

    QByteArray foreign = good;
    foreign.replace("Software\\ZAV\\QEN", "Software\\ZAV\\VRK");
    // "REGEDIT4" and two CR LF pairs take 12 bytes, so the first section's bracket is at offset
    // 12. Its own "\r\n[" begins at 10, and a search from 12 finds the next section instead.
    const qsizetype subkey = good.indexOf("\r\n[", 12);
    // A null reason selects the message about a file with no values, which is worded differently
    // from the others. "no header" drops the first 10 bytes, "REGEDIT4" with its CR LF.
    const struct
    {
        const char *what;
        QByteArray text;
        QString reason;
    } cases[] = {
        {"cut in the middle", good.left(good.size() / 2), u(" повреждён или записан не полностью.")},
        {"cut after a line's CR", good.left(good.lastIndexOf('\n')), u(" повреждён или записан не полностью.")},
        {"another program's branch", foreign, u(" не содержит настроек программы.")},
        {"a branch of its own added",
         good + "\r\n[HKEY_CURRENT_USER\\Software\\Other]\r\n\"a\"=\"1\"\r\n", u(" не содержит настроек программы.")},
        {"only a subkey", "REGEDIT4\r\n" + good.mid(subkey), u(" не содержит настроек программы.")},
        {"no header", good.mid(10), u(" не содержит настроек программы.")},
        {"not a settings file at all", "hello=world\r\n", u(" не содержит настроек программы.")},
        {"header and branch only", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\ZAV\\QEN\\]\r\n", QString()},
        {"a NUL inside a value",
         good + "[HKEY_CURRENT_USER\\Software\\ZAV\\QEN\\MAIN]\r\n\"x\"=\"a" + QByteArray(1, '\0') + "b\"\r\n",
         u(" повреждён или записан не полностью.")},
        {"larger than a settings file can be", good + "; " + QByteArray(int(kMostRegFileSize), 'x') + "\r\n",
         u(" слишком велик для файла настроек программы.")},
    };
    for (const auto &c : cases) {
        // A cut that happened to fall right after a line feed would end on a whole line and no
        // longer be the case its name promises. Half the size could land there, so that is ruled
        // out first.
        ASSERT_FALSE(c.text.endsWith('\n') && QByteArray(c.what).startsWith("cut")) << c.what;
        writeBytes(file, c.text);
        // The old copy is removed, so one found after the load can only come from this case.
        QFile::remove(copy);
        loadSettings(file);
        const QString reason = c.reason.isEmpty()
            ? u("В файле ") + file + u(" нет ни одного значения настроек.")
            : u("Файл ") + file + c.reason;
        EXPECT_EQ(answers.texts().last(),
                  u("При загрузке конфигурации произошла ошибка.") + kCrLf + reason + kCrLf
                      + u("Настройки программы не изменены."))
            << c.what;
        EXPECT_EQ(storeFile(), stored) << c.what;
        EXPECT_EQ(value(QStringLiteral("MAIN\\QENOptions"), QStringLiteral("Marker")), u("после записи")) << c.what;
        EXPECT_FALSE(QFile::exists(copy)) << c.what;
    }

    // Answering No to the question, too, leaves everything as it was.
    writeBytes(file, good);
    loadSettings(file, MessageSeam::No);
    EXPECT_EQ(storeFile(), stored);
    EXPECT_FALSE(QFile::exists(copy));
    // The counter covers all the refused files and the declined question together.
    EXPECT_EQ(closed, 0);
}

} // namespace
