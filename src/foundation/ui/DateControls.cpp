#include "foundation/ui/DateControls.h"

#include "foundation/db/DataControl.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/system/Clock.h"
#include "foundation/text/BoxText.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/mdlMaskEdit.h"

#include <algorithm>

#include <QLineEdit>
#include <QList>
#include <QRegularExpression>

namespace DateUtilities {
namespace {

// A control array's element is named "<name>_<index>"; its name is the part before.
QString controlName(const QWidget *ctrl)
{
    static const QRegularExpression arrayIndex(QStringLiteral("_[0-9]+$"));
    QString name = ctrl->objectName();
    name.remove(arrayIndex);
    return name.toUpper();
}

bool isEmptyMaskText(const QString &text)
{
    return text.trimmed() == mdlMaskEdit::EmptyMaskText(QString::fromLatin1(DateMask)).trimmed();
}

// The tag of a date label: its old tag up to and including the first "_", then the width.
QString widthTag(const QString &tag)
{
    const int underscore = tag.indexOf(QLatin1Char('_'));
    const QString width = QString::number(DateTextLength);
    return underscore < 0 ? width : tag.left(underscore + 1) + width;
}

// A text box bound to a date field of its data control's open recordset.
bool isBoundToDateField(const QWidget *ctrl)
{
    if (!qobject_cast<const QLineEdit *>(ctrl))
        return false;
    const DataControl *data = BoundBoxes::data(ctrl);
    if (!data || !data->recordset || !data->recordset->isOpen())
        return false;
    const int index = data->recordset->fieldIndex(BoundBoxes::column(ctrl));
    return index >= 0 && data->recordset->fieldInfo(index).type == DbTypes::Date;
}

// The data controls the form's boxes are bound to, each once, in the order of the boxes.
QList<const DataControl *> boundDataControls(const QWidget *form)
{
    QList<const DataControl *> controls;
    for (const QWidget *w : form->findChildren<QWidget *>()) {
        const DataControl *data = BoundBoxes::data(w);
        if (data && !controls.contains(data))
            controls.append(data);
    }
    return controls;
}

// The first date that the data controls' current records hold in the field.
QDate firstStoredDate(const QList<const DataControl *> &controls, const QString &field)
{
    for (const DataControl *data : controls) {
        const Recordset *rs = data->recordset.get();
        if (!rs || !rs->isOpen() || !rs->hasCurrent() || !rs->hasField(field))
            continue;
        const QDate date = FieldDate(rs->value(field));
        if (date.isValid())
            return date;
    }
    return QDate();
}

// The text a date box shows for a stored date; empty when the box keeps its text.
QString fixedYearText(const QDate &date)
{
    if (Clock::today().year() < TwoDigitYearsThreshold)
        return date.year() >= 2000 && date.year() <= 2099 ? date.toString(QStringLiteral("dd.MM.yy")) : QString();
    const int yy = date.year() % 100;
    if (date.year() / 100 != 19 || CenturyOfTwoDigitYear(yy) != 2000 + yy)
        return QString();
    const QDate moved(2000 + yy, date.month(), date.day());
    return moved.isValid() ? moved.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

} // namespace

bool IsDateControl(const QWidget *ctrl)
{
    if (!ctrl)
        return false;
    const QString name = controlName(ctrl);
    return name == QLatin1String("TDATE") || name == QLatin1String("LDATE") || isBoundToDateField(ctrl);
}

void ClearEmptyDateControl(QWidget *ctrl)
{
    if (!ctrl || !(BoxText::isTextBox(ctrl) || BoxText::isLabel(ctrl)))
        return;
    // A blank text or one with a digit is no empty mask: most boxes are told so at once.
    const QString text = BoxText::text(ctrl);
    if (text.isEmpty() || std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); }))
        return;
    if (IsDateControl(ctrl) && isEmptyMaskText(text))
        BoxText::setText(ctrl, QString());
}

void ClearEmptyDateControls(QWidget *form)
{
    if (!form)
        return;
    for (QWidget *w : form->findChildren<QWidget *>())
        ClearEmptyDateControl(w);
}

void SetDateControlsMaxLength(QWidget *form)
{
    if (!form)
        return;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (!IsDateControl(w))
            continue;
        if (auto *box = qobject_cast<QLineEdit *>(w))
            box->setMaxLength(DateTextLength);
        else if (BoxText::isLabel(w))
            w->setProperty(TagProperty, widthTag(w->property(TagProperty).toString()));
    }
}

void FixTwoDigitYears(QWidget *form, const DataControl *dataControl)
{
    if (!form)
        return;
    const QList<const DataControl *> controls =
        dataControl ? QList<const DataControl *> {dataControl} : boundDataControls(form);
    for (QWidget *w : form->findChildren<QWidget *>()) {
        const QString field = BoundBoxes::column(w);
        if (field.isEmpty() || !(BoxText::isTextBox(w) || BoxText::isLabel(w)) || !IsDateControl(w))
            continue;
        const QDate date = firstStoredDate(controls, field);
        const QString text = date.isValid() ? fixedYearText(date) : QString();
        if (text.isEmpty())
            continue;
        auto *box = qobject_cast<QLineEdit *>(w);
        if (box && box->maxLength() == 8)
            box->setMaxLength(DateTextLength);
        BoxText::setText(w, text);
    }
}

} // namespace DateUtilities
