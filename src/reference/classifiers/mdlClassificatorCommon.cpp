/*
 * Finds the classifier that belongs to a box, runs its picker and returns the chosen row to the
 * form. A call turns the form, object and field into criteria, the criteria into a row of the
 * descriptor table, and that row into a descriptor for DispatchClassif. The descriptor recordset
 * is shared and its current row is state: FindClassifDescriptor moves it, while
 * LoadClassifDescriptor and CurrentDescriptorId read it, so they must follow a successful search.
 * OpenClassifDescriptors has to run first, or calls fall back to the default chooser. Values pass
 * to and from the picker through gClfValues and gClfResponse.
 */
#include "reference/classifiers/mdlClassificatorCommon.h"

#include "documents/boxes/BoxControl.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/Clock.h"
#include "foundation/text/BoxText.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/ui/mdlCalendar.h"
#include "foundation/ui/mdlFormUtilities.h"
#include "foundation/ui/zavUtilitiesControls.h"
#include "documents/boxes/DocumentFormData.h"
#include "reference/classifiers/clsClassif.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>

QStringList gClfValues;
// One copy serves all calls, so a classifier opened while another is still in progress clears the
// outer call's response.
ClfResponse gClfResponse;

// --- the response ---

int ClfResponse::indexOf(const QString &key) const
{
    // Keys are stored upper-cased by add and insertBefore, so raising the wanted key as well makes
    // the lookup ignore case.
    const QString wanted = key.toUpper();
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).first == wanted)
            return i;
    }
    return -1;
}

QVariant ClfResponse::item(int position) const
{
    // Positions count from 1: position 1 reads element 0, while 0 or a position past the end gives
    // an invalid value instead of an out-of-range access.
    return position >= 1 && position <= m_items.size() ? m_items.at(position - 1).second : QVariant();
}

QString ClfResponse::key(int position) const
{
    return position >= 1 && position <= m_items.size() ? m_items.at(position - 1).first : QString();
}

QVariant ClfResponse::value(const QString &key) const
{
    const int i = indexOf(key);
    return i >= 0 ? m_items.at(i).second : QVariant();
}

void ClfResponse::add(const QString &key, const QVariant &value)
{
    // A key already present is skipped, so of duplicate entries passed to setItems the first one
    // wins.
    if (!contains(key))
        m_items.append({key.toUpper(), value});
}

void ClfResponse::remove(const QString &key)
{
    const int i = indexOf(key);
    if (i >= 0)
        m_items.removeAt(i);
}

void ClfResponse::insertBefore(const QString &before, const QString &key, const QVariant &value)
{
    // Removal comes first because it shifts the positions behind it, and because the key must stay
    // single. If the key to insert before is absent, the entry goes to the end.
    remove(key);
    const int i = indexOf(before);
    m_items.insert(i >= 0 ? i : m_items.size(), {key.toUpper(), value});
}

void ClfResponse::setItems(const QList<Item> &items)
{
    m_items.clear();
    for (const Item &item : items)
        add(item.first, item.second);
}

