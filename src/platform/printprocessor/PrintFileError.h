#pragma once

#include <QString>

// A fault found in a report or form file: the file, its line (from 1) and what is wrong.
struct PrintFileError
{
    QString file;
    int line = 0;
    QString text;

    QString message() const
    {
        return QStringLiteral("Ошибка в файле %1, строка %2: %3").arg(file).arg(line).arg(text);
    }
};
