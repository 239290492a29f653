/*
 * Keeps sample values for document fields as strings in the user's registry hive and fills boxes
 * and records from them. A value's name is a prefix, made of a fixed id and the table behind the
 * box or recordset, then a dot and the field, so a form and a recordset share samples only when
 * they resolve to the same table. Saving and filling can cover a group of related fields, chosen
 * by document kind. A record fill starts and finishes an edit itself only if none is open. The
 * migration moves samples named with the id alone to names with a table.
 */
#include "documents/boxes/mdlGrafaTemplates.h"

#include "documents/boxes/BoxControl.h"
#include "documents/boxes/GrafaClass.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "foundation/db/DataControl.h"
#include "foundation/db/Field.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBRecords.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/text/StringUtilities.h"
#include "foundation/ui/FormControls.h"
#include "foundation/ui/mdlFormUtilities.h"
#include "documents/kinds/mdlGoodsKinds.h"

#include <QWidget>

#include <functional>

namespace mdlGrafaTemplates {

namespace {

const QChar StoredLineBreak(0x00A4); // 164 in code page 1251
const QString CrLf = QStringLiteral("\r\n");
const QString MigratedValue = QStringLiteral("Migrated2009");

QString samplesKey()
{
    return mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\Defaults QEN"));
}

// For kinds firstKind to lastKind inclusive, a field that matches triggers stands for the fields
// in group. The two lists may differ, so a trigger is not always in its own group: G315 with kind
// 2 yields G311 to G314, G318, G3160 and G3161.
struct GroupRow
{
    int firstKind;
    int lastKind;
    QStringList triggers;
    QStringList group;
};

// Nothing is trimmed, so a space after a comma would become part of a field name and break the
// match.
QStringList words(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(','));
}

// SampleGroup takes the first row that fits, so a new row gets only the kinds and fields that no
// row above it matches.
const QList<GroupRow> &groupRows()
{
    static const QList<GroupRow> rows {
        {0, 3, words("GA1,GA2,GA3"), words("GA1,GA2,GA3")},
        {0, 3, words("A_PLACE,A_NLIC,A_DLIC"), words("A_PLACE,A_NLIC,A_DLIC")},
        {0, 3, words("G021,G022,G023,M021"), words("G021,G022,G023,M021")},
        {0, 3, words("G081,G082,G083,M081,RAILWAYST,RWSName"), words("G081,G082,G083,M081,RAILWAYST,RWSName")},
        {0, 3, words("G15C,G15,G17C,G17B"), words("G15C,G15,G17C,G17B")},
        {0, 3, words("G251,G26"), words("G251,G26")},
        {0, 3, words("G29,G29A"), words("G29,G29A")},
        {0, 3, words("G311,G312,G313,G314,G315,G315A,G3160,G3161,G317,G317A,G318"),
         words("G311,G312,G313,G314,G318,G3160,G3161")},
        {0, 3, words("G442,G447A,G447B,G447C,M447B,AddG44,G441,G441D,G443,G443D,G444NSD,G444DSD,G445,G446,G446Add,G447"),
         words("G442,G441,G441D,G443,G443D,G444NSD,G444DSD,G445,G446,G446Add,G447")},
        {0, 3, words("G501,G502,INN_DRIVER,CNTRYDRIVE"), words("INN_DRIVER,CNTRYDRIVE,G501,G502")},
        // This row's fields qualify by occurring in the text of its triggers.
        {0, 3, words("G541,G542,REG_TIME,G503,G504,G505,DeliverTo"), words("G541,G503,G504,G505,DeliverTo")},
        {0, 3, words("G52CODE,G52DATE,G52DOC"), words("G52CODE,G52DATE,G52DOC")},
        {0, 3, words("G53,G531"), words("G53,G531")},
        {0, 3, words("G550,G551,G552"), words("G550,G551,G552")},
        {0, 3, words("D501,D502,D50_NLIC,D50_DATE,D50_NSMARK,D50_CUSTF"),
         words("D501,D502,D50_NLIC,D50_DATE,D50_NSMARK,D50_CUSTF")},
        {5, 10, words("G022,G023"), words("G022,G023")},
        {5, 10, words("G082,G083"), words("G082,G083")},
        {5, 10, words("INN_DRIVER,CNTRYDRIVE,G501,G502,G26,FIO_DL"), words("INN_DRIVER,CNTRYDRIVE,G501,G502,G26,FIO_DL")},
        {5, 10, words("G53,G531"), words("G53,G531")},
        {5, 10, words("GA3,GA1"), words("GA3,GA1")},
        {5, 10, words("KODT_OTPR,TAM_OTPR"), words("KODT_OTPR,TAM_OTPR")},
        {5, 10, words("POL_NAIM,POL_ADR"), words("POL_NAIM,POL_ADR")},
        {11, 11, words("OTPRAV,G023"), words("OTPRAV,G023")},
    };
    return rows;
}

bool triggers(const GroupRow &row, const QString &field)
{
    // The first trigger marks the one row matched by substring, so it must stay first in its list.
    // The empty field is ruled out because every string contains the empty one.
    if (row.triggers.first() == QLatin1String("G541"))
        return !field.isEmpty() && row.triggers.join(QLatin1Char(',')).contains(field);
    return row.triggers.contains(field);
}

bool isSampleBox(const QWidget *control)
{
    const int kind = BoxControl::kindOf(control);
    return kind == BoxControl::TextBox || kind == BoxControl::CheckBox;
}

QString tableOfSource(const QString &source)
{
    return zavUtilitiesDB::GetSqlTableName(source);
}

// The record source comes first and the recordset's own source is used only when it is empty.
// Without a data control or a recordset the table is empty.
QString tableOfControl(const QWidget *control)
{
    const DataControl *data = BoxControl::dataSource(control);
    if (!data)
        return QString();
    if (!data->recordSource.isEmpty())
        return tableOfSource(data->recordSource);
    return data->recordset ? tableOfSource(data->recordset->source()) : QString();
}

QString prefixOfControl(const QWidget *control)
{
    return SamplePrefix(SampleTableId(), tableOfControl(control));
}

// A DocId property on the form wins, even when it is 0; without a form or the property, the kind
// of the current document is used.
int kindOfForm(const QWidget *form)
{
    const QVariant docId = form ? form->property("DocId") : QVariant();
    return docId.isValid() ? docId.toInt() : CurrentDocument::DocId();
}

QStringList fieldsOf(int kind, const QString &field, bool group)
{
    return group ? SampleGroup(kind, field) : QStringList {field};
}

// A database step repeated while the user answers Retry; false when it failed and was skipped.
bool runDbStep(const std::function<bool()> &step)
{
    for (;;) {
        // Cleared before each try, so that an error left by earlier work is not pending when this
        // step fails.
        PendingError::clear();
        if (step())
            return true;
        if (ErrorHandle::HandleDbError() != ErrorHandle::Retry) {
            PendingError::clear();
            return false;
        }
    }
}

// Judged by the text form, so 0 counts as filled and a fill with onlyEmpty leaves it alone.
bool isEmptyValue(const QVariant &value)
{
    return !value.isValid() || value.toString().isEmpty();
}

// Ends an edit that the fill started: update, and cancel what is still being edited.
void finishEdit(Recordset &recordset)
{
    runDbStep([&] { return recordset.update(); });
    // An update that failed and was skipped can leave the edit open; cancelling it drops this
    // record's changes, so the next record does not start inside an old edit.
    if (recordset.editMode() != Recordset::EditNone)
        recordset.cancelUpdate();
}

// The record must already be in edit mode. Names the recordset lacks are passed over, and each
// field is written as its own step, so skipping one that failed still lets the rest be filled.
void fillFields(Recordset &recordset, const QString &prefix, const QStringList &fields, bool onlyEmpty)
{
    for (const QString &name : fields) {
        const int index = recordset.fieldIndex(name);
        if (name.isEmpty() || index < 0)
            continue;
        const Field field(&recordset, index);
        if (onlyEmpty && !isEmptyValue(zavUtilitiesDB::GetFieldValueWithEmpty(field)))
            continue;
        const QString sample = ReadSampleString(prefix, name);
        // An empty sample writes nothing, so a fill never clears a field.
        if (!sample.isEmpty())
            runDbStep([&] { return zavUtilitiesDB::SetFieldText(field, sample, false, false, false); });
    }
}

} // namespace

