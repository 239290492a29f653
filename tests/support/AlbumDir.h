#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

// The customs album's schemas lie beside the repository, in shared/album: the first such folder
// above the running test program. Empty when there is none; a test then fails naming where it looked.
inline QString AlbumDir()
{
    QDir dir(QCoreApplication::applicationDirPath());
    do {
        const QString candidate = dir.filePath(QStringLiteral("shared/album"));
        if (QFileInfo(candidate + QStringLiteral("/ESADout_CU.xsd")).isFile())
            return candidate;
    } while (dir.cdUp());
    return QString();
}

// Where AlbumDir looks, for the message of a test that misses it.
inline QString AlbumDirSought()
{
    return QStringLiteral("shared/album above ") + QCoreApplication::applicationDirPath();
}
