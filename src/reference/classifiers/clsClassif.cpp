/*
 * Carries values between a form and the classifier picker for one call. The data source is set by
 * name and the field list split with FillArrFields; the values for the picker are then read from
 * the form or taken from parameters, and the chosen response goes back into the same fields.
 * Everything goes by position: value i belongs to field i, so FillArrFields must run before values
 * are read or written. When the control is a grid or belongs to one, cells are used instead of
 * boxes.
 */
#include "reference/classifiers/clsClassif.h"

#include "documents/boxes/BoxControl.h"
#include "documents/boxes/GrafaClass.h"
#include "documents/boxes/clsFormExtTextBoxes.h"
#include "documents/boxes/DocumentFormData.h"
#include "foundation/db/DataControl.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/text/BoxText.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/ui/FormOptions.h"
#include "reference/classifiers/ClfCardControl.h"
#include "reference/classifiers/mdlClassificatorCommon.h"

#include <QLineEdit>
#include <QMetaObject>
#include <QRegularExpression>

namespace {

TDBGrid *gridOf(QWidget *control)
{
    if (auto *grid = qobject_cast<TDBGrid *>(control))
        return grid;
    return qobject_cast<TDBGrid *>(BoxText::gridOf(control));
}

// Walks up from the control itself, so for a box inside a record card finder() searches within
// that card and not on the whole form.
ClfCardControl *cardOf(QWidget *control)
{
    for (QWidget *w = control; w; w = w->parentWidget()) {
        if (auto *card = qobject_cast<ClfCardControl *>(w))
            return card;
    }
    return nullptr;
}

// "tExporter(12)" names the control "tExporter_12".
QString controlNameOf(const QString &objectName)
{
    static const QRegularExpression member(QStringLiteral("^(.+)\\((\\d+)\\)$"));
    const QRegularExpressionMatch m = member.match(objectName);
    return m.hasMatch() ? m.captured(1) + QLatin1Char('_') + m.captured(2) : objectName;
}

bool upCase() { return gAlwaysUpCase; }

} // namespace

clsClassif::clsClassif(QWidget *form, QWidget *control) : ActForm(form), ActControl(control) {}

clsClassif::~clsClassif() = default;

void clsClassif::setObjectName(const QString &name)
{
    // Cleared first, so a failed search leaves no source from an earlier call. The form's own data
    // controls are asked before its widgets.
    m_dataSource = nullptr;
    if (name.isEmpty() || !ActForm)
        return;
    if (auto *form = dynamic_cast<DocumentFormData *>(ActForm.data())) {
        m_dataSource = form->dataControlNamed(name);
        if (m_dataSource)
            return;
    }
    const QString controlName = controlNameOf(name);
    QWidget *found = ActForm->objectName().compare(controlName, Qt::CaseInsensitive) == 0
        ? nullptr
        : ActForm->findChild<QWidget *>(controlName);
    if (!found) {
        // findChild compares names with case; this second pass accepts any case and takes the
        // first match.
        for (QWidget *w : ActForm->findChildren<QWidget *>()) {
            if (w->objectName().compare(controlName, Qt::CaseInsensitive) == 0) {
                found = w;
                break;
            }
        }
    }
    if (!found) {
        MsgBox(QStringLiteral("Вызов классификатора - не найден объект по ObjectName ") + name + QStringLiteral(" на ")
                   + ActForm->objectName(),
               MessageSeam::Exclamation);
        return;
    }
    if (auto *grid = qobject_cast<TDBGrid *>(found))
        m_dataSource = grid->DataSource();
}

int clsClassif::FillArrFields(const QString &fields)
{
    // "CODE; NAME;" gives three fields, the last one empty: empty names are kept so that positions
    // still match the values.
    m_fields = fields.isEmpty() ? QStringList() : fields.split(QLatin1Char(';'));
    for (QString &field : m_fields)
        field = field.trimmed();
    return int(m_fields.size());
}

GrafaClass clsClassif::finder() const
{
    GrafaClass grafa;
    if (ClfCardControl *card = cardOf(ActControl))
        grafa.setParentControls(card);
    else
        grafa.setForm(ActForm);
    return grafa;
}

void clsClassif::FillArrValuesFromForm(QStringList &values)
{
    values = QStringList();
    for (int i = 0; i < m_fields.size(); ++i)
        values << QString();
    if (TDBGrid *grid = gridOf(ActControl)) {
        GrafaClass grafa;
        for (int i = 0; i < m_fields.size(); ++i) {
            const TDBColumn column = grafa.FindGridColumnExt(grid, m_fields.at(i));
            if (column.isValid())
                values[i] = column.Text();
        }
        return;
    }
    GrafaClass grafa = finder();
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).isEmpty())
            continue;
        QWidget *box = grafa.FindGrafaOrLabel(m_fields.at(i), m_dataSource);
        if (!box)
            continue;
        auto *line = qobject_cast<QLineEdit *>(box);
        // With Highlighted only the selected part goes out, and only from the box the call was
        // made on.
        if (Highlighted && line && box == ActControl && line->hasSelectedText())
            values[i] = line->selectedText();
        else
            values[i] = BoxControl::value(box).toString();
    }
}

