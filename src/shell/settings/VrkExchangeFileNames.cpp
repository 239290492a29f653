/*
 * Fills ten program-wide strings, a base name and an extension for each of five files, from one
 * registry key under HKEY_CURRENT_USER. The strings start with built-in names, which also serve as
 * the fallbacks of their own first read, so they are usable before the read as well.
 */
#include "shell/settings/VrkExchangeFileNames.h"

#include "foundation/errors/PendingError.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"

QString gVrkHeadFile = QStringLiteral("DBRHEAD");
QString gVrkHeadExt = QStringLiteral("DBF");
QString gVrkGoodsFile = QStringLiteral("DBRTOVAR");
QString gVrkGoodsExt = QStringLiteral("DBF");
QString gVrkBox44File = QStringLiteral("DBRTECHD");
QString gVrkBox44Ext = QStringLiteral("DBF");
QString gVrkDkdFile = QStringLiteral("DBRTRANS");
QString gVrkDkdExt = QStringLiteral("DBF");
QString gVrkInfoFile = QStringLiteral("DBRDINFO");
QString gVrkInfoExt = QStringLiteral("DBF");

namespace Utilities {

namespace {
struct ExchangeName
{
    const char *value;
    QString *variable;
};
} // namespace

void ReadVrkExchangeFileNames()
{
    const ExchangeName names[] = {
        {"ГТД заголовок файл", &gVrkHeadFile},     {"ГТД заголовок расширение", &gVrkHeadExt},
        {"ГТД товары файл", &gVrkGoodsFile},       {"ГТД товары расширение", &gVrkGoodsExt},
        {"ГТД 44 файл", &gVrkBox44File},           {"ГТД 44 расширение", &gVrkBox44Ext},
        {"ГТД ДКД файл", &gVrkDkdFile},            {"ГТД ДКД расширение", &gVrkDkdExt},
        {"ГТД доп. инф. файл", &gVrkInfoFile},     {"ГТД доп. инф. расширение", &gVrkInfoExt},
    };
    const QString key = mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\FILES 915"), QStringLiteral("VRK"));
    // Each variable is passed as its own fallback. On a second call a value no longer in the
    // registry therefore keeps the name from the previous read and does not go back to the
    // built-in one.
    for (const ExchangeName &name : names) {
        *name.variable = Registry().GetValueAsString(HKEY_CURRENT_USER, key, QString::fromUtf8(name.value),
                                                     *name.variable);
        // Cleared after each read, so an error from one value does not stay pending for the next
        // one or for the caller.
        PendingError::clear();
    }
}

} // namespace Utilities
