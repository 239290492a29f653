#pragma once

#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

// The answers of customs that take a sent document from its receipt to its registration under
// regId, each with the step its status reaches, in the order the monitor's inbox is to get them.
inline QList<QPair<QString, int>> AnswersUpToRegistration(const QString &regId)
{
    return {
        {QStringLiteral("<GotNotif/>"), 444},
        {QStringLiteral("<GotConfirm/>"), 555},
        {QStringLiteral("<npir:Notif_PIResult "
                        "xmlns:npir=\"urn:customs.ru:Information:PriorInformation:Notif_PIResult:5.4.0\">"
                        "<npir:Response><npir:PI_DocResult><npir:PI_RegID>")
             + regId
             + QString::fromUtf8("</npir:PI_RegID><npir:PI_Status>Зарегистрирована</npir:PI_Status>"
                                 "</npir:PI_DocResult></npir:Response></npir:Notif_PIResult>"),
         777},
    };
}

// An answer dropped whole into the monitor's inbox under the name: written beside it in scratch first.
inline bool DropAnswer(const QString &scratch, const QString &inbox, const QString &name, const QString &xml)
{
    const QString temporary = QDir(scratch).filePath(QStringLiteral("answer.tmp"));
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly) || file.write(xml.toUtf8()) < 0)
        return false;
    file.close();
    return QFile::rename(temporary, QDir(inbox).filePath(name));
}
