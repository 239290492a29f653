/*
 * Adds up the gross weight, net weight, customs value and container numbers of the selected
 * declarations and shows them in one message. OnSummarySelected first turns away an empty
 * selection or another kind of journal, then runs two queries for each declaration through
 * OpenArchiveRows. One returns the three sums, the other the container lists that containerCount
 * counts. A declaration whose sums cannot be read is named in a message and the loop goes on with
 * the next.
 */
#include "archive/chooser/mdlButtonsSummary.h"

#include "documents/kinds/UtilitiesKinds.h"
#include "documents/kinds/mdlButtonsDocument.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBRecords.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/mdlDecimalInString.h"
#include "shell/databases/ProgramDatabases.h"

namespace mdlButtons {

namespace {

const QString crlf = QStringLiteral("\r\n");

double sumValue(const Recordset &rs, const QString &name)
{
    return mdlDecimalInString::ToDouble(rs.value(name));
}

// The number of container numbers in a list of them separated by commas; blank items count nothing.
int containerCount(const QString &joined)
{
    // For "A1, ,B2," the split gives four parts and two are counted. Repeats are not removed:
    // "A1,A1" counts as 2.
    int count = 0;
    for (const QString &part : joined.split(QLatin1Char(',')))
        if (!part.trimmed().isEmpty())
            ++count;
    return count;
}

QString summaryText(int selected, double gross, double net, double value, int containers)
{
    using mdlDecimalInString::NumberToLocaleText;
    const QString tab = QStringLiteral("\t");
    return QStringLiteral("Сводка по данным декларациям (") + QString::number(selected) + QStringLiteral(")") + crlf
           + crlf + QStringLiteral("Вес брутто: ") + tab + NumberToLocaleText(gross) + crlf + crlf
           + QStringLiteral("Вес нетто: ") + tab + NumberToLocaleText(net) + crlf + crlf
           + QStringLiteral("Таможенная") + crlf + QStringLiteral("стоимость: ") + tab + NumberToLocaleText(value) + crlf
           + crlf + QStringLiteral("Количество") + crlf + QStringLiteral("номеров") + crlf
           + QStringLiteral("контейнеров*: ") + tab + QString::number(containers) + crlf + crlf + crlf
           + QStringLiteral(" * - номера контейнеров считаются заполненными через запятую");
}

} // namespace

// Returns a recordset owned by the caller, or null when the archive database is not open or the
// query fails. The pending error is cleared on failure, so null is the caller's only sign of it.
// The values go to the question marks of the query in order.
std::unique_ptr<Recordset> OpenArchiveRows(const QString &sql, const QVariantList &values, const QString &place)
{
    std::unique_ptr<Recordset> rs;
    if (!gArchiveDb
        || !zavUtilitiesDB::OpenRecordsetSafe(*gArchiveDb, rs, sql, place, false, Recordset::Snapshot, false, values)) {
        PendingError::clear();
        return nullptr;
    }
    return rs;
}

void OnSummarySelected(const QStringList &SelectedNd)
{
    if (SelectedNd.isEmpty()) {
        MsgBox(QStringLiteral("Нет выбранных деклараций для сводки."), MessageSeam::Exclamation);
        return;
    }
    const int kind = CurrentKind();
    if (kind != 11) {
        MsgBox(QStringLiteral("Не рассчитывается в этом журнале."), MessageSeam::Exclamation);
        return;
    }
    const QString header = Utilities::DocumentTableName(kind, false);
    const QString goods = Utilities::DocumentTableName(kind, true);
    const QString key = Utilities::KeyFieldName(kind);
    // Both queries share this part. Table and field names cannot be parameters and are joined into
    // the text, while the declaration's key is bound to the question mark. The key is written with
    // its table because both tables have it; the selected columns have no prefix, so each must be
    // found in just one of the two.
    const QString from = QStringLiteral(" from ") + header + QStringLiteral(" inner join ") + goods + QStringLiteral(" on ")
                         + header + QLatin1Char('.') + key + QLatin1Char('=') + goods + QLatin1Char('.') + key
                         + QStringLiteral(" where ") + header + QLatin1Char('.') + key + QStringLiteral("=?");
    // Sums without grouping come back as one record: goods rows of 10 and 15 in G35 add 25 to the
    // gross weight.
    const QString sums = QStringLiteral("select Sum(G35) as SUM_G35, Sum(G38) as SUM_G38, Sum(G45) as SUM_G45") + from;
    const QString containers = QStringLiteral("select G3161") + from;
    double gross = 0;
    double net = 0;
    double value = 0;
    int containerTotal = 0;
    for (const QString &nd : SelectedNd) {
        // The recordset lives as long as this if statement, so it is closed before the container
        // query opens its own.
        if (auto rs = OpenArchiveRows(sums, {nd}, QStringLiteral("SqlSelectValues"))) {
            if (rs->hasCurrent()) {
                gross += sumValue(*rs, QStringLiteral("SUM_G35"));
                net += sumValue(*rs, QStringLiteral("SUM_G38"));
                value += sumValue(*rs, QStringLiteral("SUM_G45"));
            }
        } else {
            PendingError::clear();
            MsgBox(QStringLiteral("Ошибка была на ND ") + nd, MessageSeam::Information);
        }
        if (auto rs = OpenArchiveRows(containers, {nd}, QStringLiteral("контейнеры из ND ") + nd)) {
            // The values are joined with the same comma that containerCount splits on, so a field
            // that itself lists several numbers counts as several.
            const QString joined = zavUtilitiesDB::JoinRecordValues(*rs, QString(), {QStringLiteral("G3161")},
                                                                    QStringLiteral(","), QStringLiteral(","));
            containerTotal += containerCount(joined.trimmed());
        }
        // Shows an error left by this declaration before the next one starts, so that it is not
        // taken for a later one's.
        ErrorHandle::ShowPendingError(QStringLiteral("OnSummarySelected"));
    }
    MsgBox(summaryText(int(SelectedNd.size()), gross, net, value, containerTotal), MessageSeam::Information);
    ErrorHandle::ShowPendingError(QStringLiteral("OnSummarySelected"));
}

} // namespace mdlButtons
