#include "forms/commands/UtilitiesBoxTable.h"

#include "forms/boxes/AppendixTableAsText.h"
#include "forms/boxes/frmBackNew.h"
#include "archive/chooser/SearchForm.h"
#include "rules/boxtext/UtilitiesBoxText.h"
#include "rules/filling/mdlEditAutoFill.h"
#include "rules/texts/MakeStrings.h"
#include "foundation/ui/BoundBoxes.h"
#include "documents/boxes/DocumentFormData.h"
#include "documents/boxes/GrafaUtilities.h"
#include "documents/boxes/clsFormExtTextBoxes.h"
#include "documents/kinds/mdlButtonsDocument.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/text/BoxText.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/mdlMaskEdit.h"
#include "foundation/ui/zavUtilitiesControls.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace Utilities {

namespace {

bool is(const QString &field, const char *name)
{
    return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

QString dataFieldOf(const QWidget *box)
{
    const QString bound = BoundBoxes::column(box);
    return bound.isEmpty() ? box->property("dataField").toString() : bound;
}

// The list of a box's column and the columns its lines go back to.
struct BoxList
{
    int id = 0;
    QStringList fields;
};

BoxList listOf(const QString &field)
{
    if (is(field, "G181") || is(field, "G211"))
        return {frmBackNew::GTDDKD(), {field}};
    if (is(field, "G40") || is(field, "PrecedDocType"))
        return {frmBackNew::GTD40(), {QStringLiteral("G40")}};
    if (is(field, "G318") || is(field, "G313"))
        return {frmBackNew::QenDopPack(), {QStringLiteral("G318"), QStringLiteral("G313")}};
    if (is(field, "G446Add"))
        return {};
    if (field.contains(QLatin1String("G44"), Qt::CaseInsensitive))
        return {frmBackNew::GTD44(), {field}};
    return {frmBackNew::GTDBACK(), {field}};
}

// The multi-line boxes of the document form a box sits on, null for none.
clsFormExtTextBoxes *extTextBoxesOf(QWidget *box)
{
    for (QWidget *parent = box; parent; parent = parent->parentWidget())
        if (auto *data = dynamic_cast<DocumentFormData *>(parent))
            return data->boxClassTextBoxes();
    return nullptr;
}

bool isMultiLine(QWidget *box)
{
    if (qobject_cast<QPlainTextEdit *>(box) || qobject_cast<QTextEdit *>(box))
        return true;
    clsFormExtTextBoxes *boxes = extTextBoxesOf(box);
    return boxes && boxes->IsTextBoxInClass(dataFieldOf(box));
}

// The most the box holds; 0 for no limit.
int maxLength(const QWidget *box)
{
    const auto *line = qobject_cast<const QLineEdit *>(box);
    return line && line->maxLength() < 32767 ? line->maxLength() : 0;
}

bool isDateBox(const QWidget *box)
{
    return zavUtilities::ControlPropertyText(box, QStringLiteral("NAME")).compare(QLatin1String("tDate"),
                                                                                  Qt::CaseInsensitive) == 0;
}

QWidget *boxOnForm(QWidget *form, QWidget *box, const QString &field)
{
    if (box && dataFieldOf(box).compare(field, Qt::CaseInsensitive) == 0)
        return box;
    for (QWidget *control : form->findChildren<QWidget *>())
        if (BoxText::isTextBox(control) && BoxText::isShown(control)
            && dataFieldOf(control).compare(field, Qt::CaseInsensitive) == 0)
            return control;
    return nullptr;
}

QString selectedText(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->selectedText();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        return plain->textCursor().selectedText();
    return QString();
}

void clearSelection(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        if (!line->isReadOnly())
            line->del();
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
        if (!plain->isReadOnly())
            plain->textCursor().removeSelectedText();
    }
}

// The program's text in the box, a change the document saves.
void putText(QWidget *box, const QString &text)
{
    BoxText::setText(box, text);
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setModified(true);
}

} // namespace

bool ViewBackSide(QWidget *form, int goodsNo, const QString &dataField, QStringList &summaryTexts,
                  QStringList &fields, bool &appendixed)
{
    summaryTexts.clear();
    fields.clear();
    appendixed = false;
    if (is(dataField, "G312") || is(dataField, "AddG312")) {
        if (auto supplement = AppendixTableAsText::ForActiveBox(form)) {
            supplement->EditorShow(form ? form->window() : nullptr);
            appendixed = !supplement->TextData().isEmpty();
        }
        return false;
    }
    const BoxList list = listOf(dataField);
    if (list.id == 0)
        return false;
    const frmBackNew::Result result = frmBackNew::EditBoxList(form, list.id, dataField, goodsNo);
    summaryTexts = result.lines;
    appendixed = result.appendixed;
    fields = list.fields;
    ErrorHandle::ShowPendingError(QStringLiteral("ViewBackSide"));
    return list.id == frmBackNew::QenDopPack();
}

void CheckGrafaWithTableSummary(QWidget *box, const QString &text)
{
    if (!box || !BoxText::hasText(box))
        return;
    if (BoxText::text(box).compare(text, Qt::CaseInsensitive) == 0)
        return;
    const QString question = text.isEmpty() ? QStringLiteral("Таблица пуста. Удалить текст из графы?")
                                            : QStringLiteral("Изменить текст графы в соответствии с таблицей на новый текст:")
                                                  + QStringLiteral("\n\n") + text;
    if (MsgBox(question, MessageSeam::YesNo | MessageSeam::Question) != MessageSeam::Yes)
        return;
    putText(box, text);
    if (BoxText::text(box) != text)
        MsgBox(QStringLiteral("Не весь текст поместился в графу."), MessageSeam::Exclamation);
    ErrorHandle::ShowPendingError(QStringLiteral("CheckGrafaWithTableSummary"));
}

