/*
 * Fills two parallel lists from a sorted copy of Rs_Filter and writes the chosen sort value into
 * the filter window's active box. The opener sets Rs_Filter, m_Field and m_Sort before ShowModal;
 * without them the lists stay empty. Load fills the field drop-down from the filter window's rows
 * and calls FillLists, and choosing another field there changes m_Field and fills the lists again.
 * Row i of both lists comes from the same record, which is why their current rows are kept equal.
 */
#include "archive/chooser/frmFIlterChoice.h"
#include "foundation/ui/BoundBoxes.h"

#include "archive/chooser/FilterGridForm.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Field.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/ui/DialogSeam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

void reportFailure(const QString &place)
{
    ErrorHandle::ShowErrorMessage(place);
    PendingError::clear();
}

// A cell's text on one line, without blanks at its ends.
QString oneLine(Recordset &rows, int field)
{
    QString text;
    zavUtilitiesDB::GetFieldDisplayText(Field(&rows, field), text);
    // The pair goes first so that it becomes one blank: "A\r\nB" gives "A B", while replacing the
    // two characters separately would give two blanks.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text.trimmed();
}

} // namespace

frmFIlterChoice::frmFIlterChoice(FilterGridForm *filter, QWidget *parent)
    : QDialog(parent ? parent : filter)
    , frmFilter(filter)
{
    setObjectName(QStringLiteral("frmFIlterChoice"));
    setModal(true);
    setWindowTitle(QStringLiteral("Список значений "));
    buildLayout();
}

frmFIlterChoice::~frmFIlterChoice() = default;

void frmFIlterChoice::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<frmFIlterChoice>::install(std::move(answerer));
}

void frmFIlterChoice::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    cboFields = new QComboBox(this);
    cboFields->setObjectName(QStringLiteral("cboFields"));
    layout->addWidget(cboFields);
    auto *lists = new QHBoxLayout;
    lstSort = new QListWidget(this);
    lstSort->setObjectName(QStringLiteral("lstSort"));
    lstField = new QListWidget(this);
    lstField->setObjectName(QStringLiteral("lstField"));
    lists->addWidget(lstSort);
    lists->addWidget(lstField);
    layout->addLayout(lists, 1);
    auto *buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    // The two lists keep one current row.
    connect(lstSort, &QListWidget::currentRowChanged, lstField, [this](int row) {
        // Setting the row makes the other list signal back; by then both rows agree and the
        // exchange ends.
        if (lstField->currentRow() != row)
            lstField->setCurrentRow(row);
    });
    connect(lstField, &QListWidget::currentRowChanged, lstSort, [this](int row) {
        if (lstSort->currentRow() != row)
            lstSort->setCurrentRow(row);
    });
    connect(cboFields, &QComboBox::currentIndexChanged, this, [this](int index) { fieldChosen(index); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(lstSort, &QListWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });
    connect(lstField, &QListWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });
    lstSort->installEventFilter(this);
    lstField->installEventFilter(this);
}

void frmFIlterChoice::Load()
{
    zavUtilitiesDB::FreeDbLocks();
    // Adding the first item and setting the index both emit currentIndexChanged. Without the flag
    // fieldChosen would overwrite m_Field with the first field before the loop below looks for it.
    m_filling = true;
    cboFields->clear();
    if (frmFilter) {
        const QList<FilterGridForm::Row> &rows = frmFilter->rows();
        for (const FilterGridForm::Row &row : rows)
            cboFields->addItem(row.chkField->text(), row.field);
        for (int i = 0; i < rows.size(); ++i)
            if (BoundBoxes::column(rows[i].txtValue) == m_Field)
                cboFields->setCurrentIndex(i);
    }
    m_filling = false;
    FillLists();
}

void frmFIlterChoice::ShowModal()
{
    Load();
    DialogSeam::Answerers<frmFIlterChoice>::run(*this);
}

void frmFIlterChoice::FillLists()
{
    lstSort->clear();
    lstField->clear();
    if (!Rs_Filter || !Rs_Filter->isOpen() || m_Sort.isEmpty() || m_Field.isEmpty())
        return;
    const QString sortBefore = Rs_Filter->sort();
    // The sort is lent to the shared recordset just to open the copy, and is put back before the
    // result is checked, so a failed open leaves it as it was. The brackets allow field names with
    // blanks.
    Rs_Filter->setSort(QLatin1Char('[') + m_Sort + QLatin1Char(']'));
    std::unique_ptr<Recordset> rows = Rs_Filter->openFiltered();
    Rs_Filter->setSort(sortBefore);
    if (!rows) {
        reportFailure(QStringLiteral("Form_Load"));
        return;
    }
    const int sortField = rows->fieldIndex(m_Sort);
    const int valueField = rows->fieldIndex(m_Field);
    // A field that the rows do not have leaves the lists empty without a message.
    if (sortField < 0 || valueField < 0) {
        PendingError::clear();
        return;
    }
    QString previous;
    bool added = false;
    for (bool more = rows->moveFirst(); more && !rows->isEOF(); more = rows->moveNext()) {
        if (DbTypes::isNullOrUnset(rows->value(sortField)))
            continue;
        const QString sortText = oneLine(*rows, sortField);
        const QString valueText = oneLine(*rows, valueField);
        // Equal sort values stand next to each other, so comparing with the last added one is
        // enough. A row skipped for its empty value does not change previous: (A, empty), (A, x),
        // (B, y) gives A/x and B/y. The added flag keeps an empty first sort text from passing for
        // a repeat of the initial previous.
        if ((added && sortText == previous) || valueText.isEmpty())
            continue;
        lstSort->addItem(sortText);
        lstField->addItem(valueText);
        previous = sortText;
        added = true;
    }
    PendingError::clear();
    // The first row becomes current in both lists through the connection, so OK can take a value
    // at once.
    if (lstSort->count() > 0)
        lstSort->setCurrentRow(0);
}

void frmFIlterChoice::fieldChosen(int index)
{
    // The index is -1 when the drop-down list has no current item.
    if (m_filling || index < 0)
        return;
    m_Field = cboFields->itemData(index).toString();
    FillLists();
}

// Takes the text from lstSort even when the row was picked in lstField. With no current row or no
// active box nothing is written, but the dialog still closes as accepted.
void frmFIlterChoice::cmdOK_Click()
{
    QListWidgetItem *item = lstSort->currentItem();
    if (item && frmFilter && frmFilter->ActiveTextField)
        frmFilter->ActiveTextField->setText(item->text());
    accept();
}

bool frmFIlterChoice::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == lstSort || watched == lstField) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return is the main key and Enter the one on the keypad. The event is consumed so that
        // the dialog does not act on the same key press again.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdOK_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmFIlterChoice::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Lets the arrow keys and Enter work on the values as soon as the dialog appears.
    lstSort->setFocus();
}

void frmFIlterChoice::done(int result)
{
    zavUtilitiesDB::FreeDbLocks();
    QDialog::done(result);
}
