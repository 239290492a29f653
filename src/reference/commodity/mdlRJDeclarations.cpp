/*
 * Keeps one loaded commodity reference for the program and answers questions about commodity codes
 * from it. LoadRJ drops the previous instance, checks the folder in gRJPath and stores a new one
 * after its data files load. The lookups and checks then reach it through loaded() and give an
 * empty, default or permissive answer while that is null. Commodity names are read separately, at
 * the first request for one, and namesLoaded() records this for the current instance. The
 * remaining routines compare folders, help choose one for the settings and test code prefixes.
 */
#include "reference/commodity/mdlRJDeclarations.h"

#include "reference/commodity/RJChooseCodeForm.h"
#include "reference/commodity/RJOrderTextForm.h"

#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/app/mdlMain.h"
#include "shell/settings/mdlZAVTools.h"
#include "shell/settings/DirectorySettings.h"

#include "platform/commodity/CommodityReference.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/system/AppFolders.h"
#include "foundation/system/Clock.h"
#include "foundation/ui/mdlStatusLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace mdlRJDeclarations {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The owner of the reference, created empty at the first call. Raw pointers taken from it, such as
// those Reference() returns, die with the next LoadRJ or UnloadRJ.
std::unique_ptr<CommodityReference> &loaded()
{
    static std::unique_ptr<CommodityReference> reference;
    return reference;
}

// Belongs to the instance in loaded() and must be cleared together with it; otherwise
// GetRJDescription would skip reading the names into a new instance.
bool &namesLoaded()
{
    static bool value = false;
    return value;
}

// Brings a folder to one spelling for comparison: "C:\Ref\" and "c:/ref" both become "C:/REF". An
// empty path stays empty, which RJInstalled relies on. The result is for comparing, not for
// opening files.
QString folderOf(const QString &path)
{
    return QDir::cleanPath(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))).toUpper();
}

void warn(const QString &text) { MsgBox(text, MessageSeam::Exclamation); }