QString SampleTableId(const QString &)
{
    return QStringLiteral("QENPRIM&DOP");
}

// A table T gives QENPRIM&DOP#T, and the field follows after a dot, as in QENPRIM&DOP#T.G022.
QString SamplePrefix(const QString &tableId, const QString &table)
{
    return StringUtilities::JoinNonEmpty(QStringLiteral("#"), {tableId, table});
}

// G082 gives the six fields G081 to RWSName for kind 2, G082 and G083 for kind 7, and only itself
// for kind 4, which no row covers.
QStringList SampleGroup(int kind, const QString &field)
{
    for (const GroupRow &row : groupRows()) {
        if (kind >= row.firstKind && kind <= row.lastKind && triggers(row, field))
            return row.group;
    }
    return {field};
}

// Empty text is stored too and replaces the earlier sample. As the fills skip empty samples,
// saving an empty box stops its field from being filled.
void SaveSampleString(const QString &prefix, const QString &field, const QString &text)
{
    if (field.isEmpty())
        return;
    QString stored = text;
    // CR LF must go first, or its CR would stay in the stored text. A lone LF gets the same mark
    // and is therefore read back as CR LF.
    stored.replace(CrLf, QString(StoredLineBreak)).replace(QLatin1Char('\n'), StoredLineBreak);
    Registry().PutString(HKEY_CURRENT_USER, samplesKey(), prefix + QLatin1Char('.') + field, stored);
}

