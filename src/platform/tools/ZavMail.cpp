/*
 * Builds letters as mailto: URLs; UpdateOrder and SupportRequest gather lines of text, join them
 * with CR LF and pass them through ComposeMail.
 */
#include "platform/tools/ZavMail.h"

#include "platform/tools/ZavProgramList.h"

#include <QStringList>

namespace ZavMail {
namespace {

// The lines naming the program of folder: its identifier and version.
QStringList programLines(const QString &folder)
{
    ZavProgramList::InstalledProgram program;
    // An unlisted folder gives no lines, and the letter is composed without them.
    if (!ZavProgramList::FindByFolder(folder, program))
        return {};
    QStringList lines{QStringLiteral("Программа: ") + program.productId};
    if (!program.version.isEmpty())
        lines.append(QStringLiteral("Версия: ") + program.version);
    return lines;
}

} // namespace

QUrl ComposeMail(const QString &subject, const QString &body)
{
    // Subject and body are encoded separately, so that an "&" in the text becomes %26 and does not
    // begin a new field; a line break becomes %0D%0A.
    const QByteArray encoded = "mailto:?subject=" + QUrl::toPercentEncoding(subject)
        + "&body=" + QUrl::toPercentEncoding(body);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

QUrl UpdateOrder(const QString &folder)
{
    QStringList lines{QStringLiteral("Прошу выслать обновление программы.")};
    lines.append(programLines(folder));
    return ComposeMail(QStringLiteral("Заказ обновления"), lines.join(QStringLiteral("\r\n")));
}

QUrl SupportRequest(const QString &folder, const QString &files)
{
    QStringList lines = programLines(folder);
    const QString list = files.trimmed();
    if (!list.isEmpty())
        lines.append(QStringLiteral("Файлы: ") + list);
    // The empty string makes a blank line before the request for the user's words.
    lines.append(QString());
    lines.append(QStringLiteral("Опишите, пожалуйста, ваш вопрос:"));
    return ComposeMail(QStringLiteral("Запрос в службу технической поддержки"), lines.join(QStringLiteral("\r\n")));
}

} // namespace ZavMail
