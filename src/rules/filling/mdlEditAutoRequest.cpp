/*
 * Fills form boxes on demand from rules, reference lookups, totals or the first goods row of the
 * current document. Requests for one box end in fillBox, which picks the rule by the box's data
 * field; FillLicenceGrafas falls back to the goods row when no rule exists. AutoFillListedGrafas
 * instead fills the empty boxes a system table lists for the form, with one save and one query.
 * Values read from the archive depend on the form being saved first, so that they match what the
 * user has typed.
 */
#include "rules/filling/mdlEditAutoRequest.h"

#include "rules/filling/mdlEditAutoFill.h"
#include "rules/totals/TotalsAccess.h"
#include "rules/totals/mdlEditAutoTotals.h"
#include "rules/totals/mdlTotal.h"

#include "reference/commodity/mdlRJDeclarations.h"
#include "reference/info/mdlInfo.h"

#include "documents/boxes/BoxControl.h"
#include "documents/boxes/DocumentFormData.h"
#include "documents/boxes/GrafaClass.h"
#include "documents/boxes/GrafaUtilities.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/mdlTdFormFormSetter.h"

#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/DataControl.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBRecords.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/ui/FormControls.h"
#include "foundation/ui/mdlFormUtilities.h"
#include "foundation/ui/zavUtilitiesForms.h"

#include <QDate>
#include <QHash>
#include <optional>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTime>
#include <QWidget>

