// The links of the settings store to the rest of the program that the fuzz build leaves
// out: the message boxes, the error report and the program's folders.
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/system/AppFolders.h"

#include <QDir>

int MsgBox(const QString &, int, const QString &)
{
    return 0;
}

namespace ErrorHandle {
void ShowPendingError(const QString &) {}
} // namespace ErrorHandle

QString AppFolders::configDir()
{
    return QDir::temp().filePath(QStringLiteral("settings-fuzz-config"));
}

bool AppFolders::ensureDir(const QString &dir)
{
    return QDir().mkpath(dir);
}