void clsClassif::FillArrValuesFromParams(QStringList &values, const QStringList &params) const
{
    values = QStringList();
    for (int i = 0; i < m_fields.size(); ++i)
        values << (i < params.size() ? params.at(i) : QString());
}

bool clsClassif::listed(const QString &list, const QString &field) const
{
    // The list has to begin and end with a semicolon: ";CODE;NAME;" holds both names, "CODE;NAME"
    // neither. The separators around the field keep CODE from matching CODE2.
    return list.contains(QLatin1Char(';') + field + QLatin1Char(';'), Qt::CaseInsensitive);
}

void clsClassif::FromClfResponseToForm()
{
    TDBGrid *grid = gridOf(ActControl);
    GrafaClass grafa = finder();
    const bool matchVisible = grafa.MatchVisible;
    // Hidden boxes must be found too, because writeBox decides on them by the hidden list.
    grafa.MatchVisible = false;
    // Response items count from 1 and fields from 0. The shorter of the two sets the limit, so a
    // surplus on either side is ignored.
    const int count = qMin(gClfResponse.count(), int(m_fields.size()));
    for (int i = 1; i <= count; ++i) {
        const QString field = m_fields.at(i - 1);
        if (field.isEmpty() || listed(m_disabled, field))
            continue;
        QString value = gClfResponse.item(i).toString();
        if (upCase())
            value = value.toUpper();
        if (grid)
            writeGridCell(grid, field, value);
        else
            writeBox(grafa, field, value);
    }
    grafa.MatchVisible = matchVisible;
}

void clsClassif::writeGridCell(QWidget *gridWidget, const QString &field, const QString &value)
{
    auto *grid = static_cast<TDBGrid *>(gridWidget);
    if (!grid->AllowUpdate())
        return;
    GrafaClass grafa;
    const TDBColumn column = grafa.FindGridColumnExt(grid, field);
    if (!column.isValid() || !(column.Visible() || listed(m_hidden, field)))
        return;
    Recordset *rs = grid->recordset();
    const int index = rs ? rs->fieldIndex(field) : -1;
    if (index < 0)
        return; // the field's type cannot be read: the column is left alone
    const DbTypes::FieldInfo &info = rs->fieldInfo(index);
    const bool text = info.type == DbTypes::Text || info.type == DbTypes::Char;
    // Text is cut to the field's size: with size 3, ABCDE is written as ABC. Size 0 sets no limit.
    column.setText(text && info.size > 0 ? value.left(info.size) : value);
}

void clsClassif::writeBox(GrafaClass &grafa, const QString &field, const QString &value)
{
    QWidget *box = grafa.FindGrafaOrLabel(field, m_dataSource);
    if (!box)
        box = grafa.FindCheckBox(field);
    if (!box)
        return;
    const int kind = BoxControl::kindOf(box);
    // A box out of sight is written only when the hidden list names it; labels are written in any
    // case.
    if (!BoxControl::isVisible(box) && kind != BoxControl::Label && !listed(m_hidden, field))
        return;
    writeValue(box, kind, field, value);
    // The chosen value counts as typed: the form saves it.
    if (kind != BoxControl::Label)
        BoundBoxes::setChanged(box, true);
}

void clsClassif::writeValue(QWidget *box, int kind, const QString &field, const QString &value)
{
    if (kind == BoxControl::CheckBox) {
        // "True", "1" and "-1" tick the box; "0", an empty text or a word other than true clears
        // it.
        const QString v = value.trimmed().toLower();
        const bool on = v == QLatin1String("true") || v.toDouble() != 0;
        BoxControl::setCheckValue(box, on ? 1 : 0);
        return;
    }
    if (kind == BoxControl::TextBox) {
        clsFormExtTextBoxes *boxes = nullptr;
        if (auto *form = dynamic_cast<DocumentFormData *>(ActForm.data()))
            boxes = form->boxClassTextBoxes();
        if (boxes && boxes->IsTextBoxInClass(field)) {
            boxes->LetText(field, value);
            return;
        }
        auto *line = qobject_cast<QLineEdit *>(box);
        // insert() puts the value in place of the selection and leaves the rest of the text.
        if (Highlighted && line && line->hasSelectedText()) {
            line->insert(value);
            return;
        }
    }
    BoxControl::setText(box, value);
}

namespace mdlClassifCaller {

QString CallerName(QWidget *form)
{
    QString name;
    // The form is asked by name through its meta-object, so it needs no common base class; the
    // method must be invokable under exactly this name and take no arguments.
    if (form && form->metaObject()->indexOfMethod("clsClassifCaller_CallerName()") >= 0)
        QMetaObject::invokeMethod(form, "clsClassifCaller_CallerName", Q_RETURN_ARG(QString, name));
    return name;
}

} // namespace mdlClassifCaller