namespace mdlEditAuto {

namespace {

// Only these three editor classes count as text here; fillBox and FillLicenceGrafas leave a widget
// of any other class alone.
bool isTextBox(const QWidget *box)
{
    return qobject_cast<const QLineEdit *>(box) || qobject_cast<const QPlainTextEdit *>(box)
           || qobject_cast<const QTextEdit *>(box);
}

// What a rule writes into a box is a change of the document, saved as typed text is.
void setBoxText(QWidget *box, const QString &text)
{
    // Equal text is left alone, so a rule that finds its own result already in place does not mark
    // the box as changed.
    if (BoxControl::text(box) == text)
        return;
    BoxControl::setText(box, text);
    BoundBoxes::setChanged(box, true);
}

// The binding's column comes first; the widget's dynamic property "dataField" answers only for a
// box without one. Empty when neither is set, which callers take as no field.
QString dataField(const QWidget *box)
{
    const QString bound = BoundBoxes::column(box);
    return bound.isEmpty() ? box->property("dataField").toString() : bound;
}

QWidget *activeBox(QWidget *form)
{
    // focusWidget remembers the last child that was given the focus, so the box is still found
    // when another window has become active since.
    QWidget *focused = form ? form->focusWidget() : nullptr;
    return focused && form->isAncestorOf(focused) ? focused : nullptr;
}

QString text(QWidget *form, const char *field)
{
    return GrafaUtilities::GetGrafaText(QString::fromLatin1(field), form);
}

// For lookups: a code the reference cannot resolve gives empty text, and the box then keeps what
// the user typed instead of being wiped.
void writeIfAny(QWidget *box, const QString &value)
{
    if (!value.isEmpty())
        setBoxText(box, value);
}

// The column as the goods table has it; none when the table has no column of that name.
std::optional<DbTypes::FieldInfo> goodsColumnInfo(QWidget *form, const QString &fieldName)
{
    const QString table = TotalsAccess::goodsTable(TotalsAccess::kindOf(form));
    if (table.isEmpty() || fieldName.isEmpty())
        return std::nullopt;
    // Case is ignored in the match, but the table's own spelling is returned, as callers put that
    // name into SQL text.
    for (const DbTypes::FieldInfo &column : gArchiveDb->columns(table))
        if (column.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return column;
    return std::nullopt;
}

// An empty result means the goods table has no such column, or that no field name was given.
QString goodsColumn(QWidget *form, const QString &fieldName)
{
    const auto column = goodsColumnInfo(form, fieldName);
    return column ? column->name : QString();
}

// The totals of the page forms: the grand total or one office's, written into the box.
bool fillTotal(QWidget *form, QWidget *box, const QString &field)
{
    static const QStringList counts {QStringLiteral("G05"), QStringLiteral("G05_NTFR"), QStringLiteral("G05_NTFS"),
                                     QStringLiteral("G05_NTFT")};
    static const QStringList weights {QStringLiteral("G35_NTF"), QStringLiteral("G35_NTFR"), QStringLiteral("G35_NTFS"),
                                      QStringLiteral("G35_NTFT")};
    static const QStringList values {QStringLiteral("G222"), QStringLiteral("G222_NTFR"), QStringLiteral("G222_NTFS"),
                                     QStringLiteral("G222_NTFT")};
    clsTotalSpecific *total = nullptr;
    if (counts.contains(field)) {
        // Called for its saving of the form, so that the count works on the rows as they stand
        // now; the number it returns is not used here.
        SaveAndCountGoods(form);
        total = &clsTotalCount::instance();
    } else if (weights.contains(field)) {
        total = &clsTotalWeight::instance();
    } else if (values.contains(field)) {
        total = &clsTotalCost::instance();
    } else {
        // False travels up through fillByRule and fillBox as "no rule for this field", which lets
        // FillLicenceGrafas go on to the goods row.
        return false;
    }
    // The field name also selects the scope: office 0 stands for the grand total, any other number
    // for the total of that one office.
    const int office = ReceiverOfTotalField(field);
    if (office == 0)
        mdlTotal::TotalWithReceivers(*total, form, box);
    else
        mdlTotal::TotalForReceiver(*total, office, form, box);
    return true;
}

// The value of the export goods in box 42: the sum of their customs values.
void fillExportValue(QWidget *form, QWidget *box)
{
    if (form->objectName() != QLatin1String("GTD_OUTForm")) {
        AutoTotalCost(form, box, false);
        return;
    }
    // The sum is read from the goods rows, not from the boxes, so the form has to be saved before
    // the rows are fetched.
    TotalsAccess::save(form);
    Recordset *goods = TotalsAccess::goodsRows(form);
    if (!goods)
        return;
    // Only one column is asked for, so its sum is at position 0. The number is turned into locale
    // text because the box holds what a user would type.
    setBoxText(box, mdlDecimalInString::NumberToLocaleText(zavUtilitiesDB::SumRecords(*goods, {QStringLiteral("G45")}).value(0)));
}

// Field names are compared exactly, case included. True means that a rule exists for the field,
// even when its lookup found nothing and the box was left as it was.
bool fillByRule(QWidget *form, QWidget *box, const QString &field)
{
    if (field == QLatin1String("G542") || field == QLatin1String("MODIFIED_D")) {
        const QDate today = QDate::currentDate();
        // The year has four digits from 2000 on: 5 March 2024 gives 05.03.2024, while a clock set
        // to 31 December 1999 gives 31.12.99.
        setBoxText(box, today.toString(today.year() < 2000 ? QStringLiteral("dd.MM.yy") : QStringLiteral("dd.MM.yyyy")));
    } else if (field == QLatin1String("REG_TIME")) {
        setBoxText(box, QTime::currentTime().toString(QStringLiteral("HH:mm")));
    } else if (field == QLatin1String("G53")) {
        // The name follows from the code in another box of the same form, here G531. Trimming
        // comes before the test for empty text, so a name of blanks only does not overwrite the
        // box.
        writeIfAny(box, mdlInfo::GetCustomsName(text(form, "G531")).trimmed());
    } else if (field == QLatin1String("TAM_OTPR")) {
        writeIfAny(box, mdlInfo::GetCustomsName(text(form, "KODT_OTPR")).trimmed());
    } else if (field == QLatin1String("GA1")) {
        writeIfAny(box, mdlInfo::GetCustomsAddress(text(form, "GA3")).trimmed());
    } else if (field == QLatin1String("G317C") || field == QLatin1String("G41A")) {
        const QString code = GrafaUtilities::FirstNonEmptyGrafaText(form, {QStringLiteral("G33"), QStringLiteral("KOD_TOV")});
        // A code the reference does not know leaves the unit as typed.
        writeIfAny(box, mdlRJDeclarations::RJUnitsByPartialCode(code));
    } else if (field == QLatin1String("G42")) {
        fillExportValue(form, box);
    } else {
        return fillTotal(form, box, field);
    }
    return true;
}

// The common end of the three AutoFillOnRequest overloads. A missing form or box, a box that is
// not text and a box without a field all give false before any rule runs.
bool fillBox(QWidget *form, QWidget *box)
{
    if (!form || !box || !isTextBox(box))
        return false;
    const QString field = dataField(box);
    if (field.isEmpty())
        return false;
    const bool known = fillByRule(form, box, field);
    // An error left by a lookup or a total is dropped here so that later code does not take it for
    // its own; the result still says only whether a rule exists.
    PendingError::clear();
    return known;
}

} // namespace

bool AutoFillOnRequest(QWidget *form)
{
    // The box is taken before the rule runs, because the rule may save the form or move the focus;
    // the same box gets the focus back afterwards, with or without a rule.
    QWidget *box = activeBox(form);
    const bool known = fillBox(form, box);
    if (box)
        box->setFocus();
    return known;
}

// For a box the caller already holds; unlike the overload that works on the focused box, it does
// not touch the focus.
bool AutoFillOnRequest(QWidget *form, QWidget *box)
{
    return fillBox(form, box);
}

bool AutoFillOnRequest(QWidget *form, const QString &fieldName)
{
    if (!form || fieldName.isEmpty())
        return false;
    // When the form has no editable box for the field, the control is null and fillBox answers
    // false.
    return fillBox(form, GrafaClass(form).FindEditableControl(fieldName).control);
}

void FillLicenceGrafas(QWidget *form)
{
    QWidget *box = activeBox(form);
    // The rules go first: a field that has one is finished here, and only a field without a rule
    // is filled from the goods row below.
    if (!box || !isTextBox(box) || AutoFillOnRequest(form))
        return;
    const QString field = goodsColumn(form, dataField(box));
    if (field.isEmpty())
        return;
    // Unlike a lookup rule, this also writes an empty value, so a column that is empty in the
    // goods row empties the box.
    setBoxText(box, BoxTextOfValue(FirstGoodsValue(form, field)));
    // A_NLIC and A_DLIC are filled as a pair, whichever of the two has the focus: from A_DLIC the
    // partner is A_NLIC and the reverse. Other fields have no partner.
    const QString partner = field.compare(QLatin1String("A_NLIC"), Qt::CaseInsensitive) == 0   ? QStringLiteral("A_DLIC")
                            : field.compare(QLatin1String("A_DLIC"), Qt::CaseInsensitive) == 0 ? QStringLiteral("A_NLIC")
                                                                                               : QString();
    if (!partner.isEmpty())
        GrafaUtilities::SetGrafaText(BoxTextOfValue(FirstGoodsValue(form, partner)), partner, form);
    PendingError::clear();
}

namespace {

// The value of the column in goods item 1 as the archive holds it (the form saved before).
QVariant savedFirstGoodsValue(QWidget *form, const QString &fieldName)
{
    // The column name goes into the statement: only a column the goods table has, as it spells it.
    const auto info = goodsColumnInfo(form, fieldName);
    // An invalid value, here and after a failed query, becomes empty text in BoxTextOfValue.
    if (!info)
        return QVariant();
    const QString table = TotalsAccess::goodsTable(TotalsAccess::kindOf(form));
    std::unique_ptr<Recordset> rs;
    // The row is the one with the lowest G32 in the document, not strictly number 1: with items 2
    // and 3 left, item 2 is read. The document number is bound as a parameter, but names cannot
    // be, hence the check of the column above.
    const QString sql = QStringLiteral("SELECT [%1] FROM [%2] WHERE ND = ? ORDER BY G32 LIMIT 1").arg(info->name, table);
    if (!zavUtilitiesDB::OpenRecordsetSafe(*gArchiveDb, rs, sql, QStringLiteral("FirstGoodsValue"), false,
                                           Recordset::Snapshot, false, {TotalsAccess::numberOf(form)}))
        return QVariant();
    // No goods row: the column's empty value, so that the box is emptied.
    return rs->isEOF() ? zavUtilitiesDB::GetEmptyValue(info->type) : zavUtilitiesDB::GetFieldValue2(rs->value(0), info->type);
}

// The list is kept in the system database under the form's object name. A failed query gives an
// empty list, so AutoFillListedGrafas then finds nothing to fill and does not save the form.
QStringList listedFields(QWidget *form)
{
    QStringList fields;
    std::unique_ptr<Recordset> rs;
    if (!zavUtilitiesDB::OpenRecordsetSafe(*gSystemDb, rs,
                                           QStringLiteral("SELECT FieldName FROM AutoGrafaPrilTir1 WHERE FormName = ?"),
                                           QString(), false, Recordset::Snapshot, true, {form->objectName()})) {
        PendingError::clear();
        return fields;
    }
    for (; !rs->isEOF(); rs->moveNext())
        if (const QString field = rs->value(0).toString(); !field.isEmpty())
            fields << field;
    return fields;
}

// A listed box of the form: the first text box of its field, whose text the box finder reads,
// and the first one shown, which takes the value.
struct ListedBox
{
    // May be hidden; its text decides whether the field counts as already filled.
    QWidget *first = nullptr;
    // May be the same widget as first, or null when no box of the field is visible.
    QWidget *shown = nullptr;
};

// The text boxes of each listed field in the form's order, found in one pass over the form.
using FieldBoxes = QHash<QString, QList<QPointer<QWidget>>>;

FieldBoxes fieldBoxesOf(QWidget *form, const QStringList &fields)
{
    FieldBoxes boxes;
    // Each listed field gets an entry, even one without a box on the form. Upper-case keys make
    // the match ignore case and let repeated names share one entry.
    for (const QString &field : fields)
        boxes.insert(field.toUpper(), {});
    // The form's own bindings answer for its boxes; a box bound elsewhere is asked for its own.
    const BoxBindings *bindings = BoxBindings::of(form);
    for (QWidget *control : form->findChildren<QWidget *>()) {
        if (!mdlFormUtilities::IsTextBox(control) || !FormControls::isControl(control))
            continue;
        QString column = bindings ? bindings->column(control) : QString();
        if (column.isEmpty())
            column = BoxControl::dataField(control);
        // A box without a column looks up an empty key, which is not there because listedFields
        // drops empty names.
        if (const auto it = boxes.find(column.toUpper()); it != boxes.end())
            it->append(control);
    }
    return boxes;
}

// The boxes are found once for each form and list of fields and kept while the form lives:
// a form makes its boxes as it loads.
const FieldBoxes &keptFieldBoxesOf(QWidget *form, const QStringList &fields)
{
    // Keyed by the form's address, which a later form may be given again; the entry must therefore
    // go when the form is destroyed, or the new form would get the old one's boxes.
    static QHash<const QObject *, std::pair<QStringList, FieldBoxes>> kept;
    auto it = kept.find(form);
    // Connected only when the form is first seen. A changed list of fields replaces the entry
    // further down without adding a second connection.
    if (it == kept.end())
        QObject::connect(form, &QObject::destroyed, [form] { kept.remove(form); });
    else if (it->first == fields)
        return it->second;
    it = kept.insert(form, {fields, fieldBoxesOf(form, fields)});
    return it->second;
}

// Only the search for boxes is kept between calls. Visibility is asked anew each time, so a box
// shown or hidden since the last call is judged as it is now.
QHash<QString, ListedBox> listedBoxesOf(QWidget *form, const QStringList &fields)
{
    QHash<QString, ListedBox> boxes;
    const FieldBoxes &found = keptFieldBoxesOf(form, fields);
    for (auto field = found.cbegin(); field != found.cend(); ++field) {
        ListedBox &box = boxes[field.key()];
        for (QWidget *control : field.value()) {
            // The kept pointers are QPointer, so a box deleted since the search reads as null and
            // is passed over.
            if (!control)
                continue;
            if (!box.first)
                box.first = control;
            if (!box.shown && BoxControl::isVisible(control))
                box.shown = control;
        }
    }
    return boxes;
}

} // namespace

void AutoFillListedGrafas(QWidget *form)
{
    if (!form || !gSystemDb || !gArchiveDb)
        return;
    const QStringList fields = listedFields(form);
    const QHash<QString, ListedBox> boxes = listedBoxesOf(form, fields);
    const QString table = TotalsAccess::goodsTable(TotalsAccess::kindOf(form));
    QHash<QString, DbTypes::FieldInfo> columns;
    for (const DbTypes::FieldInfo &column : gArchiveDb->columns(table))
        columns.insert(column.name.toUpper(), column);
    // The empty boxes shown whose field the goods table has; its column names go into the statement as it spells them.
    QList<std::pair<QWidget *, DbTypes::FieldInfo>> wanted;
    for (const QString &field : fields) {
        const ListedBox box = boxes.value(field.toUpper());
        const auto column = columns.constFind(field.toUpper());
        // The value goes to the shown box, but emptiness is judged by the first one: if a hidden
        // first box holds "12", the field counts as filled and the shown box is not touched.
        if (box.shown && column != columns.cend() && (!box.first || BoxControl::text(box.first).isEmpty()))
            wanted.append({box.shown, *column});
    }
    // Leaving here, before the save, means that a form with nothing to fill is neither saved nor
    // queried.
    if (wanted.isEmpty())
        return;
    // The form is saved once, so that item 1 is read as typed.
    TotalsAccess::save(form);
    QStringList names;
    // Names are added in the order of wanted, so column i of the result belongs to wanted entry i;
    // the loop that writes the boxes relies on this. Two entries A_NLIC and A_DLIC give
    // "[A_NLIC],[A_DLIC]".
    for (const auto &[box, column] : std::as_const(wanted))
        names << QLatin1Char('[') + column.name + QLatin1Char(']');
    std::unique_ptr<Recordset> rs;
    const QString sql = QStringLiteral("SELECT %1 FROM [%2] WHERE ND = ? ORDER BY G32 LIMIT 1").arg(names.join(QLatin1Char(',')), table);
    if (!zavUtilitiesDB::OpenRecordsetSafe(*gArchiveDb, rs, sql, QStringLiteral("FirstGoodsValue"), false,
                                           Recordset::Snapshot, false, {TotalsAccess::numberOf(form)})) {
        // When the query fails, the boxes stay as they are; only a query that succeeds without a
        // row writes empty values.
        PendingError::clear();
        return;
    }
    // No goods row: each column's empty value, so that the boxes are emptied.
    for (int i = 0; i < wanted.size(); ++i) {
        const auto &[box, column] = wanted.at(i);
        const QVariant value = rs->isEOF() ? zavUtilitiesDB::GetEmptyValue(column.type)
                                           : zavUtilitiesDB::GetFieldValue2(rs->value(i), column.type);
        GrafaUtilities::SetBoxText(box, BoxTextOfValue(value));
    }
    PendingError::clear();
}

QVariant FirstGoodsValue(QWidget *form, const QString &fieldName)
{
    // Checked before the save, so asking for a column the goods table lacks does not save the
    // form.
    if (!goodsColumnInfo(form, fieldName))
        return QVariant();
    TotalsAccess::save(form);
    return savedFirstGoodsValue(form, fieldName);
}

QVariant HeaderFieldValue(const QString &fieldName)
{
    // A loaded and visible declaration form wins over the archive, so text not yet saved is seen.
    // The form yields text, while the archive row yields the value in its column's own type.
    if (zavUtilities::IsFormLoadedVisible(mdlTdFormFormSetter::GetTdFormName()))
        return GrafaUtilities::GetGrafaText(fieldName, mdlTdFormFormSetter::GetTdForm());
    std::unique_ptr<Recordset> rs;
    if (!gArchiveDb
        || !zavUtilitiesDB::OpenRecordsetSafe(*gArchiveDb, rs, QStringLiteral("SELECT * FROM QENPRIM WHERE ND = ?"),
                                              QStringLiteral("HeaderFieldValue"), false, Recordset::Snapshot, false,
                                              {CurrentDocument::ND()}))
        return QString();
    // A document without a row, or a name that is not among its columns, gives empty text, just as
    // a failed query does.
    if (rs->isEOF() || !rs->hasField(fieldName))
        return QString();
    return rs->value(fieldName);
}

QString BoxTextOfValue(const QVariant &value)
{
    // Dates are told apart by type before the test for null, so even a null date goes through the
    // date formatter; other null or invalid values become empty text.
    const int type = value.metaType().id();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime)
        return DateUtilities::FormatDateText(value, true);
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

// The overload for a box: a null target is ignored, and the write goes through setBoxText, so a
// real change marks the box as changed.
void SetValueOrDefaultMember(QWidget *target, const QVariant &value)
{
    if (target)
        setBoxText(target, value.toString());
}

// The overload for a plain variable, which takes the value with its type kept instead of as text.
void SetValueOrDefaultMember(QVariant &target, const QVariant &value)
{
    target = value;
}

QString FieldListExcept(Database &db, const QString &tableName, const QString &exceptList)
{
    QStringList names;
    // exceptList needs a comma at both ends as well as between names, and case counts. With
    // columns ND, G32 and G33, ",ND,G32," leaves "G33", while "ND,G32" excludes nothing. The
    // commas also keep G3 from matching inside G32.
    for (const DbTypes::FieldInfo &column : db.columns(tableName))
        if (!exceptList.contains(QLatin1Char(',') + column.name + QLatin1Char(',')))
            names << column.name;
    return names.join(QLatin1Char(','));
}

} // namespace mdlEditAuto
