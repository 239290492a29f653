/*
 * Lists the fillable bound boxes of a form in tab order and returns those the user selects.
 * SelectFormDataFields is the entry: it makes a dialog, fills it with Load, runs it and, after OK,
 * takes the result from SelectedBoxes. List1 and m_boxes are filled in step, so a line's index
 * finds its box. The widgets belong to the form, which must outlive the returned pointers.
 */
#include "archive/chooser/frmSelectFormDataFields.h"

#include "foundation/ui/mdlStatusLine.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/zavUtilitiesLists.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A bound text box the user may fill: shown, enabled and not read-only.
bool isOffered(QWidget *form, QWidget *control)
{
    bool readOnly = false;
    if (auto *line = qobject_cast<QLineEdit *>(control))
        readOnly = line->isReadOnly();
    else if (auto *text = qobject_cast<QPlainTextEdit *>(control))
        readOnly = text->isReadOnly();
    else
        return false;
    // Visibility is asked relative to the form, so a box counts even while the form itself is not
    // shown, but not when it or a parent inside the form is hidden.
    return !readOnly && control->isEnabled() && control->isVisibleTo(form)
           && !BoundBoxes::column(control).isEmpty();
}

// The boxes of the form in their tab order, each with its position in it.
QList<QPair<int, QWidget *>> boxesInTabOrder(QWidget *form)
{
    QList<QPair<int, QWidget *>> boxes;
    int position = 0;
    // The focus chain is a ring through the whole window, so the walk ends on coming back to the
    // form, and widgets outside the form are passed over without a number.
    for (QWidget *w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain()) {
        if (!form->isAncestorOf(w))
            continue;
        if (isOffered(form, w))
            boxes.append({position, w});
        // Widgets that are not offered are counted too, so the numbers can have gaps: with a
        // button at 0 and a read-only box at 2, the lines may show 001 and 003.
        ++position;
    }
    return boxes;
}

} // namespace

frmSelectFormDataFields::frmSelectFormDataFields(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectFormDataFields"));
    setWindowTitle(QStringLiteral("Выбор заполняемых полей"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    // Each click switches one line on or off without a modifier key.
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    List1->setMinimumSize(420, 300);
    layout->addWidget(List1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    // IsOK starts as false, so closing the window by Escape or its frame counts as a cancel.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        IsOK = true;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        IsOK = false;
        reject();
    });
}

void frmSelectFormDataFields::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<frmSelectFormDataFields>::install(std::move(answerer));
}

void frmSelectFormDataFields::Load(QWidget *ActForm, QWidget *ActControl)
{
    List1->clear();
    m_boxes.clear();
    if (!ActForm)
        return;
    for (const auto &[position, box] : boxesInTabOrder(ActForm)) {
        // The position is padded to three digits, so 7 is shown as 007.
        const QString line = QStringLiteral("%1").arg(position, 3, 10, QLatin1Char('0')) + QStringLiteral("     ")
                             + mdlStatusLine::GetControlHint(ActForm, box, true);
        List1->addItem(line);
        m_boxes << box;
        if (box == ActControl) {
            // The box was just appended, so its line is the last one. Being current does not by
            // itself make a line selected in this selection mode, hence the separate call.
            List1->setCurrentRow(int(m_boxes.size() - 1));
            List1->item(int(m_boxes.size() - 1))->setSelected(true);
        }
    }
    zavUtilities::ScaleListboxItemHeight(List1, 1.5, false);
}

QList<QWidget *> frmSelectFormDataFields::SelectedBoxes() const
{
    QList<QWidget *> chosen;
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->isSelected())
            chosen << m_boxes.value(i);
    return chosen;
}

bool frmSelectFormDataFields::SelectFormDataFields(QWidget *ActForm, QWidget *ActControl,
                                                   QList<QWidget *> &SelectedCollection)
{
    // Emptied before the dialog runs, so a cancel leaves no boxes from an earlier call.
    SelectedCollection.clear();
    frmSelectFormDataFields dialog;
    dialog.Load(ActForm, ActControl);
    DialogSeam::Answerers<frmSelectFormDataFields>::run(dialog);
    if (dialog.IsOK)
        SelectedCollection = dialog.SelectedBoxes();
    ErrorHandle::ShowPendingError(QStringLiteral("SelectFormDataFields"));
    return dialog.IsOK;
}
