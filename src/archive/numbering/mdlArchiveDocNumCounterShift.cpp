// The archive menu command "Сдвинуть новые номера...": where a journal's
// numbering goes on.
#include "archive/numbering/mdlArchiveDocNumCounter.h"

#include "foundation/db/Database.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/system/ProgramTitle.h"
#include "foundation/ui/OptionsDialog.h"
#include "foundation/ui/frmAskParams.h"
#include "shell/databases/ProgramDatabases.h"

#include <QApplication>
#include <QRegularExpression>

namespace mdlArchiveDocNumCounter {

namespace {

// The number a text begins with, exponent included ("12a" 12, "1e5" 100000, none 0).
double leadingValue(const QString &text)
{
    // Takes an optional sign, digits with or without a fraction, and an exponent marked by e or d
    // in either case. Text after that is ignored.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eEdD][+-]?\\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0;
    QString digits = match.captured(1);
    digits.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    return digits.toDouble();
}

// The journal chosen in the option dialog, or -1.
int chooseJournal()
{
    const QString tag = GetOptionFromOptionsDialog(
                            true, 5,
                            QStringLiteral("Транзитная декларация\tТранзитная декларация - МДП\tТаможня назначения - ТД\t"
                                           "Таможня назначения - МДП\tВывоз товаров"),
                            QStringLiteral("Выберите журнал"), QString(), -1, QStringLiteral("0\t5\t9\t10\t11"), false,
                            QVariant(-1))
                            .toString();
    bool ok = false;
    const int kind = tag.toInt(&ok);
    // toInt returns 0 for a text that is no number, and 0 is also a journal's tag, so only ok
    // separates the two.
    return ok ? kind : -1;
}

void warn(const QString &text)
{
    MsgBox(text, MessageSeam::Exclamation);
}

} // namespace

void ShiftNumbering()
{
    if (!gArchiveDb || !gArchiveDb->isOpen()) {
        PendingError::set(3420, QStringLiteral("База данных не открыта."));
        ErrorHandle::ShowPendingError();
        return;
    }
    int kind = chooseJournal();
    if (kind < 0)
        return;
    // Asked read-only: leaving the dialog without an answer must not use up a number.
    const qint32 proposed = GetDocCounter(*gArchiveDb, kind, true);
    const QString prompt = QStringLiteral("Введите порядковый номер (до %1 цифр), с которого следует начать нумерацию "
                                          "добавляемых в архив документов")
                               .arg(kCounterDigits);
    // Declared outside the loop, so that after a warning the box opens again with the rejected
    // text.
    QString answer = QString::number(proposed);
    for (;;) {
        if (!InputBox(answer, ProgramTitle(), prompt, QStringLiteral("Порядковый номер"))
            || answer.isEmpty())
            return;
        // This limits the characters, not the value: "1e5" passes here and is caught below as
        // 100000.
        if (answer.size() > kCounterDigits) {
            warn(QStringLiteral("Допустимо не более %1 цифр.").arg(kCounterDigits));
            continue;
        }
        const double value = leadingValue(answer.left(kCounterDigits));
        // Also catches texts that do not begin with a number, which leadingValue gives as 0.
        if (value < 1) {
            warn(QStringLiteral("Допустимо число больше 1."));
            continue;
        }
        if (value > kMaxCounter) {
            warn(QStringLiteral("Рекомендуется ввести ЗНАЧИТЕЛЬНО меньшее число, чтобы обеспечить достаточный запас до "
                                "максимального. Следующим за %1 будет номер 1 (нумерация начнётся сначала).")
                     .arg(kMaxCounter));
            continue;
        }
        // The cast drops a fraction, so "12.7" counts as 12.
        const qint32 first = qint32(value);
        // CONFIG holds the last counter given out, so an answer of 500 is stored as 499. An answer
        // of 1 would be stored as 0, which means numbering after the greatest document, hence
        // kRestartAtOne. keepHigher is false because the user may move the numbering down.
        if (SaveDocCounter(*gArchiveDb, first == 1 ? kRestartAtOne : first - 1, false, kind))
            MsgBox(QStringLiteral("Успешно сохранено."), MessageSeam::Information);
        return;
    }
}

} // namespace mdlArchiveDocNumCounter