QString ReadSampleString(const QString &prefix, const QString &field, const QString &defaultText)
{
    // An empty field name gives empty text, not defaultText.
    if (field.isEmpty())
        return QString();
    QString text = Registry().GetValueAsString(HKEY_CURRENT_USER, samplesKey(), prefix + QLatin1Char('.') + field,
                                               defaultText);
    return text.replace(StoredLineBreak, CrLf);
}

void ActiveControlSample(int mode)
{
    ActiveControlSample(mode, mdlGoods::DocumentFormOfKind(CurrentDocument::DocId()));
}

void ActiveControlSample(int mode, QWidget *form)
{
    if (!form)
        return;
    QWidget *control = form->focusWidget();
    // Mode 0 saves the focused box with its group; any other mode fills them.
    if (mode == 0)
        SaveSampleValue(form, control, true);
    else
        PutSampleValue(form, control, true);
}

void SaveSampleValue(QWidget *form, QWidget *control, bool group)
{
    if (!isSampleBox(control))
        return;
    const QString prefix = prefixOfControl(control);
    const QString field = BoxControl::dataField(control);
    if (!group) {
        SaveSampleString(prefix, field, BoxControl::text(control));
        return;
    }
    GrafaClass finder(form);
    DataControl *data = BoxControl::dataSource(control);
    // The whole group is stored under the prefix of the given control, and its values are looked
    // up through that control's data source.
    for (const QString &name : SampleGroup(kindOfForm(form), field)) {
        const QVariant value = finder.GetValueAny(name, data);
        // A name without a valid value is left out, so its earlier sample stays.
        if (value.isValid())
            SaveSampleString(prefix, name, value.toString());
    }
}

void PutSampleValue(QWidget *form, QWidget *control, bool group)
{
    if (!isSampleBox(control))
        return;
    const QString prefix = prefixOfControl(control);
    const QString field = BoxControl::dataField(control);
    if (!group) {
        const QString sample = ReadSampleString(prefix, field);
        if (!sample.isEmpty())
            BoxControl::setText(control, sample);
        return;
    }
    GrafaClass finder(form);
    DataControl *data = BoxControl::dataSource(control);
    for (const QString &name : SampleGroup(kindOfForm(form), field)) {
        const QString sample = ReadSampleString(prefix, name);
        if (!sample.isEmpty())
            finder.LetValueAny(name, sample, data);
    }
}

// Each text box takes just its own sample, with groups off, since the loop reaches the other boxes
// itself. Check boxes are not filled here, though they can be saved and filled singly.
void PutSamplesIntoForm(QWidget *form)
{
    for (QWidget *control : FormControls::of(form)) {
        if (BoxControl::kindOf(control) == BoxControl::TextBox)
            PutSampleValue(form, control, false);
    }
}

