/*
 * Checks the text of a form box against the classifier bound to it, and adds a form's values as
 * new rows to classifiers that accept automatic enrichment. Both paths find and load a descriptor,
 * open its database and run its body through BindClfParameters, so that named parameters reach the
 * engine as numbered values. The check then looks for the text in one column, while enrichment
 * compares the form's values with the columns in order and adds a row when none matches. Both
 * leave it to ErrorHandle whether a failed search is tried again.
 */
#include "reference/classifiers/mdlClassificatorCommon.h"

#include "documents/boxes/BoxControl.h"
#include "documents/boxes/GrafaClass.h"
#include "documents/kinds/CurrentDocument.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/system/Clock.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/ui/BoundBoxes.h"
#include "reference/classifiers/clsClassif.h"
#include "reference/currency/mdlValuta.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QLineEdit>

namespace mdlClassificatorCommon {

namespace {

// The order is binding: parameterValue switches on the position in this array, and both the loop
// in parameterIndex and the numbers array in BindClfParameters count on four entries.
const char *const kParameterNames[] = {"WP", "ND", "InitialText", "ActDate"};

// The default branch serves index 3, ActDate. The -1 of parameterIndex must not get here, which is
// why BindClfParameters tests the index first.
QVariant parameterValue(int index, const QString &initialText)
{
    switch (index) {
    case 0:
        return gWorkPlace;
    case 1:
        return CurrentDocument::ND();
    case 2:
        return initialText;
    default:
        return Clock::today();
    }
}

int parameterIndex(const QString &name)
{
    for (int i = 0; i < 4; ++i) {
        if (name.compare(QLatin1String(kParameterNames[i]), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// A leading "PARAMETERS ...;" declaration of a stored query is dropped: its names are bound here.
QString withoutParametersClause(const QString &sql)
{
    // The trimmed copy serves the test and the cut. SQL without the clause, or with a clause that
    // no semicolon ends, is handed back untouched.
    const QString trimmed = sql.trimmed();
    if (!trimmed.startsWith(QLatin1String("PARAMETERS "), Qt::CaseInsensitive))
        return sql;
    const int end = trimmed.indexOf(QLatin1Char(';'));
    return end < 0 ? sql : trimmed.mid(end + 1);
}

// The box's text as a literal of the field's type; empty when the text can be no value
// of that type (a non-number for a numeric field), which then matches nothing.
QString literalFor(int type, const QString &text)
{
    // The field's type decides the form of the literal, not the look of the text: "12" becomes a
    // quoted string for a text field and a number for a numeric one.
    if (zavUtilitiesDB::IsTextType(type))
        return zavUtilitiesDB::QuoteSqlText(text);
    if (zavUtilitiesDB::IsDateType(type)) {
        QString copy = text;
        const QDate date = DateUtilities::ParseDateText(copy, QDate());
        return date.isValid() ? zavUtilitiesDB::FormatSqlDate(date) : QString();
    }
    if (type == DbTypes::Boolean) {
        // Both -1 and 1 count as true. Any word outside these lists gives an empty literal instead
        // of being taken for false.
        const QString v = text.trimmed().toLower();
        if (v == QLatin1String("true") || v == QLatin1String("-1") || v == QLatin1String("1"))
            return zavUtilitiesDB::FormatSqlBoolean(true);
        if (v == QLatin1String("false") || v == QLatin1String("0"))
            return zavUtilitiesDB::FormatSqlBoolean(false);
        return QString();
    }
    bool ok = false;
    // A decimal comma is accepted, so "12,5" is read as 12.5. Text with both separators, such as
    // "1,234.5", turns into "1.234.5", fails to convert and yields an empty literal.
    const double number = QString(text.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? zavUtilitiesDB::FormatSqlValue(DbTypes::Double, number) : QString();
}

bool isDeclarationKind(QWidget *form)
{
    // The form's own DocId property takes precedence, and the current document is asked only when
    // the form has none. Kinds 0 to 3 count as declarations.
    const QVariant kind = form ? form->property("DocId") : QVariant();
    const int docId = kind.isValid() ? kind.toInt() : CurrentDocument::DocId();
    return docId >= 0 && docId <= 3;
}

bool findDescriptorOf(QWidget *form, QWidget *control, ClfContext &context)
{
    QString criteria;
    BuildClassifContext(context, true, QString(), form, control);
    if (isDeclarationKind(form))
        return FindClassifDescriptor(context, false, criteria);
    // Other kinds of document look under the shared form name "DOST" first and fall back to the
    // form's own name. The search runs on a copy, so a miss leaves the context intact for the
    // second try. A hit is copied back because the caller reads ObjectName and ObjectDataField
    // from it.
    ClfContext pages = context;
    pages.FormName = QStringLiteral("DOST");
    if (FindClassifDescriptor(pages, false, criteria)) {
        context = pages;
        return true;
    }
    criteria.clear();
    return FindClassifDescriptor(context, false, criteria);
}

// The result counts from 1 so that 0 can mean "not listed". For "G31; G33" and "g33" it is 2,
// since blanks and case are ignored.
int positionIn(const QString &fields, const QString &field)
{
    const QStringList names = fields.split(QLatin1Char(';'));
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).trimmed().compare(field, Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

// Whether the records hold a row whose field `index` equals the text (its first maxLength characters).
bool recordsHold(Recordset &records, int index, const QString &text, int maxLength, const QString &caption)
{
    // The index here is zero-based, so CheckByClassif passes its position less one.
    const DbTypes::FieldInfo &info = records.fieldInfo(index);
    const QString literal = literalFor(info.type, text);
    if (literal.isEmpty())
        return false;
    const QString name = zavUtilitiesDB::BracketFieldName(info.name);
    // With a limit of 10 the criterion compares left(field,10) with the literal, so a longer
    // classifier value still matches the part that fits in the box. A limit of 0 compares the
    // whole field.
    const QString criteria = maxLength > 0
        ? QStringLiteral("left(") + name + QLatin1Char(',') + QString::number(maxLength) + QStringLiteral(")=") + literal
        : name + QLatin1Char('=') + literal;
    for (;;) {
        // A false result means that the search itself failed, which is different from a search
        // that ran and found nothing. Only the failure goes to the error handler and may be
        // repeated.
        const bool ran = records.findFirst(criteria);
        if (ran)
            return !records.noMatch();
        if (ErrorHandle::HandleDbError(QStringLiteral("при проверке по классификатору ") + caption) != ErrorHandle::Retry)
            return false;
    }
}

} // namespace

// Replaces the known bracketed names with numbered placeholders and collects their values in the
// order of first use. For "[ND] = a or [WP] = b or [ND] = c" the output is "?1 = a or ?2 = b or ?1
// = c", with the values of ND and WP in that order. The numbers and the list must stay in step, as
// the placeholders refer to positions in it.
QString BindClfParameters(const QString &body, const QString &initialText, QVariantList &values)
{
    values.clear();
    // Zero marks a name not met yet; otherwise the entry is its placeholder number, reused at each
    // repeat.
    int numbers[4] = {0, 0, 0, 0};
    QString out;
    out.reserve(body.size());
    const QString sql = withoutParametersClause(body);
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A literal is copied whole; a doubled quote stays inside it.
            int j = i + 1;
            while (j < sql.size()) {
                if (sql.at(j) == c) {
                    if (j + 1 < sql.size() && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // Copying the literal in one piece keeps a "[ND]" inside quotes from being bound. If
            // the closing quote is absent, the rest of the text is copied and the loop ends.
            out += sql.mid(i, j - i + 1);
            i = j;
            continue;
        }
        if (c == QLatin1Char('[')) {
            const int close = sql.indexOf(QLatin1Char(']'), i + 1);
            // Brackets around any other name belong to the query, for example a field name, and
            // are copied through character by character.
            const int index = close > i ? parameterIndex(sql.mid(i + 1, close - i - 1)) : -1;
            if (index >= 0) {
                if (!numbers[index]) {
                    values << parameterValue(index, initialText);
                    numbers[index] = int(values.size());
                }
                out += QLatin1Char('?') + QString::number(numbers[index]);
                i = close;
                continue;
            }
        }
        out += c;
    }
    return out;
}

bool OpenClfRecords(std::unique_ptr<Recordset> &records, Database &db, const QString &body, const QString &initialText)
{
    // The body may be either the name of a query stored in the database or the SQL itself, and the
    // stored name is tried first.
    const QString sql = db.queryExists(body) ? db.querySql(body) : body;
    QVariantList values;
    const QString bound = BindClfParameters(sql, initialText, values);
    // A recordset left from an earlier call is released before the new one is opened.
    records.reset();
    return zavUtilitiesDB::OpenRecordsetSafe(db, records, bound, QStringLiteral("OpenClfRecords"), false,
                                             Recordset::Dynaset, false, values)
        && records;
}

// Returns true only when a matching row was found. False therefore also covers an empty box, a box
// with no classifier and a database that did not open, and those early exits show no message even
// when quiet is false.
bool CheckByClassif(QWidget *form, QWidget *control, bool quiet)
{
    const QString text = BoxControl::text(control);
    if (text.isEmpty() || !form)
        return false;
    ClfContext context;
    if (!findDescriptorOf(form, control, context))
        return false;
    ClfDescriptor d;
    LoadClassifDescriptor(d, context.ObjectName);
    if (d.isArcQuery)
        return false;
    QString body = d.ClfBody;
    QString altBody = d.AltClfBody;
    QString altDbName = d.AltDbName;
    ApplyStoresFilter(body, altBody, altDbName);
    d.AltDbName = altDbName;
    // The alternative body is used only if it is not empty and the index stored for this
    // classifier's caption is not zero.
    if (!altBody.isEmpty() && ReadClassifSqlIndex(ClassifRegistryKey(d.FormCaption)))
        body = altBody;
    const int position = positionIn(d.ClfFields, context.ObjectDataField);
    if (position == 0)
        return false;
    // The query's InitialText is the classifier's first field. If the box is bound to a later one,
    // say the second of "G1;G2", the value of G1 is read from the form and the box's own text is
    // kept for the search.
    const QString keyValue = position == 1
        ? text
        : GrafaClass(form).Value(d.ClfFields.split(QLatin1Char(';')).first().trimmed());
    std::unique_ptr<Recordset> records;
    ClfDatabase db;
    QString caption = d.FormCaption;
    while (caption.endsWith(QLatin1Char(' ')))
        caption.chop(1);
    // A body that starts with "@" is a named pseudo-classifier and not SQL. Of these only the
    // currency list can be checked here, and it comes from mdlValuta without opening db.
    if (body.startsWith(QLatin1Char('@'))) {
        if (body != QStringLiteral("@ВАЛЮТА") || !mdlValuta::OpenCurrencyList(records))
            return false;
        caption = QStringLiteral("Валюта");
    } else if (!OpenClassifDatabase(db, d) || !OpenClfRecords(records, *db.get(), body, keyValue)) {
        PendingError::clear();
        return false;
    }
    // The descriptor may list more fields than the query returns, so the position is compared with
    // the real column count before it is used as an index.
    if (!records || records->isEmpty() || position > records->fieldCount())
        return false;
    auto *line = qobject_cast<QLineEdit *>(control);
    // 32767 is the default maximum length of a QLineEdit and is treated as no limit. Controls that
    // are not line edits also get 0.
    const int maxLength = line && line->maxLength() < 32767 ? line->maxLength() : 0;
    const bool found = recordsHold(*records, position - 1, text, maxLength, caption);
    if (!found && !quiet)
        MsgBox(QStringLiteral("Значение ") + text + QStringLiteral(" не соответствует классификатору \"") + caption
                   + QStringLiteral("\"."),
               MessageSeam::Information);
    // The recordset reads through the database, so it is released before the database is closed.
    records.reset();
    db.close();
    PendingError::clear();
    return found;
}

namespace {

// The criterion that finds a row holding the form's values, field by field in order.
QString enrichCriteria(const Recordset &records, const QStringList &values, bool &possible)
{
    QString criteria;
    possible = true;
    for (int i = 0; i < records.fieldCount() && i < values.size(); ++i) {
        const DbTypes::FieldInfo &info = records.fieldInfo(i);
        const QString name = zavUtilitiesDB::BracketFieldName(info.name);
        QString part;
        if (values.at(i).isEmpty()) {
            part = QStringLiteral("(") + name + QStringLiteral("='' or ")
                + zavUtilitiesDB::MakeIsNullCondition(name, true) + QLatin1Char(')');
            if (!zavUtilitiesDB::IsTextType(info.type))
                part = zavUtilitiesDB::MakeIsNullCondition(name, true);
        } else {
            const QString literal = literalFor(info.type, values.at(i));
            if (literal.isEmpty()) {
                possible = false; // a value the field cannot hold is in no row
                continue;
            }
            part = name + QLatin1Char('=') + literal;
        }
        if (!criteria.isEmpty())
            criteria += QStringLiteral(" and ");
        criteria += part;
    }
    return criteria;
}

// An empty recordset is answered at once, without a search.
bool alreadyThere(Recordset &records, const QStringList &values, const QString &caption)
{
    if (records.isEmpty())
        return false;
    bool possible = true;
    const QString criteria = enrichCriteria(records, values, possible);
    if (!possible || criteria.isEmpty())
        return false;
    for (;;) {
        if (records.findFirst(criteria))
            return !records.noMatch();
        if (ErrorHandle::HandleDbError(QStringLiteral("при автопополнении классификатора ") + caption)
            != ErrorHandle::Retry)
            return true; // a row that cannot be looked for is not added
    }
}

// A value converted to the field's type; invalid when it cannot be one.
QVariant valueFor(int type, const QString &text)
{
    if (zavUtilitiesDB::IsTextType(type))
        return text;
    if (zavUtilitiesDB::IsDateType(type)) {
        QString copy = text;
        const QDate date = DateUtilities::ParseDateText(copy, QDate());
        return date.isValid() ? QVariant(date) : QVariant();
    }
    // Everything that is neither text nor date is stored as a double, and the zero test in addRow
    // relies on that.
    bool ok = false;
    const double number = QString(text.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? QVariant(number) : QVariant();
}

void addRow(Recordset &records, const QStringList &values, const QString &caption)
{
    if (!records.addNew())
        return;
    // A row is kept only if at least one value was stored that is not a numeric zero. With "0" in
    // a numeric column and the rest empty, the new row is cancelled; "0" in a text column counts
    // as content.
    bool meaningful = false;
    for (int i = 0; i < values.size() && i < records.fieldCount(); ++i) {
        if (values.at(i).isEmpty())
            continue;
        const QVariant value = valueFor(records.fieldInfo(i).type, values.at(i));
        if (!value.isValid() || !records.setValue(i, value))
            continue;
        if (!(value.typeId() == QMetaType::Double && value.toDouble() == 0))
            meaningful = true;
    }
    if (!meaningful) {
        records.cancelUpdate();
        return;
    }
    // The pending row survives a failed update, so a retry writes the same values. Giving up must
    // cancel it, or the recordset would stay in the middle of an addition.
    while (!records.update()) {
        if (ErrorHandle::HandleDbError(QStringLiteral("при автопополнении классификатора ") + caption)
            != ErrorHandle::Retry) {
            records.cancelUpdate();
            return;
        }
    }
}

void enrichOne(QWidget *form, QWidget *control, const ClfDescriptor &d)
{
    // Declared before records so that on return the recordset is destroyed first and the database
    // after it.
    ClfDatabase db;
    if (!OpenClassifDatabase(db, d))
        return;
    clsClassif classif(form, control);
    classif.setObjectName(d.ObjectName);
    classif.FillArrFields(d.ClfFields);
    QStringList values;
    classif.FillArrValuesFromForm(values);
    std::unique_ptr<Recordset> records;
    // The first form value doubles as InitialText, so an empty list must be caught before first()
    // is called. A recordset that cannot be updated is left alone.
    if (values.isEmpty() || !OpenClfRecords(records, *db.get(), d.ClfBody, values.first()) || !records->isUpdatable())
        return;
    if (!alreadyThere(*records, values, d.FormCaption))
        addRow(*records, values, d.FormCaption);
}

} // namespace

void AutoEnrichClassif(QWidget *form, QWidget *control)
{
    if (!form)
        return;
    ClfContext context;
    context.FormName = GetClassifCallerName(form);
    context.AutoEnrich = true;
    // Each row is loaded before any database of it is opened, so the search keeps its place.
    QList<ClfDescriptor> rows;
    QString criteria;
    // The second argument is false for the first search and true for the following ones, which
    // share the same context and criteria.
    for (bool found = FindClassifDescriptor(context, false, criteria); found;
         found = FindClassifDescriptor(context, true, criteria)) {
        ClfDescriptor d;
        LoadClassifDescriptor(d, CurrentDescriptorObjectName());
        if (d.AllowAddNew)
            rows << d;
    }
    for (const ClfDescriptor &d : rows)
        enrichOne(form, control, d);
    PendingError::clear();
}

} // namespace mdlClassificatorCommon