// Accepts ASCII digits alone, where QChar::isDigit would also pass digits of other scripts. An
// empty text passes too, so callers test for that themselves.
bool allDigits(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace

void InstallOwnCopy()
{
    const QString folder = Utilities::SystemDataDirectory();
    if (!QFileInfo(folder).isDir() || CheckRJFiles(folder))
        return;
    const QDir dir(folder);
    for (const QString &name : CommodityFiles::DataFileNames()) {
        const QString target = dir.filePath(name);
        // Files already present are kept, so an incomplete folder is filled up and not
        // overwritten.
        if (QFileInfo::exists(target))
            continue;
        QFile::copy(QStringLiteral(":/data/TNVED/") + name, target);
        // Files copied out of Qt resources come out read-only; this gives the owner write access
        // again.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}

void LoadRJ(bool reportWrongPath)
{
    // Unloading comes first, so each early return below leaves no reference loaded instead of the
    // one from an earlier path.
    UnloadRJ();
    const QString path = gRJPath.trimmed();
    if (path.isEmpty())
        return;
    // Must precede the check below: gRJPath may be the system-data folder itself, which passes
    // only once its files are there.
    InstallOwnCopy();
    if (!CheckRJFiles(path)) {
        if (reportWrongPath)
            warn(QStringLiteral("Путь к справочнику Тельмир указан неверно.") + QLatin1Char('\n')
                 + QStringLiteral("Измените конфигурацию."));
        return;
    }
    auto reference = CommodityFiles::CreateLocal();
    // The new instance stays local until loading answers 1, so a failure destroys it and
    // RJLoaded() remains false.
    if (reference->LoadDataFiles(path) != 1) {
        MsgBox(QStringLiteral("Ошибка при выполнении функции RJLOADDATAFILES"), MessageSeam::Critical);
        return;
    }
    loaded() = std::move(reference);
}

void UnloadRJ()
{
    loaded().reset();
    namesLoaded() = false;
}

bool RJLoaded() { return loaded() != nullptr; }
CommodityReference *Reference() { return loaded().get(); }

bool CheckRJFiles(const QString &folder) { return CommodityFiles::CheckRJFiles(folder); }

bool RJAvailable(bool showMsg)
{
    // The folder is checked on disk again at each call, so a reference that is still in memory
    // counts as unavailable once its files are gone.
    const bool available = RJLoaded() && CheckRJFiles(gRJPath);
    if (!available && showMsg)
        warn(QStringLiteral("Не найден справочник 'Тельмир'. Проверьте настройки."));
    return available;
}

bool RJInstalled(bool showMsg)
{
    const QString folder = folderOf(gRJPath);
    // A reference read from the program's folder or the system-data folder does not count as
    // installed, although RJLoaded() is true for it.
    const bool installed = RJLoaded() && !folder.isEmpty()
        && folder != folderOf(AppFolders::programDir()) && folder != folderOf(Utilities::SystemDataDirectory());
    if (!installed && showMsg)
        warn(QStringLiteral("Не найден справочник \"Тельмир\". Проверьте настройки. Необходимо установить программу \"Тельмир\"."));
    return installed;
}

// Bit 0 stands for nine-digit codes, either of the next two bits for ten-digit ones. Flags 1 give
// mode 1, flags 2, 4 or 6 give mode 2, flags 5 give mode 3 and flags 0 give mode 0.
int CodeLengthMode(int flags)
{
    const bool nine = flags & 1;
    const bool ten = flags & 6;
    return nine ? (ten ? 3 : 1) : (ten ? 2 : 0);
}

int TNVEDCodeLen() { return RJLoaded() ? loaded()->GetCodeLength() : 10; }

bool IsTNVEDCodeValid(const QString &code, bool showMsg)
{
    // An empty code passes as "no code given"; callers that need one must test for emptiness
    // themselves.
    if (code.isEmpty())
        return true;
    int length = 10;
    // Mode 3 allows both lengths, so the reference's current code length decides. Mode 0, which an
    // absent reference also yields, keeps the length at 10 and the checks below still run.
    switch (CodeLengthMode(RJLoaded() ? loaded()->GetTnved10Flags() : 0)) {
    case 1: length = 9; break;
    case 2: length = 10; break;
    case 3: length = TNVEDCodeLen(); break;
    default:
        if (showMsg)
            warn(QStringLiteral("Установленная версия справочника Тельмир устарела или повреждена."));
    }
    if (code.size() != length) {
        if (showMsg)
            warn(QStringLiteral("Код товара должен содержать ") + QString::number(length) + QStringLiteral(" символов!"));
        return false;
    }
    if (!allDigits(code)) {
        if (showMsg)
            warn(QStringLiteral("Код товара должен содержать только цифры!"));
        return false;
    }
    return true;
}

// Reads the day, month and year by position: "05.03.2024" gives 5 March 2024, whatever the
// separators are. A text that is too short or no valid date is reported to the user and leaves
// date unchanged.
bool ParseRJDate(const QString &text, QDate &date)
{
    const QDate parsed(text.mid(6).trimmed().toInt(), text.mid(3, 2).toInt(), text.left(2).toInt());
    if (text.size() < 8 || !parsed.isValid()) {
        ErrorHandle::ShowErrorMessage(QStringLiteral("при получении даты из строки ") + text);
        return false;
    }
    date = parsed;
    return true;
}

// Looks the code up and, when a date is given, compares it with the code's validity period. An
// empty code or an absent reference counts as valid, with no message.
bool CheckTnvedCode(const QString &code, bool showMsg, const QDate &date)
{
    if (code.isEmpty() || !RJLoaded())
        return true;
    QString from, to, period;
    const int result = loaded()->IsCodeValid(code, from, to);
    // Only NotFound refuses the code at this point. A Failed lookup is reported even with showMsg
    // off, and the code still passes.
    bool valid = result != CommodityReference::NotFound;
    if (result == CommodityReference::Failed)
        MsgBox(QStringLiteral("Ошибка при выполнении функции RJISCODEVALID"), MessageSeam::Critical);
    if (result == 0 && date.isValid()) {
        QDate bound;
        // Both bounds are inclusive: a code valid from 01.01.2024 passes on that very day. An
        // empty bound sets no limit, and neither does one that cannot be parsed.
        if (!from.isEmpty() && ParseRJDate(from, bound) && date < bound) {
            valid = false;
            period = QStringLiteral(" c ") + from;
        }
        if (!to.isEmpty() && ParseRJDate(to, bound) && date > bound) {
            valid = false;
            period += QStringLiteral(" по ") + to;
        }
        if (showMsg && !period.isEmpty())
            period = QStringLiteral("Код ТНВЭД ") + code + QStringLiteral(" действителен только") + period;
    }
    // Callers that want no messages leave here, before the description lookup that may have to
    // read the commodity names.
    if (!showMsg)
        return valid;
    if (valid) {
        // The short name is preferred; without one, the full description is shown from its third
        // line on. Doubling the line breaks puts a blank line between its lines.
        QString text = GetRJDescription(code);
        if (text.isEmpty())
            text = GetTnvedDescriptionTail(code, 2);
        if (!text.isEmpty())
            MsgBox(QStringLiteral("ТНВЭД ") + code + CrLf + CrLf + QString(text).replace(CrLf, CrLf + CrLf),
                   MessageSeam::Information);
    } else {
        warn(period.isEmpty() ? QStringLiteral("Код ") + code + QStringLiteral(" не найден в справочнике ТНВЭД") : period);
    }
    return valid;
}

// Checks the form of the code first and looks it up only if that passes. Without a reference the
// check of the form alone decides.
bool CheckTnvedExists(const QString &code, bool showFormMsg, bool showMissingMsg)
{
    bool valid = IsTNVEDCodeValid(code, showFormMsg);
    if (valid && !code.isEmpty() && RJLoaded()) {
        QString from, to;
        const int result = loaded()->IsCodeValid(code, from, to);
        if (result == CommodityReference::Failed)
            MsgBox(QStringLiteral("Ошибка при выполнении функции RJISCODEVALID"), MessageSeam::Critical);
        valid = result != CommodityReference::NotFound;
    }
    // Reached after a failed check of the form as well, so with both flags set the user sees two
    // messages in turn.
    if (!valid && showMissingMsg)
        warn(QStringLiteral("Код ") + code + QStringLiteral(" отсутствует в ТН ВЭД ")
             + (code.size() == 9 ? QStringLiteral("СНГ") : QStringLiteral("России")));
    return valid;
}

QString GetTnvedDescription(const QString &code)
{
    return code.isEmpty() || !RJLoaded() ? QString() : loaded()->GetCommodityDescription(code);
}

QString GetRJFullDescription(const QString &code)
{
    return IsTNVEDCodeValid(code, false) ? GetTnvedDescription(code) : QString();
}

void ShowOrderText(const QString &code, QWidget *owner)
{
    // Leaves silently, since the checks are asked to show no message; the program's own copy of
    // the reference does not open the window either.
    if (!RJInstalled(false) || !RJAvailable(false) || !Reference())
        return;
    // Cuts a longer text to the reference's code length; with a length of 10, "870323194012" is
    // looked up as "8703231940".
    const QString key = code.trimmed().left(TNVEDCodeLen());
    QString from;
    QString to;
    QStringList lines;
    const int valid = Reference()->IsCodeValid(key, from, to);
    const QString description = Reference()->GetCommodityDescription(key);
    if (valid == CommodityReference::NotFound || description.isEmpty()) {
        lines << QStringLiteral("Код %1 в справочнике не найден.").arg(key);
    } else {
        lines << description;
        lines << QString();
        // A missing start is shown as a dash, while a missing end leaves out its part of the line.
        lines << QStringLiteral("Действует с %1%2").arg(from.isEmpty() ? QStringLiteral("—") : from,
                                                         to.isEmpty() ? QString() : QStringLiteral(" по ") + to);
        if (const QString unit = RJUnitsByPartialCode(key); !unit.isEmpty())
            lines << QStringLiteral("Дополнительная единица измерения: ") + unit;
    }
    RJOrderTextForm::Show(key, lines.join(QLatin1Char('\n')), owner);
}

// Drops the given number of leading lines: with 2, "A\r\nB\r\nC" gives "C", while "A\r\nB" gives
// an empty text because its second line has no break after it.
QString GetTnvedDescriptionTail(const QString &code, int lines)
{
    QString text = GetTnvedDescription(code);
    for (int i = 0; i < lines; ++i) {
        const qsizetype at = text.indexOf(CrLf);
        if (at < 0)
            return QString();
        text = text.mid(at + 2);
    }
    return text;
}

QString GetRJDescription(const QString &code)
{
    if (code.isEmpty() || !RJLoaded() || !IsTNVEDCodeValid(code, false))
        return QString();
    // The names are read once for each instance. A failed read leaves the flag false, so the next
    // call tries again.
    if (!namesLoaded())
        namesLoaded() = loaded()->LoadCommodityNames();
    QString name;
    return namesLoaded() && loaded()->GetCommodityName(code, name) == 0 ? name : QString();
}

// Asks for digits but no particular length, so it also serves incomplete codes. The unit comes
// back as three digits, 6 as "006"; a unit of 0 means none and gives an empty text.
QString RJUnitsByPartialCode(const QString &code)
{
    if (code.isEmpty() || !allDigits(code) || !RJLoaded())
        return QString();
    const int unit = loaded()->QueryUnits(code);
    return unit == 0 ? QString() : QStringLiteral("%1").arg(unit, 3, 10, QLatin1Char('0'));
}

QString RJUnits(const QString &code)
{
    return IsTNVEDCodeValid(code, false) ? RJUnitsByPartialCode(code) : QString();
}

QString CleanChooserAnswer(const QString &answer)
{
    // The cut to 10 characters comes before trimming, so leading blanks use up part of them.
    QString text = answer.left(10).trimmed();
    if (text.endsWith(QChar(0)))
        text.chop(1);
    return !text.isEmpty() && text.at(0).isDigit() ? text : QString();
}

QString GetTNVEDCode(QWidget *owner, int, const QString &code)
{
    // The second check runs only when the first has passed, so the user gets at most one of the
    // two messages.
    if (!RJInstalled(true) || !RJAvailable(true))
        return QString();
    const QString initial = code.trimmed().isEmpty() ? QStringLiteral("0") : code.trimmed();
    return CleanChooserAnswer(RJChooseCodeForm::Choose(loaded()->ChooserEntries(), initial, owner));
}

int GetRJLParam()
{
    if (!RJLoaded())
        return 0;
    // Below version 245 the reference is not asked for the parameter at all; SetRJLParam refuses
    // to set it at the same boundary.
    return loaded()->GetVersion() < 245 ? 1 : loaded()->GetLParam();
}

void SetRJLParam(int value)
{
    if (!RJLoaded())
        return;
    if (loaded()->GetVersion() <= 244) {
        warn(QStringLiteral("ВНИМАНИЕ! Файлы Кварнис повреждены или используется устаревший справочник Тельмир (Конфигурация, "
                            "Рабочее место, каталог Тельмир). Восстановите Кварнис или обновите Тельмир. Информация: не удалось "
                            "передать параметр (задать режим ПК834)."));
        return;
    }
    const int result = loaded()->SetLParam(value);
    if (result != 0)
        MsgBox(QStringLiteral("Ошибка ") + QString::number(result) + QStringLiteral("RJSETLPARAM(") + QString::number(value)
               + QLatin1Char(')'));
    // Reads the value back even after a reported error, so a setting that did not take effect is
    // told with both numbers.
    const int read = GetRJLParam();
    if (read != value)
        warn(QStringLiteral("Ошибка: в Тельмир не определён параметр (режим ПК834)! Передано значение ") + QString::number(value)
             + QStringLiteral(", прочитано ") + QString::number(read) + QLatin1Char('.'));
}

// Without an installed reference the answer is true and no warning appears, whatever showMsg says.
bool CheckRJFreshness(bool showMsg)
{
    if (!RJInstalled(false))
        return true;
    const QFileInfo file(QDir(QString(gRJPath).replace(QLatin1Char('\\'), QLatin1Char('/'))).filePath(QStringLiteral("Telmir.REF")));
    // A file modified on 1 March counts as old from 11 March on. A missing file does not count as
    // old.
    const bool old = file.exists() && Clock::today() > file.lastModified().date().addDays(9);
    if (old && showMsg)
        warn(QStringList {QStringLiteral("Прошло более недели с момента выпуска программы Тельмир,"),
                          QStringLiteral("из которой получаются ставки при расчёте платежей."),
                          QStringLiteral("Возможно ставки таможенных платежей уже изменились."),
                          QStringLiteral("Рекомендуем обновить Тельмир.")}
                 .join(CrLf));
    return old;
}

// Offers a found folder if it differs from the current one, then the program's own folder.
// Declining both returns current, so the caller can store the result in any case.
QString FindInstalledRJ(const QString &current)
{
    if (gStartupDone)
        mdlStatusLine::SetStatusText(QStringLiteral("Поиск Тельмир"));
    const QString found = mdlZAVTools::FindProgramPath(QStringLiteral("Telmir"));
    if (gStartupDone)
        mdlStatusLine::ClearStatusText();
    const QString own = Utilities::SystemDataDirectory();
    QString text;
    if (!found.isEmpty() && CheckRJFiles(found)) {
        if (folderOf(found) != folderOf(current)) {
            if (MsgBox(QStringLiteral("Обнаружен установленный справочник \"Тельмир\" (путь: ") + found + QStringLiteral(").") + CrLf + CrLf
                           + QStringLiteral("Настроить программу на этот справочник?"),
                       MessageSeam::YesNo | MessageSeam::Question)
                == MessageSeam::Yes)
                return found;
        } else {
            text = QStringLiteral("Программа уже настроена на установленный справочник \"Тельмир\".");
        }
    } else {
        text = QStringLiteral("Установленный справочник \"Тельмир\" не обнаружен. ") + found;
        // The program already uses its own folder and nothing else was found, so there is no
        // choice left to ask about.
        if (folderOf(current) == folderOf(own)) {
            MsgBox(text, MessageSeam::Information);
            return current;
        }
    }
    const QString question = QStringLiteral("Настроить программу на её собственный справочник?");
    // The text is empty here when the user has just declined the found folder; the question then
    // stands alone.
    return MsgBox(text.isEmpty() ? question : text + CrLf + CrLf + question,
                  MessageSeam::YesNo | MessageSeam::Question)
            == MessageSeam::Yes
        ? own
        : current;
}

// Falls back to today when there is no reference, when it reports no date or when its text is not
// a dd.MM.yyyy date, so the result is a usable date in each case.
QDate GetRJDate()
{
    QString text;
    QDate date;
    if (RJLoaded() && loaded()->GetDate(text) == 0) {
        date = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (date.isValid())
            return date;
    }
    return Clock::today();
}

int GetRJCountryGroup(const QString &country, QString &group)
{
    group.clear();
    if (!RJLoaded())
        return CommodityReference::NotFound;
    QString found;
    // The reference gets the country as three digits: "36" is asked as "036", and a text that is
    // no number as "000". The group stays empty unless the result is 0.
    const int result = loaded()->GetCountryGroup(QStringLiteral("%1").arg(country.trimmed().toInt(), 3, 10, QLatin1Char('0')), found);
    if (result == 0)
        group = found;
    return result;
}

bool LoadTaxesOnDate(const QDate &date)
{
    return RJLoaded() && loaded()->LoadTaxesOnDate(date.toString(QStringLiteral("dd.MM.yyyy")));
}

bool IsCode49(const QString &code) { return code.startsWith(QLatin1String("49")); }
bool IsCode87(const QString &code) { return code.startsWith(QLatin1String("87")); }
bool IsCode2716(const QString &code) { return code.startsWith(QLatin1String("2716")); }
// Takes heading 8802 and all of chapter 89 except 8907: a code starting with 8901 passes, one
// starting with 8907 does not.
bool IsCode8802Or89(const QString &code)
{
    return code.startsWith(QLatin1String("8802")) || (code.startsWith(QLatin1String("89")) && !code.startsWith(QLatin1String("8907")));
}

} // namespace mdlRJDeclarations
