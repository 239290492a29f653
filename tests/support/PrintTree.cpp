/*
 * Mirrors two folders named at compile time into a test's program folder, file by file. The
 * installing step runs the folder copy twice, and the second copy starts only when the first
 * succeeded. A failure leaves the files copied so far in place.
 */
#include "support/PrintTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace PrintTree {

QString sourceTree() { return QStringLiteral(ZILMOR_PRINT_TREE); }
QString sourceFormSets() { return QStringLiteral(ZILMOR_FORM_SETS); }

bool copyFolder(const QString &from, const QString &to)
{
    const QDir source(from);
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy refuses to overwrite, so an older copy is removed first and a repeated
        // install succeeds.
        QFile::remove(target);
        if (!QFile::copy(file, target))
            return false;
        // A copy takes over its source's permissions, and a read-only one could not be rewritten
        // by the test.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    return true;
}

bool install(const QString &programDir)
{
    return copyFolder(sourceTree(), QDir(programDir).filePath(QStringLiteral("DISTR/JEP")))
        && copyFolder(sourceFormSets(), QDir(programDir).filePath(QStringLiteral("Forms")));
}

} // namespace PrintTree
