#include "rules/totals/TotalsAccess.h"

#include "reference/currency/mdlValuta.h"
#include "reference/currency/mdlValutaAdd.h"

#include "documents/boxes/DocumentFormData.h"
#include "documents/boxes/GrafaClass.h"
#include "documents/boxes/GrafaUtilities.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/UtilitiesKinds.h"

#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/DataControl.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/system/Clock.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/mdlDecimalInString.h"

#include <QMetaObject>
#include <QVariant>
#include <QWidget>

#include <cmath>

namespace TotalsAccess {

int kindOf(QWidget *form)
{
    const QVariant kind = form ? form->property("DocId") : QVariant();
    return kind.isValid() ? kind.toInt() : CurrentDocument::DocId();
}

QString numberOf(QWidget *form)
{
    const QString nd = form ? form->property("ND").toString() : QString();
    return nd.isEmpty() ? CurrentDocument::ND() : nd;
}

void save(QWidget *form)
{
    if (form && form->metaObject()->indexOfMethod("OnSave()") >= 0)
        QMetaObject::invokeMethod(form, "OnSave");
}

bool isActivated(QWidget *form)
{
    return form && form->property("IsActivated").toBool();
}

Recordset *goodsRows(QWidget *form)
{
    auto *data = dynamic_cast<DocumentFormData *>(form);
    DataControl *goods = data ? data->dataControlNamed(QStringLiteral("Data1")) : nullptr;
    Recordset *rows = goods ? goods->recordset.get() : nullptr;
    return rows && rows->isOpen() ? rows : nullptr;
}

QWidget *visibleBox(QWidget *form, const QString &field)
{
    if (!form)
        return nullptr;
    GrafaClass finder(form);
    finder.MatchVisible = true;
    return finder.FindGrafa(field);
}

double boxNumber(QWidget *form, const QString &field)
{
    return mdlDecimalInString::ToDouble(GrafaUtilities::GetGrafaText(field, form));
}

void writeNumber(QWidget *form, const QString &field, double value)
{
    GrafaUtilities::SetGrafaText(mdlDecimalInString::NumberToLocaleText(value), field, form);
}

QString goodsTable(int kind)
{
    const QString table = Utilities::DocumentTableName(kind, true);
    return !table.isEmpty() && gArchiveDb && gArchiveDb->isTable(table) ? table : QString();
}

bool hasColumn(const QString &table, const QString &column)
{
    return gArchiveDb && !table.isEmpty() && !column.isEmpty() && zavUtilitiesDB::FieldExists(column, *gArchiveDb, table);
}

std::optional<double> aggregate(const QString &aggregate, const QString &table, const QString &nd,
                                const QString &condition, const QString &place)
{
    if (!gArchiveDb || table.isEmpty())
        return std::nullopt;
    QString sql = QStringLiteral("SELECT ") + aggregate + QStringLiteral(" AS TOTAL FROM ") + table
                  + QStringLiteral(" WHERE ND = ?");
    if (!condition.isEmpty())
        sql += QStringLiteral(" AND ") + condition;
    std::unique_ptr<Recordset> rs;
    if (!zavUtilitiesDB::OpenRecordsetSafe(*gArchiveDb, rs, sql, place, false, Recordset::Snapshot, false, {nd}))
        return std::nullopt;
    return rs->isEOF() ? 0.0 : mdlDecimalInString::ToDouble(rs->value(0));
}

bool costGroups(const QString &table, const QString &value, const QString &currency, const QString &nd,
                const QString &condition, const QString &place, QList<Group> &groups)
{
    if (!gArchiveDb || table.isEmpty() || value.isEmpty())
        return false;
    QString sql = QStringLiteral("SELECT ") + (currency.isEmpty() ? QStringLiteral("''") : currency)
                  + QStringLiteral(", SUM(") + value + QStringLiteral(") AS SUMMA FROM ") + table
                  + QStringLiteral(" WHERE ND = ? AND (") + value + QStringLiteral(" IS NOT NULL) AND ") + value
                  + QStringLiteral(" <> 0");
    if (!condition.isEmpty())
        sql += QStringLiteral(" AND ") + condition;
    if (!currency.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + currency;
    std::unique_ptr<Recordset> rs;
    if (!zavUtilitiesDB::OpenRecordsetSafe(*gArchiveDb, rs, sql, place, false, Recordset::Snapshot, false, {nd}))
        return false;
    for (int i = 0, n = rs->recordCount(); i < n; ++i)
        if (!rs->isNullAt(i, 1))
            groups.append({rs->valueAt(i, 0).toString(), rs->valueAt(i, 1).toDouble()});
    return true;
}

namespace {

bool isRoubleCode(const QString &code)
{
    const QString upper = code.trimmed().toUpper();
    return mdlValutaAdd::IsRouble(upper) || upper == QLatin1String("RUB") || upper == QLatin1String("RUR")
           || upper == QStringLiteral("РУБ");
}

// The numeric code the rate archive keys a currency by.
QString numericCode(const QString &code)
{
    const QString trimmed = code.trimmed();
    bool digits = trimmed.size() == 3;
    for (QChar c : trimmed)
        digits = digits && c.isDigit();
    if (digits)
        return trimmed;
    const QString found = mdlValuta::GetCodeByAbr(trimmed);
    return found.isEmpty() ? trimmed : found;
}

bool sameCurrency(const QString &a, const QString &b)
{
    if (isRoubleCode(a) && isRoubleCode(b))
        return true;
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0 || numericCode(a) == numericCode(b);
}

// Roubles per one unit on the date, asking the user for a missing rate; none when still missing.
std::optional<double> coefficient(const QString &code, const QDate &date)
{
    if (isRoubleCode(code))
        return 1.0;
    const double coeff = mdlValuta::GetCourseOnDate(numericCode(code), date, true);
    return coeff > 0 ? std::optional<double>(coeff) : std::nullopt;
}

void warnMissingRate(const QString &code, const QDate &date)
{
    MsgBox(QStringLiteral("Расчет общей стоимости: не найден курс валюты \"") + code + QStringLiteral("\" на ")
               + date.toString(QStringLiteral("dd.MM.yyyy")),
           MessageSeam::Exclamation);
}

} // namespace

std::optional<double> convertGroups(const QList<Group> &groups, const QString &target, const QDate &date,
                                    double fallbackTargetCoeff)
{
    std::optional<double> targetCoeff;
    bool targetLooked = false;
    bool missing = false;
    double total = 0;
    for (const Group &group : groups) {
        const QString code = group.code.trimmed().isEmpty() ? mdlValutaAdd::GetRubCode() : group.code.trimmed();
        if (sameCurrency(code, target)) {
            total += group.sum;
            continue;
        }
        const std::optional<double> coeff = coefficient(code, date);
        if (!coeff)
            warnMissingRate(code, date);
        if (!targetLooked) {
            targetLooked = true;
            targetCoeff = coefficient(target, date);
            if (!targetCoeff) {
                warnMissingRate(target, date);
                if (fallbackTargetCoeff > 0)
                    targetCoeff = fallbackTargetCoeff;
            }
        }
        if (!coeff || !targetCoeff) {
            missing = true;
            continue;
        }
        total += group.sum * *coeff / *targetCoeff;
    }
    if (missing)
        return std::nullopt;
    return mdlDecimalInString::ToDouble(mdlDecimalInString::RoundTo(total, 2));
}

QDate declarationDate(QWidget *form)
{
    QString text = GrafaUtilities::GetGrafaText(QStringLiteral("G542"), form).trimmed();
    const QDate today = Clock::today();
    if (text.isEmpty())
        return today;
    const QDate date = DateUtilities::ParseDateText(text, today);
    return date.isValid() ? date : today;
}

bool sameNumber(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

} // namespace TotalsAccess
