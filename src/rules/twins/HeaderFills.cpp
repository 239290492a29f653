/*
 * Fills fields from data already at hand: the principal's boxes from the carrier's boxes or from
 * samples, empty border point columns from the configured code, and the missing half of numeric
 * and letter code pairs. It also composes the workplace text. The principal fill works on the
 * boxes of a form and asks the user first, whereas the border point and code fills work on
 * recordsets without a question. FillTwinCodes does not write into its recordset: it hands the
 * values to the session as waiting values and returns the same list to the caller.
 */
#include "rules/twins/HeaderFills.h"

#include "rules/twins/TwinCodes.h"

#include "reference/info/mdlInfo.h"

#include "documents/boxes/GrafaClass.h"
#include "documents/boxes/mdlGrafaTemplates.h"
#include "documents/session/DocumentSession.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Field.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/ui/BoundBoxes.h"
#include "shell/settings/ARMUserClass.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QStringList>

namespace mdlEditAuto {

namespace {

// Carrier box → principal box, in the order written.
const char *const kCarrierToPrincipal[][2] = {
    {"G501", "FAGENTNAME"}, {"G502", "FAGENTADDR"}, {"DRIVEROGRN", "FA_OGRN"}, {"INN_DRIVER", "FA_INN"},
    {"KPP_DRIVER", "FA_KPP"}, {"G14_CountryCode", "FA_CountryCode"}, {"G14_CountryName", "FA_CountryName"},
    {"G14_PostalCode", "FA_PostalCode"}, {"G14_Region", "FA_Region"}, {"G14_City", "FA_City"},
    {"G14_StreetHouse", "FA_StreetHouse"}, {"G14_PersCardCode", "FA_PersCardCode"},
    {"G14_PersCardName", "FA_PersCardName"}, {"G14_PersCardSeries", "FA_PersCardSeries"},
    {"G14_PersCardNum", "FA_PersCardNum"}, {"G14_PersCardDate", "FA_PersCardDate"},
    {"G14_PersCardOrg", "FA_PersCardOrg"},
};

void copyCarrier(QWidget *form)
{
    GrafaClass boxes(form);
    for (const auto &pair : kCarrierToPrincipal) {
        auto *target = qobject_cast<QLineEdit *>(boxes.FindGrafa(QLatin1String(pair[1])));
        // A form may lack some principal boxes, and one that is not a line edit cannot take the
        // text; the rest are still copied.
        if (!target)
            continue;
        const QString text = boxes.Value(QLatin1String(pair[0]));
        // Equal boxes are skipped so that they are not marked as changed. An empty carrier box is
        // copied too and clears the principal's old text.
        if (target->text() == text)
            continue;
        target->setText(text);
        // QLineEdit::setText does not count as typing by the user, so the change is marked
        // explicitly.
        BoundBoxes::setChanged(target, true);
    }
    PendingError::clear();
}

void putSamples(QWidget *form)
{
    GrafaClass boxes(form);
    for (const auto &pair : kCarrierToPrincipal) {
        if (QWidget *box = boxes.FindGrafa(QLatin1String(pair[1])))
            mdlGrafaTemplates::PutSampleValue(form, box, true);
        // Cleared after each box, so that an error from one sample is not still pending when the
        // next is placed.
        PendingError::clear();
    }
}

} // namespace

void FillPrincipal(QWidget *form)
{
    if (!form)
        return;
    GrafaClass boxes(form);
    auto *check = qobject_cast<QCheckBox *>(boxes.FindCheckBox(QStringLiteral("FAGENTDRIV")));
    // Only a full check mark selects copying from the carrier; a missing or unchecked box leads to
    // the samples.
    if (check && check->checkState() == Qt::Checked) {
        // Without a carrier name there is nothing worth copying, so the user is not even asked.
        if (boxes.Value(QStringLiteral("G501")).isEmpty())
            return;
        if (MsgBox(QStringLiteral("Дублировать сведения о перевозчике в графе принципала?"),
                   MessageSeam::YesNo | MessageSeam::Question)
            == MessageSeam::Yes)
            copyCarrier(form);
        // Answering no also ends here: the samples are not offered while the box is checked.
        return;
    }
    if (MsgBox(QStringLiteral("Принципал: вставить образцовые сведения о принципале?"), MessageSeam::YesNo)
        == MessageSeam::Yes)
        putSamples(form);
}

void FillBorderPointFields(Recordset &rs)
{
    const QString code = gBorderPointId.trimmed();
    if (code.isEmpty())
        return;
    for (const QString &column : {QStringLiteral("DESIGN_PPP"), QStringLiteral("ID_PPP")}) {
        Field field;
        // Either column may be absent from the recordset; its error is cleared and the other
        // column still gets its turn.
        if (!zavUtilitiesDB::TryGetField(rs, column, field)) {
            PendingError::clear();
            continue;
        }
        const QVariant value = field.value();
        // Only a null, unset or blank field is filled, so a border point entered earlier is kept.
        if (DbTypes::isNullOrUnset(value) || value.toString().trimmed().isEmpty())
            zavUtilitiesDB::SetFieldText(field, code, false, false, false);
        PendingError::clear();
    }
}

QString WorkplaceText()
{
    const ARMUserClass &user = ARMUser();
    QStringList parts;
    // Blank parts are left out before joining, so a user without a firm name gets "place address"
    // with a single space between.
    for (const QString &part : {user.Place(), user.FirmName(), user.FirmAdress()})
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts.join(QLatin1Char(' '));
}

} // namespace mdlEditAuto