void FillFieldFromSamples(int kind, Recordset &recordset, const QString &field, bool group, bool onlyEmpty)
{
    if (field.isEmpty() || !zavUtilitiesDB::IsRecordsetUsable(&recordset))
        return;
    // An edit already open belongs to the caller, who must then also update or cancel it; the
    // values are only set here.
    const bool started = recordset.editMode() == Recordset::EditNone;
    if (started && !runDbStep([&] { return recordset.edit(); }))
        return;
    fillFields(recordset, SamplePrefix(SampleTableId(), tableOfSource(recordset.source())), fieldsOf(kind, field, group),
               onlyEmpty);
    if (started)
        finishEdit(recordset);
}

// When the edit is started here, one update covers all fields, so if it fails and is skipped the
// record keeps none of the new values.
void FillRecordFromSamples(int kind, Recordset &recordset, bool onlyEmpty)
{
    if (!zavUtilitiesDB::IsRecordsetUsable(&recordset))
        return;
    const bool started = recordset.editMode() == Recordset::EditNone;
    if (started && !runDbStep([&] { return recordset.edit(); }))
        return;
    // Every field alone (no groups, so the kind plays no part), under the one
    // prefix of the recordset's table.
    Q_UNUSED(kind);
    fillFields(recordset, SamplePrefix(SampleTableId(), tableOfSource(recordset.source())), recordset.fieldNames(),
               onlyEmpty);
    if (started)
        finishEdit(recordset);
}

// Records are filled one after another, each with its own update, so those done before a failed
// move stay filled. A full run leaves the recordset at its end.
void FillRecordsetFromSamples(int kind, Recordset &recordset, bool onlyEmpty)
{
    if (!recordset.isOpen() || recordset.recordCount() == 0)
        return;
    PendingError::clear();
    if (!recordset.moveFirst()) {
        ErrorHandle::ShowError(QStringLiteral("при управлении заполнением образцовых значений"));
        PendingError::clear();
        return;
    }
    while (!recordset.isEOF()) {
        FillRecordFromSamples(kind, recordset, onlyEmpty);
        if (!recordset.moveNext()) {
            ErrorHandle::ShowError(QStringLiteral("при управлении заполнением образцовых значений"));
            PendingError::clear();
            // Going on after a failed move could fill the same record without end.
            return;
        }
    }
}

bool MigrateSamples2009()
{
    clsRegistry &registry = Registry();
    const QString key = samplesKey();
    if (registry.GetValueAsBoolean(HKEY_CURRENT_USER, key, MigratedValue, false))
        return true;
    // With no key there is nothing to move. The mark is not written in this case, so a later call
    // looks again.
    if (!registry.SubKeyExists(HKEY_CURRENT_USER, key))
        return true;
    QStringList names;
    // The names are listed once before anything moves, so the values written and deleted below do
    // not disturb the loop.
    registry.EnumValues(HKEY_CURRENT_USER, key, names);
    bool ok = true;
    for (int kind : {gcDeclEx, gcTirEx, gcPril6, gcTir6, gcPril8}) {
        const QString oldPrefix = SampleTableId() + QLatin1Char('.');
        const QString table = Utilities::DocumentTableName(kind, false);
        if (table.isEmpty()) {
            // Without the kind's table the samples would be moved onto themselves.
            ok = false;
            continue;
        }
        const QString newPrefix = SamplePrefix(SampleTableId(), table);
        for (const QString &name : names) {
            // A value moved already for an earlier kind is not written again as
            // an empty one over a sample of this kind's table.
            if (!name.startsWith(oldPrefix) || !registry.KeyValueExists(HKEY_CURRENT_USER, key, name))
                continue;
            const QString value = registry.GetValueAsString(HKEY_CURRENT_USER, key, name, QString());
            // The part after the id keeps its dot: with a table T, QENPRIM&DOP.G022 becomes
            // QENPRIM&DOP#T.G022, which no longer starts with the old prefix.
            const QString newName = newPrefix + name.mid(SampleTableId().size());
            // The old value is deleted only after the new one is written, so a failed write loses
            // nothing.
            if (!registry.PutString(HKEY_CURRENT_USER, key, newName, value)
                || !registry.DeleteValue(HKEY_CURRENT_USER, key, name))
                ok = false;
        }
    }
    // The mark is set only when every step succeeded; after a failure the next call tries again
    // with the values still under their old names.
    if (ok)
        ok = registry.PutBoolean(HKEY_CURRENT_USER, key, MigratedValue, true);
    return ok;
}

} // namespace mdlGrafaTemplates
