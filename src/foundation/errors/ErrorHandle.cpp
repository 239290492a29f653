/*
 * Turns the pending failure into a message and the pressed button into the answer that drives a
 * caller's retry loop. The Handle functions choose the wording from the number and fall back to
 * the pending description when no fixed text fits. User, machine and table names are cut out of
 * that description by ExtractQuotedWord. Abort, Retry and Ignore already have the numbers of
 * GiveUp, Retry and Skip, so only Cancel needs translating. Nearly everything here reads
 * PendingError, so callers must not clear it before asking.
 */
#include "foundation/errors/ErrorHandle.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"

namespace ErrorHandle {

namespace {
const QChar LF = QChar(10);

// HandleDbError and HandleLockError ask about this number before they search the lock texts, so
// its row in that table matters only to direct callers of GetLockErrorText.
const int UserInterrupt = 3059;

enum class LockSuffix { None, UserAndMachine };

// One lock failure with its wording; the suffix says whether the holder's user and machine are
// added after the text.
struct LockText
{
    int number;
    const char *text; // UTF-8; "%T" stands for the table name
    LockSuffix suffix;
};

// A number listed here makes HandleDbError show the lock box instead of the general one, and makes
// HandleLockError answer it instead of returning 0.
const LockText lockTexts[] = {
    {3008, "Таблица %T заблокирована", LockSuffix::UserAndMachine},
    {3009, "Таблица %T заблокирована", LockSuffix::UserAndMachine},
    {3189, "Таблица %T заблокирована", LockSuffix::UserAndMachine},
    {3212, "Таблица %T заблокирована", LockSuffix::UserAndMachine},
    {3261, "Таблица %T заблокирована", LockSuffix::UserAndMachine},
    {3262, "Таблица %T заблокирована", LockSuffix::UserAndMachine},
    {3045, "База данных заблокирована другим процессом", LockSuffix::None},
    {3050, "База данных заблокирована другим процессом", LockSuffix::None},
    {3059, "Операция не выполнена. Выполнение прервано пользователем", LockSuffix::None},
    {3186, "Сохранение невозможно; данные заблокированы", LockSuffix::UserAndMachine},
    {3187, "Чтение невозможно; данные заблокированы", LockSuffix::UserAndMachine},
    {3188, "Обновление невозможно; данные заблокированы другим процессом на этом компьютере", LockSuffix::None},
    {3260, "Обновление невозможно; данные заблокированы", LockSuffix::UserAndMachine},
    {3356, "База данных открыта", LockSuffix::UserAndMachine},
};

struct FileText
{
    int number;
    const char *text;
};

// PlatformFailure also produces 58, 67 and 74, which have no row here; for them the user sees the
// pending description.
const FileText fileTexts[] = {
    {53, "Файл не найден."},
    {57, "Ошибка устройства ввода/вывода: возможно, повреждена дискета."},
    {61, "Нет места для записи файла."},
    {68, "Устройство недоступно."},
    {70, "Нет доступа: файл занят другой программой или другим пользователем, либо дискета защищена от записи."},
    {71, "Устройство не готово."},
    {75, "Нет доступа к файлу (каталогу): испорчена дискета, либо файл (каталог) доступен только на чтение."},
    {76, "Путь не найден."},
};

const LockText *findLockText(int number)
{
    for (const LockText &row : lockTexts)
        if (row.number == number)
            return &row;
    return nullptr;
}

// A word missing from the description leaves an empty pair of apostrophes in the sentence.
QString userAndMachine()
{
    return QStringLiteral(" пользователем '") + GetErrorWord(QStringLiteral("user"))
        + QStringLiteral("' на компьютере '") + GetErrorWord(QStringLiteral("machine")) + QLatin1Char('\'');
}

QString reportHead(const QString &place)
{
    return QStringLiteral("Ошибка ") + QString::number(PendingError::number()) + QLatin1Char(' ') + place
        + QLatin1Char(':') + LF + LF;
}

// The main text is a general sentence and the exact lock text sits behind the details button. The
// style comes from the caller, so Ignore is possible only when the caller asked for that button
// set.
int askLock(const QString &place, const QString &lockText, int style)
{
    const int answer = ExtMsgBox(reportHead(place) + lockText,
                                 QStringLiteral("В данный момент нужная Вам таблица занята другим пользователем"),
                                 style);
    return CancelAsAbort(answer);
}
} // namespace

// A given description replaces only the pending description; the number in the heading is still
// the pending one. The plain form leaves the number out.
QString FormatErrorText(const QString &place, const QString &description, bool plain)
{
    const QString text = description.isEmpty() ? PendingError::description() : description;
    if (plain)
        return place.isEmpty() ? text : text + QStringLiteral("\r\n") + place;
    return reportHead(place) + text + LF;
}

void ShowError(const QString &place)
{
    MsgBox(FormatErrorText(place), MessageSeam::Critical);
}

void ShowPendingError(const QString &place)
{
    if (!PendingError::isSet())
        return;
    ShowError(place);
    PendingError::clear();
}

void ShowErrorMessage(const QString &text)
{
    MsgBox(QStringLiteral("Ошибка ") + text + QStringLiteral(" - ") + QString::number(PendingError::number())
               + QLatin1Char(':') + LF + LF + PendingError::description(),
           MessageSeam::Critical);
}

int AskErrorAction(const QString &place, bool abortRetryIgnore, const QString &description, bool plain)
{
    return CancelAsAbort(MsgBox(FormatErrorText(place, description, plain), ErrorButtons(abortRetryIgnore)));
}

// The order matters: an interruption by the user is asked about first, then a lock, then anything
// else. NotHandled is 0, so the first test falls through for other failures.
int HandleDbError(const QString &place, bool abortRetryIgnore)
{
    if (const int answer = AskOnUserAbort())
        return answer;
    QString lockText;
    if (!GetLockErrorText(lockText))
        return AskErrorAction(place, abortRetryIgnore);
    return askLock(place, lockText, ErrorButtons(abortRetryIgnore));
}

// An interruption by the user is answered here too. For other failures without a lock text, 0
// comes back and no box is shown, so the caller must handle them.
int HandleLockError(const QString &place)
{
    if (const int answer = AskOnUserAbort())
        return answer;
    QString lockText;
    if (!GetLockErrorText(lockText))
        return NotHandled;
    return askLock(place, lockText, MessageSeam::RetryCancel + MessageSeam::Exclamation);
}

int HandleFileError(const QString &place, bool abortRetryIgnore, bool plain)
{
    QString fileText;
    // The result can be ignored: for an unknown number the text stays empty, and FormatErrorText
    // then takes the pending description.
    GetFileErrorText(fileText);
    return AskErrorAction(place, abortRetryIgnore, fileText, plain);
}

bool GetLockErrorText(QString &text)
{
    const LockText *row = findLockText(PendingError::number());
    if (!row)
        return false;
    text = QString::fromUtf8(row->text).replace(QStringLiteral("%T"), GetErrorWord(QStringLiteral("table")));
    if (row->suffix == LockSuffix::UserAndMachine)
        text += userAndMachine();
    return true;
}

bool GetFileErrorText(QString &text)
{
    for (const FileText &row : fileTexts) {
        if (row.number == PendingError::number()) {
            text = QString::fromUtf8(row.text);
            return true;
        }
    }
    return false;
}

int ExtMsgBox(const QString &details, const QString &main, int style, bool noDetails,
              const QString &detailsCaption, bool *checkBoxState, const QString &checkBoxCaption)
{
    // The failure is set aside because code that runs while the box is open may set or clear the
    // pending one. With nothing pending on entry, whatever the box leaves pending stays.
    const qint32 setAsideNumber = PendingError::number();
    const QString setAsideDescription = PendingError::description();
    PendingError::clear();

    MessageSeam::Request request;
    request.text = main;
    request.style = style;
    request.details = details;
    request.noDetails = noDetails;
    request.detailsCaption = detailsCaption;
    request.checkBoxVisible = checkBoxState != nullptr;
    request.checkBoxState = checkBoxState ? *checkBoxState : false;
    request.checkBoxCaption = checkBoxCaption;
    const MessageSeam::Answer answer = MessageSeam::ask(request);
    if (checkBoxState)
        *checkBoxState = answer.checkBoxState;

    if (setAsideNumber != 0)
        PendingError::set(setAsideNumber, setAsideDescription);
    // A button number outside 1 to 7 is returned as 0.
    return answer.button >= MessageSeam::OK && answer.button <= MessageSeam::No ? answer.button : 0;
}

// Button set, icon and default button occupy separate bits, so they can simply be added. Retry is
// the default in both sets: second of three in one, first of two in the other.
int ErrorButtons(bool abortRetryIgnore)
{
    if (abortRetryIgnore)
        return MessageSeam::AbortRetryIgnore + MessageSeam::Critical + MessageSeam::DefaultButton2;
    return MessageSeam::RetryCancel + MessageSeam::Critical;
}

int CancelAsAbort(int answer)
{
    return answer == MessageSeam::Cancel ? GiveUp : answer;
}

int AskOnUserAbort()
{
    if (PendingError::number() != UserInterrupt)
        return NotHandled;
    const int answer = MsgBox(QStringLiteral("Операция не выполнена. Выполнение прервано пользователем."),
                              MessageSeam::RetryCancel + MessageSeam::Question);
    // Any answer but Retry counts as giving up.
    return answer == MessageSeam::Retry ? Retry : GiveUp;
}

// Takes the first place where the word occurs, even inside a longer word, and the first quoted
// text after it. In "user 'A', table 'T1'" the word "table" is found at 10, the apostrophes at 16
// and 19, and the two characters from 17 give "T1".
QString ExtractQuotedWord(const QString &description, const QString &word)
{
    if (word.isEmpty())
        return QString();
    const qsizetype at = description.indexOf(word, 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    const qsizetype open = description.indexOf(QLatin1Char('\''), at + word.size());
    if (open < 0)
        return QString();
    const qsizetype close = description.indexOf(QLatin1Char('\''), open + 1);
    // Without a closing apostrophe the length is -1, which makes mid take the rest of the text.
    const qsizetype length = close < 0 ? -1 : close - open - 1;
    return description.mid(open + 1, length).trimmed();
}

QString GetErrorWord(const QString &word)
{
    return ExtractQuotedWord(PendingError::description(), word);
}

} // namespace ErrorHandle