namespace mdlGoods {

namespace {

// Null and unset values become empty text, so both reach the code lookup as a missing code.
QString textAt(Recordset &rs, const QString &column)
{
    const QVariant v = rs.value(column);
    return DbTypes::isNullOrUnset(v) ? QString() : v.toString().trimmed();
}

void fillRow(Recordset &rs, DocumentSession &session, bool goods, QList<TwinCodeFill> &fills)
{
    for (const mdlEditAuto::TwinCodePair &pair : mdlEditAuto::TwinCodeFields()) {
        // A pair can be completed only where the row has both of its columns.
        if (!rs.hasField(pair.numeric) || !rs.hasField(pair.letter))
            continue;
        QString numeric = textAt(rs, pair.numeric);
        QString letter = textAt(rs, pair.letter);
        const int filled = pair.kind == mdlEditAuto::TwinCountry ? mdlInfo::SyncCountryCodes(numeric, letter)
                                                                  : mdlInfo::SyncValutaCodes(numeric, letter);
        PendingError::clear();
        // The result tells which side was filled in: 1 the numeric code, 2 the letter code. With
        // any other result the pair is left as it is and nothing is recorded.
        if (filled != 1 && filled != 2)
            continue;
        const QString column = filled == 1 ? pair.numeric : pair.letter;
        const QString value = filled == 1 ? numeric : letter;
        fills.append({rs.bookmark(), column, value});
        // Goods values are kept with the row's bookmark because many rows share a column name; for
        // the header the column alone is enough.
        if (goods)
            session.setWaitingGoodsValue(rs.bookmark(), column, value);
        else
            session.setWaitingHeaderValue(column, value);
    }
}

} // namespace

QList<TwinCodeFill> FillTwinCodes(Recordset &recordset, bool allRecords, DocumentSession &session, bool goods)
{
    QList<TwinCodeFill> fills;
    if (!recordset.isOpen())
        return fills;
    if (!allRecords) {
        // Only the current row is read here, and the recordset does not move.
        if (recordset.hasCurrent())
            fillRow(recordset, session, goods, fills);
        return fills;
    }
    // Walking all rows moves the recordset's position and does not restore it, so a caller that
    // needs its former row must return to it.
    for (bool more = recordset.moveFirst(); more && recordset.hasCurrent(); more = recordset.moveNext())
        fillRow(recordset, session, goods, fills);
    PendingError::clear();
    return fills;
}

} // namespace mdlGoods
