/*
 * Builds settings paths and translates between root key names and handles. Both root lookups walk
 * the one table kRoots, so a row added there serves each direction. The path builder and the error
 * texts are pure functions of their arguments, and nothing here opens the store.
 */
#include "foundation/registry/mdlRegistry.h"

#include "foundation/registry/RegistryStore.h"

namespace mdlRegistry {

namespace {
struct Root
{
    quint32 handle;
    const char *name;
    const char *shortName;
};

const Root kRoots[] = {
    {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT", "HKCR"}, {HKEY_CURRENT_USER, "HKEY_CURRENT_USER", "HKCU"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE", "HKLM"}, {HKEY_USERS, "HKEY_USERS", "HKU"},
    {HKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG", "HKCC"}, {HKEY_DYN_DATA, "HKEY_DYN_DATA", "HKDD"},
};
}

// Only the executable name is upper-cased; SubKey is appended as given. With "transp" and "Main"
// the result is Software\ZAV\TD\Main, and an empty SubKey leaves the trailing backslash.
QString GetProgramKeyPath(const QString &SubKey, const QString &ExeName)
{
    const QString exe = ExeName.toUpper();
    QString root = exe;
    if (exe == QLatin1String("TRANSP"))
        root = QStringLiteral("TD");
    return QStringLiteral("Software\\ZAV\\") + root + QLatin1Char('\\') + SubKey;
}

// The whole name must match, so "hkcu" finds its row but "HKCU\Software" gives 0.
quint32 GetRootKeyHandle(const QString &RootName)
{
    const QString name = RootName.toUpper();
    for (const Root &root : kRoots) {
        if (name == QLatin1String(root.name) || name == QLatin1String(root.shortName))
            return root.handle;
    }
    return 0;
}

QString GetRootKeyName(quint32 hKey)
{
    for (const Root &root : kRoots) {
        if (root.handle == hKey)
            return QLatin1String(root.name);
    }
    return QString();
}

// Code 0 gives an empty text, while an unlisted code still gets a readable one.
QString RegistryErrorText(qint32 code)
{
    switch (code) {
    case 0: return QString();
    case 1: return QStringLiteral("Bad DB");
    case 2: return QStringLiteral("Не найден");
    case 3: return QStringLiteral("Не открыть");
    case 4: return QStringLiteral("Не прочесть");
    case 5: return QStringLiteral("Нет доступа на запись");
    case 6: return QStringLiteral("Недостаточно памяти");
    case 7: return QStringLiteral("Arena trashed");
    case 8: return QStringLiteral("Отказ в доступе");
    case 87: return QStringLiteral("Invalid parameters");
    case 259: return QStringLiteral("Перечисление завершено");
    default: return QStringLiteral("<неизвестная ошибка>");
    }
}

} // namespace mdlRegistry