bool FillGrafa18_21(QWidget *form)
{
    if (!form)
        return false;
    const QString text = MakeStrings::TransportMeansText(mdlButtons::CurrentNd(), QStringLiteral("18_21")).trimmed();
    GrafaUtilities::SetGrafaText(text, QStringLiteral("GB1"), form);
    return false;
}

bool CheckAppendixReference(bool appendixed, QWidget *box)
{
    if (!box || !BoxText::hasText(box))
        return false;
    const QString text = BoxText::text(box);
    const QString reference = FirstAppendixReference(text);
    bool changed = false;
    if (reference.isEmpty() && appendixed) {
        const QString question = QStringLiteral("Добавить в графу фразу \"") + AppendixPhrase() + QStringLiteral("\"?");
        if (MsgBox(question, MessageSeam::YesNo | MessageSeam::Question) == MessageSeam::Yes) {
            const QString joined = WithAppendixPhrase(text, isMultiLine(box));
            const int most = maxLength(box);
            if (most > 0 && joined.size() > most) {
                MsgBox(QStringLiteral("Не весь текст помещается в графу.\n\nПеренесите на Дополнение часть текста \"")
                           + text + QStringLiteral("\"."),
                       MessageSeam::Exclamation);
            } else {
                putText(box, joined);
                box->setFocus();
                changed = true;
            }
        }
    } else if (!reference.isEmpty() && !appendixed) {
        const QString question = QStringLiteral("Убрать из графы фразу \"") + reference + QStringLiteral("\"?");
        if (MsgBox(question, MessageSeam::YesNo | MessageSeam::Question) == MessageSeam::Yes) {
            putText(box, RemoveAppendixReferences(text));
            changed = true;
        }
    }
    ErrorHandle::ShowPendingError(QStringLiteral("при проверке наличия в графе фразы для ссылки на Дополнение"));
    return changed;
}

void GrafaTableDialog(QWidget *form, QWidget *box, int goodsNo)
{
    if (!form || !box)
        return;
    const QString field = dataFieldOf(box);
    QStringList texts;
    QStringList fields;
    bool appendixed = false;
    if (ViewBackSide(form, goodsNo, field, texts, fields, appendixed)) {
        for (int i = 0; i < fields.size(); ++i)
            CheckGrafaWithTableSummary(boxOnForm(form, box, fields.at(i)), texts.value(i));
    } else {
        // The vehicles counted again and their numbers written into GB1 once, here.
        const QString group = field.mid(1, 2);
        if (group == QLatin1String("18") || group == QLatin1String("21")) {
            mdlEditAuto::AutoFillGrafa(form, QStringLiteral("G") + group + QStringLiteral("3"), false);
            FillGrafa18_21(form);
        }
        for (const QString &each : fields)
            CheckAppendixReference(appendixed, boxOnForm(form, box, each));
    }
    ErrorHandle::ShowPendingError(QStringLiteral("GrafaTableDialog"));
}

void MarkTableGrafas(QWidget *form)
{
    if (!form)
        return;
    for (QWidget *control : form->findChildren<QWidget *>()) {
        const QString field = dataFieldOf(control);
        if (is(field, "G318") || is(field, "G313"))
            control->setProperty(DateUtilities::TagProperty, QStringLiteral("F5"));
    }
}

void ShowSearchForm(DataControl *data, TDBGrid *grid, int fieldsCount)
{
    if (!data)
        return;
    SearchForm::ShowSimpleSearch(data, grid, fieldsCount);
    if (grid)
        grid->Refresh();
}

void EnableFrameControls(QWidget *form, QWidget *frame, bool enabled)
{
    if (!form || !frame)
        return;
    for (QWidget *control : form->findChildren<QWidget *>())
        if (control->parentWidget() == frame)
            control->setEnabled(enabled);
}

void PasteIntoActiveControl()
{
    QWidget *box = QApplication::focusWidget();
    if (!box)
        return;
    if (isDateBox(box)) {
        int key = mdlMaskEdit::KeyInsert;
        int shift = mdlMaskEdit::ShiftKey;
        DateUtilities::DateBoxKeyDown(box, key, shift);
        return;
    }
    clsFormExtTextBoxes *boxes = extTextBoxesOf(box);
    if (boxes && boxes->IsTextBoxInClass(dataFieldOf(box))) {
        boxes->Edit(0);
        return;
    }
    zavUtilities::PasteIntoActiveControl();
}

void EditCommand(int mode)
{
    QWidget *box = QApplication::focusWidget();
    if (!box)
        return;
    switch (mode) {
    case 0:
    case 1: {
        const QString selected = selectedText(box);
        if (selected.isEmpty())
            return;
        QApplication::clipboard()->setText(selected);
        if (mode == 0)
            clearSelection(box);
        return;
    }
    case 2:
        PasteIntoActiveControl();
        return;
    case 3: {
        if (isDateBox(box)) {
            int key = mdlMaskEdit::KeyDelete;
            int shift = 0;
            DateUtilities::DateBoxKeyDown(box, key, shift);
            return;
        }
        clsFormExtTextBoxes *boxes = extTextBoxesOf(box);
        if (boxes && boxes->IsTextBoxInClass(dataFieldOf(box)))
            boxes->Edit(1);
        else
            clearSelection(box);
        return;
    }
    default:
        return;
    }
}

} // namespace Utilities
