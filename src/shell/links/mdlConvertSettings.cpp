/*
 * Writes the program's registry branch to a text file and replaces the branch from such a file.
 * Saving goes through exportBranch, which passes isPasswordValue to the export so that the
 * password can be left out. Loading runs replaceBranch, whose order matters: read, drop the file's
 * password, check, write the safety copy, put the current password in, replace, and finally freeze
 * the settings store. The helpers compare key paths through keyOf, so case and trailing
 * backslashes make no difference.
 */
#include "shell/links/mdlConvertSettings.h"

#include "foundation/ui/FileChoice.h"
#include "foundation/ui/mdlStatusLine.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/AppFolders.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "foundation/ui/FileDialogSeam.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace mdlConvertSettings {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kPasswordName = QStringLiteral("Item6");

QString settingsFileName()
{
    return QLatin1String(mdlRegistry::kProgramExeName) + QStringLiteral(".REG");
}

QString branchPath()
{
    return mdlRegistry::GetProgramKeyPath(QString());
}

QString userKeyPath()
{
    return mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\USER"));
}

QString keyOf(const QString &path)
{
    // "Software\QEN\" and "SOFTWARE\qen" both become "software\qen".
    QString key = path.toLower();
    while (key.endsWith(QLatin1Char('\\')))
        key.chop(1);
    return key;
}

bool sameKey(const QString &a, const QString &b)
{
    return keyOf(a) == keyOf(b);
}

bool insideBranch(const QString &path)
{
    // The added backslash makes the match end at a whole key name. With a branch "a\qen", the path
    // "a\qen2" is outside, while "a\qen" itself and "a\qen\main" are inside.
    return (keyOf(path) + QLatin1Char('\\')).startsWith(keyOf(branchPath()) + QLatin1Char('\\'));
}

bool isPasswordValue(const QString &keyPath, const QString &valueName)
{
    // The name alone is not enough: an Item6 under another key is an ordinary setting and is kept.
    return sameKey(keyPath, userKeyPath()) && valueName.compare(kPasswordName, Qt::CaseInsensitive) == 0;
}

bool exportBranch(const QString &file)
{
    return Registry().ExportKey(HKEY_CURRENT_USER, branchPath(), file, isPasswordValue);
}

bool askYesNo(const QString &text)
{
    return MsgBox(text, MessageSeam::YesNo | MessageSeam::Question) == MessageSeam::Yes;
}

// Why a file cannot be loaded; "" when it can.
QString refusalOf(const RegFileContents &contents, const QString &file)
{
    using Status = RegFileContents::Status;
    const QString foreign = QStringLiteral("Файл ") + file + QStringLiteral(" не содержит настроек программы.");
    // A file without the header is called foreign before any talk of damage. The other statuses go
    // on to the switch, so a missing file is reported as missing.
    if (!contents.header && (contents.status == Status::Read || contents.status == Status::Damaged))
        return foreign;
    switch (contents.status) {
    case Status::Missing:
        return QStringLiteral("Файл ") + file + QStringLiteral(" не найден.");
    case Status::Unreadable:
        return QStringLiteral("Нет доступа к файлу ") + file + QLatin1Char('.');
    case Status::Damaged:
        return QStringLiteral("Файл ") + file + QStringLiteral(" повреждён или записан не полностью.");
    case Status::TooLarge:
        return QStringLiteral("Файл ") + file + QStringLiteral(" слишком велик для файла настроек программы.");
    case Status::Read:
        break;
    }
    // The first section must be the branch key itself and the others must lie in it, all under
    // HKEY_CURRENT_USER. One section outside refuses the whole file, so loading cannot bring in
    // keys from elsewhere. An empty list is refused too.
    bool ownBranch = !contents.sections.empty()
        && sameKey(contents.sections.front().path, branchPath());
    for (const RegFileSection &section : contents.sections)
        ownBranch = ownBranch && section.root == HKEY_CURRENT_USER && insideBranch(section.path);
    if (!ownBranch)
        return foreign;
    // replaceBranch has already removed the password, so a file holding nothing else is refused as
    // empty.
    if (contents.valueCount() == 0)
        return QStringLiteral("В файле ") + file + QStringLiteral(" нет ни одного значения настроек.");
    return QString();
}

void dropPassword(RegFileContents &contents)
{
    for (RegFileSection &section : contents.sections) {
        if (!sameKey(section.path, userKeyPath()))
            continue;
        std::erase_if(section.values, [&section](const RegFileValue &value) {
            return isPasswordValue(section.path, value.name);
        });
    }
}

// The password's stored form that the program has now goes into what is loaded.
void keepCurrentPassword(RegFileContents &contents)
{
    quint32 type = REG_NONE;
    // Without a stored password nothing is added, so loading does not create an empty one.
    if (!Registry().KeyValueExists(HKEY_CURRENT_USER, userKeyPath(), kPasswordName, &type))
        return;
    RegFileValue value;
    value.name = kPasswordName;
    value.text = Registry().GetValueAsString(HKEY_CURRENT_USER, userKeyPath(), kPasswordName, QString());
    for (RegFileSection &section : contents.sections) {
        if (sameKey(section.path, userKeyPath())) {
            // dropPassword has run before, so this cannot leave two passwords in the section.
            section.values.push_back(value);
            return;
        }
    }
    // The file may lack the user section. Replacing the branch without it would lose the password,
    // so the section is added at the end.
    RegFileSection section;
    section.root = HKEY_CURRENT_USER;
    section.path = userKeyPath();
    section.values.push_back(value);
    contents.sections.push_back(section);
}