namespace mdlClassificatorCommon {

namespace {

// The program's family code names the descriptor tables.
const QString kFamily = QStringLiteral("QEN");

// ready is true only when the descriptor table was opened and holds at least one row. joins may be
// null even then, so its users test it separately.
struct DescriptorTables
{
    std::unique_ptr<Recordset> descriptors;
    std::unique_ptr<Recordset> joins;
    bool ready = false;
};

// The static is built on first use and gives this code a single cursor over the descriptors.
DescriptorTables &tables()
{
    static DescriptorTables t;
    return t;
}

QString textOf(const QVariant &value)
{
    return DbTypes::isNullOrUnset(value) ? QString() : value.toString();
}

// A column of the current descriptor row; empty when the table has no such column.
QVariant column(const QString &name)
{
    // A missing column yields an invalid value, which later reads as empty text, 0 or false, so a
    // descriptor table with fewer columns can still be loaded.
    Recordset *rs = tables().descriptors.get();
    if (!rs || !rs->hasField(name))
        return {};
    return rs->value(name);
}

void appendPart(QString &criteria, const QString &part)
{
    // Empty parts are dropped, so the criteria never get a dangling AND.
    if (part.isEmpty())
        return;
    if (!criteria.isEmpty())
        criteria += QStringLiteral(" AND ");
    criteria += part;
}

QString equals(const QString &field, const QString &value)
{
    return field + QLatin1Char('=') + zavUtilitiesDB::QuoteSqlText(value);
}

// Joins the non-empty parts of the context with AND. Form "F1", object "tBox" and field "KOD" ask
// for all three values; with anyObject the object's name is ignored and the row must have an empty
// or null ObjectName instead.
QString buildCriteria(const ClfContext &context, bool anyObject)
{
    QString criteria;
    if (!context.FormName.isEmpty())
        appendPart(criteria, equals(QStringLiteral("FormName"), context.FormName));
    if (!context.ObjectDataField.isEmpty())
        appendPart(criteria, equals(QStringLiteral("ObjectDataField"), context.ObjectDataField));
    if (anyObject)
        appendPart(criteria, QStringLiteral("((ObjectName='') or ")
                                 + zavUtilitiesDB::MakeIsNullCondition(QStringLiteral("ObjectName"), true)
                                 + QLatin1Char(')'));
    else if (!context.ObjectName.isEmpty())
        appendPart(criteria, equals(QStringLiteral("ObjectName"), context.ObjectName));
    if (context.AutoEnrich) {
        // Without the AutoEnrich column no row can qualify. The empty result makes findIn report
        // no match, where criteria lacking this part would match ordinary descriptors.
        if (!tables().descriptors->hasField(QStringLiteral("AutoEnrich")))
            return QString();
        appendPart(criteria, QStringLiteral("AutoEnrich"));
    }
    return criteria;
}

bool findIn(Recordset &rs, bool next, const QString &criteria)
{
    if (criteria.isEmpty())
        return false;
    const bool found = next ? rs.findNext(criteria) : rs.findFirst(criteria);
    const bool match = found && !rs.noMatch();
    // An error raised by the search counts as "not found" and must not stay pending for a later
    // check.
    PendingError::clear();
    return match;
}

TDBGrid *gridOf(QWidget *control)
{
    if (auto *grid = qobject_cast<TDBGrid *>(control))
        return grid;
    return qobject_cast<TDBGrid *>(BoxText::gridOf(control));
}

// "tExporter_12" is member 12 of the array "tExporter": "tExporter(12)".
QString objectNameOf(const QWidget *object)
{
    // The first group is greedy, so only the last number becomes the index: "a_1_2" gives
    // "a_1(2)". A name without a trailing "_number" is returned unchanged.
    static const QRegularExpression member(QStringLiteral("^(.+)_(\\d+)$"));
    const QString name = object->objectName();
    const QRegularExpressionMatch m = member.match(name);
    return m.hasMatch() ? m.captured(1) + QLatin1Char('(') + m.captured(2) + QLatin1Char(')') : name;
}

QString dataControlName(QWidget *form, const DataControl *data)
{
    // A null form, or one that is not a DocumentFormData, gives an empty name, and buildCriteria
    // then leaves the object out.
    if (auto *document = dynamic_cast<DocumentFormData *>(form))
        return document->nameOfDataControl(data);
    return QString();
}

// No descriptor: a calendar for a date box or a date column of a grid.
int defaultChooser(QWidget *control)
{
    if (TDBGrid *grid = gridOf(control)) {
        Recordset *rs = grid->recordset();
        const TDBColumn column = grid->Columns(grid->Col());
        // The index stays -1 when the grid has no recordset or the current column is invalid; the
        // test below then stops before it touches rs.
        const int index = rs && column.isValid() ? rs->fieldIndex(column.DataField()) : -1;
        if (index >= 0 && rs->fieldInfo(index).type == DbTypes::Date)
            return mdlCalendar::CalendarForGridCell(grid) ? 1 : 0;
        return 0;
    }
    return control && mdlCalendar::CalendarForControl(control) ? 1 : 0;
}

void activeFormAndControl(QWidget *&form, QWidget *&control)
{
    // With no focused widget the control is null and the form is the active one, so callees must
    // accept a null control.
    control = QApplication::focusWidget();
    form = control ? mdlFormUtilities::FormOf(control) : mdlFormUtilities::ActiveForm();
}

} // namespace

// --- the descriptor tables ---

QString DescriptorTable() { return QStringLiteral("CLASSIF_") + kFamily; }
QString JoinsTable() { return DescriptorTable() + QStringLiteral("_JOINS"); }

void OpenClassifDescriptors()
{
    // Starting from the closed state means that each early return below leaves ready false and no
    // recordset of an earlier opening in use.
    CloseClassifDescriptors();
    Database *db = gSystemDb.get();
    if (!db || !db->isOpen() || !db->tableExists(DescriptorTable()))
        return; // without descriptors every call takes the default chooser
    DescriptorTables &t = tables();
    t.descriptors = Recordset::open(*db, QStringLiteral("SELECT * FROM ") + DescriptorTable(), Recordset::Dynaset);
    if (!t.descriptors) {
        ErrorHandle::ShowErrorMessage(QStringLiteral(" при открытии таблицы классификаторов ") + DescriptorTable());
        PendingError::clear();
        return;
    }
    // The joins are optional: if their table is absent or fails to open, the descriptors still
    // work and simply have no joins.
    if (db->tableExists(JoinsTable())) {
        t.joins = Recordset::open(*db, QStringLiteral("SELECT * FROM ") + JoinsTable() + QStringLiteral(" order by clf_id"),
                                  Recordset::Dynaset);
        if (!t.joins) {
            ErrorHandle::ShowErrorMessage(QStringLiteral(" при открытии таблицы классификаторов ") + JoinsTable());
            PendingError::clear();
        }
    }
    // read whole, so that no statement is left holding the system file against other workstations
    for (Recordset *rs : {t.descriptors.get(), t.joins.get()})
        while (rs && !rs->isFullyRead() && rs->readMore(4096) > 0) {
        }
    // An empty table counts as not ready, so searches end at once and the default chooser is used.
    t.ready = !t.descriptors->isEmpty();
}

void CloseClassifDescriptors()
{
    DescriptorTables &t = tables();
    t.descriptors.reset();
    t.joins.reset();
    t.ready = false;
}

bool DescriptorsReady() { return tables().ready; }

// --- the search ---

void BuildClassifContext(ClfContext &context, bool fromForm, const QString &spec, QWidget *form, QWidget *control)
{
    // Resets what the caller's context held, so a flag such as AutoEnrich has to be set after this
    // call, not before.
    context = ClfContext();
    if (fromForm) {
        context.FormName = GetClassifCallerName(form);
        const QWidget *object = nullptr;
        // The kind of control decides what is known: a grid gives its own name and the current
        // column, a button only its name, a text box its bound column and the name of its data
        // control. A grid column without a data field is identified by its caption.
        if (TDBGrid *grid = gridOf(control)) {
            const TDBColumn column = grid->Columns(grid->Col());
            if (column.isValid())
                context.ObjectDataField = column.DataField().isEmpty() ? column.Caption() : column.DataField();
            object = grid;
        } else if (qobject_cast<QPushButton *>(control)) {
            object = control;
        } else if (BoxControl::kindOf(control) == BoxControl::TextBox) {
            context.ObjectDataField = BoundBoxes::column(control);
            context.ObjectName = dataControlName(form, BoundBoxes::data(control));
        }
        if (object)
            context.ObjectName = objectNameOf(object);
    }
    // The spec is applied last, so its parts override the form's. "F1;;A;B" sets FormName to "F1",
    // keeps the object taken from the control because the second part is empty, and sets the field
    // to "A;B", since everything after the second semicolon is joined again.
    const QStringList parts = spec.split(QLatin1Char(';'));
    if (!parts.value(0).isEmpty())
        context.FormName = parts.value(0);
    if (!parts.value(1).isEmpty())
        context.ObjectName = parts.value(1);
    if (parts.size() > 2 && !parts.mid(2).join(QLatin1Char(';')).isEmpty())
        context.ObjectDataField = parts.mid(2).join(QLatin1Char(';'));
}

bool FindClassifDescriptor(const ClfContext &context, bool findNext, QString &criteria)
{
    DescriptorTables &t = tables();
    if (!t.ready || !t.descriptors)
        return false;
    // Criteria passed in by the caller are used as they are, which lets a findNext repeat the
    // condition that matched before.
    if (criteria.isEmpty())
        criteria = buildCriteria(context, false);
    if (findIn(*t.descriptors, findNext, criteria))
        return true;
    // A repeated search has no second pass: the criteria it was given already settled whether rows
    // for the named object or rows without an object are wanted.
    if (findNext)
        return false;
    // Second pass: when no row names this object, a row with an empty ObjectName serves the form
    // and field in general. The caller's criteria are replaced only if this pass succeeds, so that
    // a following findNext stays on the same kind of row.
    const QString any = buildCriteria(context, true);
    if (any == criteria || !findIn(*t.descriptors, false, any))
        return false;
    criteria = any;
    return true;
}

int CurrentDescriptorId() { return column(QStringLiteral("ID")).toInt(); }
QString CurrentDescriptorObjectName() { return textOf(column(QStringLiteral("ObjectName"))); }

void LoadClassifDescriptor(ClfDescriptor &d, const QString &objectName)
{
    Recordset *rs = tables().descriptors.get();
    // Without a current row the descriptor is left as the caller passed it.
    if (!rs || !rs->hasCurrent())
        return;
    auto text = [](const char *name) { return textOf(column(QLatin1String(name))); };
    d.ObjectName = objectName;
    d.ClfFields = text("ClfFields");
    // For this column and the next, a missing column keeps the value the descriptor came with,
    // while the other fields are overwritten with an empty one.
    if (rs->hasField(QStringLiteral("HiddenFieldsOnForm")))
        d.HiddenFieldsOnForm = text("HiddenFieldsOnForm");
    if (rs->hasField(QStringLiteral("DisabledFieldsOnForm")))
        d.DisabledFieldsOnForm = text("DisabledFieldsOnForm");
    // The "New" column takes precedence; the plain one serves when it is empty or absent. The
    // alternative body follows the same rule.
    d.ClfBody = text("ClfBodyNew");
    if (d.ClfBody.isEmpty())
        d.ClfBody = text("ClfBody");
    d.AltClfBody = text("AltClfBodyNew");
    if (d.AltClfBody.isEmpty())
        d.AltClfBody = text("AltClfBody");
    d.ClfCaption = text("ClfCaption");
    d.AltClfCaption = text("AltClfCaption");
    d.FooterDataField = text("FooterDataField");
    d.VisFieldsCount = qint16(column(QStringLiteral("VisFieldsCount")).toInt());
    d.FormCaption = text("FormCaption");
    if (d.FormCaption.isEmpty())
        d.FormCaption = d.ClfBody;
    // Everything from the first "NEW" on is cut, in any case. With no caption and the body
    // "ClfBanksNew", the match is at 8 and the caption becomes "ClfBanks".
    const int cut = d.FormCaption.indexOf(QLatin1String("NEW"), 0, Qt::CaseInsensitive);
    if (cut >= 0)
        d.FormCaption = d.FormCaption.left(cut);
    d.isArcQuery = column(QStringLiteral("isArcQuery")).toBool();
    d.AltDbName = text("AltDbName");
    d.AllowAddNew = column(QStringLiteral("AllowAddNew")).toBool();
    d.ClfType = quint8(column(QStringLiteral("ClfType")).toInt());
    d.RestoreDataProcName = text("RestoreDataProcName");
    PendingError::clear();
}

namespace {

// Works depth first: a row's own join is appended, then the joins of the descriptor it refers to,
// then the next row. visited is shared by the whole recursion, so a descriptor reached by two
// routes contributes once.
void loadJoins(int id, ClfDescriptor &d, QList<int> &visited)
{
    Recordset *joins = tables().joins.get();
    if (!joins || visited.contains(id))
        return; // a descriptor that refers back to itself adds its joins once
    visited << id;
    // Each level searches its own clone. On the shared recordset the nested call would move the
    // cursor and the outer findNext would go on from the wrong row.
    std::unique_ptr<Recordset> rows = joins->clone();
    if (!rows)
        return;
    const QString criteria = QStringLiteral("clf_id=") + QString::number(id);
    for (bool found = rows->findFirst(criteria) && !rows->noMatch(); found;
         found = rows->findNext(criteria) && !rows->noMatch()) {
        clsUnboundColumnFetchInfo info;
        info.Initialize(*rows);
        if (info.ValidJoin())
            d.Joins.append(info);
        const int reference = info.ClfIdReference();
        if (reference != id)
            loadJoins(reference, d, visited);
    }
    PendingError::clear();
}

// Collects the constants of this descriptor's own rows; unlike loadJoins it does not follow
// references to other descriptors.
void loadUpdateConstants(int id, ClfDescriptor &d)
{
    d.UpdateConstants.clear();
    Recordset *joins = tables().joins.get();
    if (!joins || !joins->hasField(QStringLiteral("UpdateConstant")))
        return;
    std::unique_ptr<Recordset> rows = joins->clone();
    const QString criteria = QStringLiteral("clf_id=") + QString::number(id);
    for (bool found = rows && rows->findFirst(criteria) && !rows->noMatch(); found;
         found = rows->findNext(criteria) && !rows->noMatch()) {
        const QString field = textOf(rows->value(QStringLiteral("clf_fld")));
        const QString constant = textOf(rows->value(QStringLiteral("UpdateConstant")));
        // A pair needs both its field and its constant; half-filled rows are passed over.
        if (!field.isEmpty() && !constant.isEmpty())
            d.UpdateConstants.append({field, constant});
    }
    PendingError::clear();
}

} // namespace

void LoadClassifJoins(int id, ClfDescriptor &descriptor, bool keep)
{
    // With keep the new joins are added behind those already present. visited starts empty on each
    // call, so loading the same id twice with keep adds its joins twice.
    if (!keep)
        descriptor.Joins.clear();
    QList<int> visited;
    loadJoins(id, descriptor, visited);
}

// --- the call ---

int FindAndCallClassif(int flags, const QString &spec, const QStringList &params)
{
    QWidget *form = nullptr;
    QWidget *control = nullptr;
    activeFormAndControl(form, control);
    return FindAndCallClassifOn(form, control, flags, spec, params);
}

QWidget *FocusedControlOf(QWidget *form)
{
    // isAncestorOf stops at a window boundary, so a focused widget in a dialog opened from the
    // form counts as outside it. When nothing has the focus the result is null, not the form's own
    // focus widget.
    QWidget *focused = QApplication::focusWidget();
    if (form && focused && !form->isAncestorOf(focused))
        return form->focusWidget();
    return focused;
}

int FindAndCallClassifOn(QWidget *form, QWidget *control, int flags, const QString &spec, const QStringList &params)
{
    ClfContext context;
    BuildClassifContext(context, (flags & ValuesFromForm) != 0, spec, form, control);
    QString criteria;
    // No matching descriptor is an ordinary outcome: the result then tells whether a calendar was
    // used.
    if (!FindClassifDescriptor(context, false, criteria))
        return defaultChooser(control);
    ClfDescriptor descriptor;
    LoadClassifDescriptor(descriptor, context.ObjectName);
    // The ID is read while the search still stands on the row; joins and update constants are both
    // looked up by it.
    const int id = CurrentDescriptorId();
    LoadClassifJoins(id, descriptor, false);
    loadUpdateConstants(id, descriptor);
    return OpenClassifOn(form, control, flags, descriptor, params);
}

int OpenClassif(int flags, const ClfDescriptor &descriptor, const QStringList &params)
{
    QWidget *form = nullptr;
    QWidget *control = nullptr;
    activeFormAndControl(form, control);
    return OpenClassifOn(form, control, flags, descriptor, params);
}

int OpenClassifOn(QWidget *form, QWidget *control, int flags, const ClfDescriptor &descriptor,
                  const QStringList &params)
{
    // Cleared before anything else, so that a row chosen in an earlier call cannot be written into
    // this form.
    gClfResponse.clear();
    clsClassif classif(form, control);
    classif.Highlighted = (flags & IntoSelection) != 0;
    classif.setObjectName(descriptor.ObjectName);
    // The field list is set before the values, which correspond to it by position.
    classif.FillArrFields(descriptor.ClfFields);
    classif.setHiddenFields(descriptor.HiddenFieldsOnForm);
    classif.setDisabledFields(descriptor.DisabledFieldsOnForm);
    if (flags & ValuesFromForm)
        classif.FillArrValuesFromForm(gClfValues);
    else
        classif.FillArrValuesFromParams(gClfValues, params);
    const bool chosen = DispatchClassif(descriptor, (flags & ViewOnly) != 0);
    // The form is written to only when the caller asked for it, a row was chosen and the response
    // holds something; after a cancelled choice the boxes keep their contents.
    if ((flags & ReturnValues) && chosen && !gClfResponse.isEmpty())
        classif.FromClfResponseToForm();
    PendingError::clear();
    return chosen ? 1 : 0;
}

// Both flags give 2 + 4 = 6: values go from the form to the picker and back. The empty spec leaves
// the context entirely to the active box.
int CallClassif() { return CallClassifByName(true, true, QString()); }

namespace {
int flagsOf(bool valuesFromForm, bool returnValues)
{
    // The flags are separate bits and each is added at most once, so the sum equals their bitwise
    // OR.
    return (valuesFromForm ? ValuesFromForm : 0) + (returnValues ? ReturnValues : 0);
}
} // namespace

int CallClassifByName(bool valuesFromForm, bool returnValues, const QString &spec, const QStringList &params)
{
    return FindAndCallClassif(flagsOf(valuesFromForm, returnValues), spec, params);
}

int CallClassifByDescr(bool valuesFromForm, bool returnValues, const ClfDescriptor &descriptor,
                       const QStringList &params)
{
    return OpenClassif(flagsOf(valuesFromForm, returnValues), descriptor, params);
}

// --- choosers without a form ---

int SelectClassifValuesAlt(const QString &formCaption, const QString &caption, const QString &altCaption, Database *db,
                           const QString &sql, const QString &altSql, const QString &fields,
                           const QString &footerField, int visFieldsCount, QStringList &values)
{
    // The descriptor is built in memory from the arguments, so this works without the descriptor
    // tables and moves no shared cursor.
    ClfDescriptor d;
    d.ClfBody = sql;
    d.ClfFields = fields;
    d.FooterDataField = footerField;
    d.AltDb = db;
    d.VisFieldsCount = qint16(visFieldsCount);
    d.FormCaption = formCaption;
    d.ClfCaption = caption;
    d.AltClfBody = altSql;
    d.AltClfCaption = altCaption;
    // No form or parameter list fills the values here, so leftovers of an earlier call would
    // otherwise reach the picker.
    gClfValues.clear();
    gClfResponse.clear();
    const bool chosen = DispatchClassif(d, false);
    // Names and values pair up by position. With fields "KOD; NAME" and three values, the first
    // gets KOD, the second NAME after trimming, and the third stays as it was, because
    // names.value(2) is empty. An entry whose name is missing from the response also keeps its old
    // text.
    const QStringList names = fields.split(QLatin1Char(';'));
    for (int i = 0; i < values.size(); ++i) {
        const QString name = names.value(i).trimmed();
        if (!name.isEmpty() && gClfResponse.contains(name))
            values[i] = gClfResponse.value(name).toString();
    }
    PendingError::clear();
    return chosen ? 1 : 0;
}

int SelectClassifValues(const QString &formCaption, Database *db, const QString &sql, const QString &fields,
                        const QString &footerField, int visFieldsCount, QStringList &values)
{
    return SelectClassifValuesAlt(formCaption, QString(), QString(), db, sql, QString(), fields, footerField,
                                  visFieldsCount, values);
}

// --- constants ---

namespace {

int caretOf(QWidget *control)
{
    // With a selection the start counts, not the cursor, which may stand at its end: pasted text
    // replaces the selection and so begins there.
    if (auto *line = qobject_cast<QLineEdit *>(control))
        return line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
        return plain->textCursor().selectionStart();
    if (auto *grid = qobject_cast<TDBGrid *>(control))
        return grid->SelStart();
    return 0;
}

void setCaret(QWidget *control, int position)
{
    if (auto *line = qobject_cast<QLineEdit *>(control)) {
        line->setCursorPosition(qMin(position, int(line->text().size())));
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(control)) {
        QTextCursor cursor = plain->textCursor();
        // characterCount includes the final paragraph separator, so the last valid position is one
        // less; an empty document has a count of 1 and allows position 0. A larger position would
        // be rejected by setPosition.
        cursor.setPosition(qMin(position, plain->document()->characterCount() - 1));
        plain->setTextCursor(cursor);
    } else if (auto *grid = qobject_cast<TDBGrid *>(control)) {
        grid->setSelStart(position);
    }
}

} // namespace

void InsertConstant()
{
    QWidget *control = QApplication::focusWidget();
    // When the focus is on a widget belonging to a grid, the grid becomes the target, except for a
    // line edit, which has a caret of its own.
    if (TDBGrid *grid = gridOf(control); grid && grid != control && !qobject_cast<QLineEdit *>(control))
        control = grid;
    if (!control || !(mdlFormUtilities::IsTextBox(control) || qobject_cast<TDBGrid *>(control)))
        return;
    ClfDescriptor d;
    d.ClfBody = QStringLiteral("SELECT NAME AS [Текст для вставки], KeyWord AS [Ключевое слово] FROM CONSTANTS");
    d.FormCaption = QStringLiteral("Константы");
    d.AltDb = gVrkDb.get();
    d.AllowAddNew = true;
    // Noted before the picker opens, since the choice takes the focus away from the box.
    const int start = caretOf(control);
    if (!CallClassifByDescr(false, false, d))
        return;
    const QString text = gClfResponse.item(1).toString();
    if (text.isEmpty())
        return;
    QClipboard *clipboard = QApplication::clipboard();
    // The clipboard carries the constant into the control, so its earlier text is kept here and
    // put back only after the paste.
    const QString saved = clipboard->text();
    clipboard->setText(text);
    setCaret(control, start);
    zavUtilities::PasteIntoActiveControl();
    // Puts the caret back at the beginning of the inserted text instead of behind it.
    setCaret(control, start);
    clipboard->setText(saved);
    PendingError::clear();
}

// --- the databases ---

void ClfDatabase::own(std::unique_ptr<Database> db)
{
    // m_db points at the object m_owned holds; assigning m_owned also releases a database owned
    // before.
    m_owned = std::move(db);
    m_db = m_owned.get();
}

void ClfDatabase::close()
{
    // Drops the pointer along with the owned database so that get() cannot return a destroyed
    // object. A database set by use() is merely forgotten, not closed.
    m_db = nullptr;
    m_owned.reset();
}

// Defined here because unique_ptr needs the complete Database type to delete it, and the header
// only declares that class.
ClfDatabase::~ClfDatabase() = default;

QString ResolveAltDbName(const QString &altDbName)
{
    // Only the name counts: a descriptor never reaches outside the program's data folders.
    QString name = QFileInfo(QString(altDbName).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    // Backslashes are converted first because QFileInfo does not treat them as separators on every
    // platform: "..\x\STORE.db" comes down to "STORE.db". A path that ends in a separator has no
    // name and gives an empty result.
    if (name.isEmpty())
        return QString();
    // The order matters: if several folders hold a file of that name, the first folder in the list
    // wins.
    const QStringList folders {QFileInfo(Utilities::NsiDatabasePath()).absolutePath(),
                               QFileInfo(Utilities::VrkDatabasePath()).absolutePath(),
                               QFileInfo(Utilities::SystemDatabasePath()).absolutePath(),
                               QFileInfo(Utilities::WorkingArchivePath()).absolutePath()};
    for (const QString &folder : folders) {
        const QString file = Database::resolveFile(QDir(folder).filePath(name));
        if (QFileInfo::exists(file))
            return file;
    }
    return QString();
}

// Tries the cheapest source first: the caller's database, a program database already open under
// the same name, the open reference database, and last a connection of its own to the file. False
// means that no file was found or that it did not open.
bool OpenClassifDatabase(ClfDatabase &db, const ClfDescriptor &d)
{
    db.close();
    // A query on the archive sets the caller's database aside.
    if (d.AltDb && !d.isArcQuery) {
        db.use(d.AltDb);
        return true;
    }
    if (!d.AltDbName.isEmpty()) {
        // Open databases are looked up by name without folder or last extension: "STORE.db" is
        // searched for as "STORE".
        const QString base = QFileInfo(QString(d.AltDbName).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();
        if (Database *open = zavUtilitiesDB::FindOpenDatabase(base)) {
            // The system database stays read-only; another open database serves as it is.
            if (!d.AllowAddNew || !open->isReadOnly()) {
                db.use(open);
                return true;
            }
        }
    }
    QString file;
    if (d.isArcQuery)
        file = Utilities::WorkingArchivePath();
    else if (d.AltDbName.isEmpty())
        file = Utilities::NsiDatabasePath();
    else
        file = ResolveAltDbName(d.AltDbName);
    if (file.isEmpty())
        return false;
    // The shared reference connection serves descriptors that only read. One that allows new rows
    // goes on to open the file for itself, writable.
    if (!d.isArcQuery && d.AltDbName.isEmpty() && gReferenceDb && gReferenceDb->isOpen() && !d.AllowAddNew) {
        db.use(gReferenceDb.get());
        return true;
    }
    // Writable takes both: the descriptor allows adding, and the file is not the system database.
    // For instance, AllowAddNew on the system file still opens it read-only.
    const bool readOnly = !d.AllowAddNew || QFileInfo(file) == QFileInfo(Utilities::SystemDatabasePath());
    std::unique_ptr<Database> opened;
    if (!zavUtilitiesDB::OpenDatabaseSafe(opened, file, false, readOnly, QStringLiteral("OpenClassifDatabase")) || !opened)
        return false;
    db.own(std::move(opened));
    return true;
}

// --- settings ---

QString ClassifRegistryKey(const QString &browserCaption)
{
    return mdlRegistry::GetProgramKeyPath(QStringLiteral("Grid\\VrkInfoForm\\GridClassif\\") + browserCaption);
}

bool ReadClassifSqlIndex(const QString &key)
{
    // Only a stored 1 selects the alternative statement; a missing setting reads as the default 0.
    return Registry().GetValueAsNumber(HKEY_CURRENT_USER, key, QStringLiteral("SQL_Index"), 0) == 1;
}

void SaveClassifSqlIndex(const QString &key, bool useAlt)
{
    Registry().PutString(HKEY_CURRENT_USER, key, QStringLiteral("SQL_Index"),
                         useAlt ? QStringLiteral("1") : QStringLiteral("0"));
}

// --- warehouse licences ---

namespace {

// Where the top-level clauses of a statement begin: WHERE, and the first of
// GROUP BY, HAVING, ORDER BY (outside brackets, parentheses and literals).
void topLevelClauses(const QString &sql, int &where, int &tail)
{
    where = -1;
    // These are the results for a statement without the clauses: where stays -1 and tail is the
    // length, so the head is the whole statement.
    tail = int(sql.size());
    int depth = 0;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // Jumps to the closing mark so that words and parentheses inside are not counted. A
        // doubled quote, as in 'O''Neil', closes one literal and at once opens the next, so the
        // scan stays in step. An unclosed mark ends the scan.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('#')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            const int end = sql.indexOf(close, i + 1);
            i = end < 0 ? int(sql.size()) : end;
            continue;
        }
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        // A keyword counts only outside parentheses, which leaves out the WHERE of a subquery, and
        // only at the start of a word: the "ORDER" in "REORDER" or "MY_ORDER" is passed over.
        if (depth != 0 || (i > 0 && (sql.at(i - 1).isLetterOrNumber() || sql.at(i - 1) == QLatin1Char('_'))))
            continue;
        auto word = [&](const char *w) {
            const QString text = QLatin1String(w);
            // The character after the word is tested too, so a table named "ORDERS" is not taken
            // for ORDER.
            return sql.mid(i, text.size()).compare(text, Qt::CaseInsensitive) == 0
                && (i + text.size() >= sql.size() || !sql.at(i + text.size()).isLetterOrNumber());
        };
        if (where < 0 && word("WHERE")) {
            where = i;
        } else if (word("GROUP") || word("HAVING") || word("ORDER")) {
            tail = i;
            return;
        }
    }
}

// The statement with the condition joined to its WHERE (or given one), before
// its GROUP BY, HAVING or ORDER BY.
QString withCondition(const QString &sql, const QString &condition)
{
    int where = -1;
    int tail = 0;
    topLevelClauses(sql, where, tail);
    const QString head = sql.left(tail).trimmed();
    const QString rest = tail < sql.size() ? QLatin1Char(' ') + sql.mid(tail).trimmed() : QString();
    if (where < 0)
        return head + QStringLiteral(" WHERE ") + condition + rest;
    const QString before = head.left(where + 5);
    const QString old = head.mid(where + 5).trimmed();
    // The old condition is put in parentheses because AND binds tighter than OR. "SELECT * FROM T
    // WHERE A=1 OR B=2 ORDER BY C" becomes "SELECT * FROM T WHERE (A=1 OR B=2) AND ... ORDER BY
    // C"; without them the new condition would restrict B=2 alone.
    return before + QStringLiteral(" (") + old + QStringLiteral(") AND ") + condition + rest;
}

QString withValidLicencesOnly(const QString &sql)
{
    // An absent alternative statement must stay empty; adding a condition would turn it into a
    // bare WHERE clause.
    if (sql.trimmed().isEmpty())
        return sql;
    // A licence without an end date counts as valid, and one ending today still does. The outer
    // parentheses keep this OR together when it is joined by AND.
    const QString condition = QStringLiteral("(DEND>=") + zavUtilitiesDB::FormatSqlDate(Clock::today())
        + QStringLiteral(" OR ") + zavUtilitiesDB::MakeIsNullCondition(QStringLiteral("DEND"), true)
        + QLatin1Char(')');
    return withCondition(sql, condition);
}

} // namespace

void ApplyStoresFilter(QString &sql, QString &altSql, QString &altDbName)
{
    if (!sql.contains(QLatin1String("STORES"), Qt::CaseInsensitive))
        return;
    // The database is switched for each statement that mentions STORES, even when expired licences
    // are to be shown; the setting below affects only the conditions.
    altDbName = Utilities::SystemDataDirectory() + QStringLiteral("STORE.db");
    if (!gActiveStoresOnly)
        return;
    sql = withValidLicencesOnly(sql);
    altSql = withValidLicencesOnly(altSql);
}

void AppendLicenceLetter()
{
    if (!gStoreNumberLetter || !gClfResponse.contains(QStringLiteral("NLIC")))
        return;
    // Built before insertBefore, which removes the old NLIC entry. "123" with the letter "A" gives
    // "123A"; without PR_PER the number stays as it is.
    const QString joined = gClfResponse.value(QStringLiteral("NLIC")).toString()
        + gClfResponse.value(QStringLiteral("PR_PER")).toString();
    gClfResponse.insertBefore(QStringLiteral("TELEFS"), QStringLiteral("NLIC"), joined);
}

QString GetClassifCallerName(QWidget *form)
{
    const QString caller = mdlClassifCaller::CallerName(form);
    if (!caller.isEmpty())
        return caller.toUpper();
    // A null form without a caller name gives an empty string, and buildCriteria then searches
    // without a form condition.
    return form ? form->objectName().toUpper() : QString();
}

} // namespace mdlClassificatorCommon