void showFailure(const QString &text, const QString &reason = QString())
{
    QString message = text;
    if (!reason.isEmpty())
        message += kCrLf + reason;
    // The closing sentence says that the settings are unchanged, so this may be called only while
    // that is true.
    MsgBox(message + kCrLf + QStringLiteral("Настройки программы не изменены."), MessageSeam::Critical);
}

// Reads the file, checks it, makes the safety copy and replaces the branch; a failure is shown.
bool replaceBranch(const QString &file, const QString &safetyCopy)
{
    const QString loadFailed = QStringLiteral("При загрузке конфигурации произошла ошибка.");
    RegFileContents contents = Registry().ReadRegFile(file);
    // This has to come before refusalOf, which counts the remaining values.
    dropPassword(contents);
    if (const QString refusal = refusalOf(contents, file); !refusal.isEmpty()) {
        showFailure(loadFailed, refusal);
        return false;
    }
    mdlStatusLine::SetStatusText(QStringLiteral("Создание резервной копии файла конфигурации ..."));
    AppFolders::ensureDir(AppFolders::configDir());
    // The copy of an earlier load is replaced, so only the last one is kept. The chosen file is
    // already whole in contents, so it may even be the safety copy itself.
    QFile::remove(safetyCopy);
    // No copy, no load: the branch is still untouched here, so giving up changes no settings.
    if (!exportBranch(safetyCopy)) {
        showFailure(QStringLiteral("При создании резервной копии файла конфигурации произошла ошибка."));
        return false;
    }
    mdlStatusLine::SetStatusText(QStringLiteral("Загрузка конфигурации ..."));
    // The password goes in after the checks, so it cannot make an otherwise empty file look
    // acceptable.
    keepCurrentPassword(contents);
    if (!Registry().ReplaceKey(HKEY_CURRENT_USER, branchPath(), contents)) {
        showFailure(loadFailed);
        return false;
    }
    // What the program still holds in memory is the old configuration: it must not be
    // stored over the loaded one on the way out.
    RegistryStore::instance().freezeFile();
    return true;
}

} // namespace

QString SafetyCopyPath()
{
    // gWorkPlace at the end gives each workplace its own copy in a shared config folder.
    return QDir(AppFolders::configDir()).filePath(settingsFileName() + gWorkPlace);
}

void SaveSettingsFile()
{
    const QString folder = zavUtilities::BrowseForFolder(
        Utilities::SystemDataDirectory(), QStringLiteral("Выберите каталог для сохранения данных о конфигурации"),
        true);
    if (folder.isEmpty())
        return;
    const QString file = zavUtilities::EnsureTrailingBackslash(folder) + settingsFileName();
    if (QFileInfo::exists(file)) {
        if (!askYesNo(QStringLiteral("Файл ") + settingsFileName() + QStringLiteral(" уже существует в каталоге ")
                      + folder + kCrLf + QStringLiteral("Заменить его ?")))
            return;
        // The old file is deleted only after a yes; a no ends the save without choosing another
        // folder.
        QFile::remove(file);
    }
    // The success message is reached only after a completed export.
    if (!exportBranch(file))
        return;
    MsgBox(QStringLiteral("Данные о конфигурации сохранены в файле ") + file, MessageSeam::Information);
}

bool LoadSettingsFile()
{
    const QString filter = QStringLiteral("Файл конфигурации |") + settingsFileName();
    const QStringList files = FileDialogSeam::pickOpenFiles(QString(), Utilities::SystemDataDirectory(),
                                                            FileDialogSeam::qtFilter(filter), false);
    // An empty list means that the user cancelled; nothing has been read or written yet.
    if (files.isEmpty())
        return false;
    const QString file = files.first();
    if (!askYesNo(QStringLiteral("Данные о конфигурации будут загружены из файла ") + file + kCrLf
                  + QStringLiteral("Продолжать?")))
        return false;
    const QString safetyCopy = SafetyCopyPath();
    bool loaded = false;
    {
        // The guard lives only in this block, so the busy cursor has ended before the closing
        // message. The status line is cleared after success and failure alike.
        zavUtilities::BusyCursorGuard busy;
        loaded = replaceBranch(file, safetyCopy);
        mdlStatusLine::ClearStatusText();
    }
    if (!loaded)
        return false;
    MsgBox(QStringLiteral("Данные о конфигурации загружены из файла ") + file + kCrLf
               + QStringLiteral("Резервная копия конфигурации сохранена в файле ") + safetyCopy + kCrLf
               + QStringLiteral("Для продолжения работы перезапустите программу."),
           MessageSeam::Information);
    // True obliges the caller to close the program: the store is frozen, so later changes to
    // settings would not be kept.
    return true;
}

QString OldVrkSettingsFilePath()
{
    return zavUtilities::EnsureTrailingBackslash(AppFolders::programDir()) + QStringLiteral("ZAVVRK.INI");
}

bool OldVrkSettingsFileExists()
{
    const QString folder = AppFolders::programDir();
    // The folder is tested first, so the search by name runs only in a folder that can be reached.
    return zavUtilities::IsDirectoryReachable(folder)
        && !zavUtilities::FindFileNoCase(folder, QStringLiteral("ZAVVRK.INI")).isEmpty();
}

} // namespace mdlConvertSettings
