/*
 * Shows the finance book in two tables, either for editing or for picking one row. The constructor
 * builds the widgets for the mode, and Load must follow it to read the book and fill the tables.
 * In Edit mode the tables are the working copy: saveBook checks them, builds a new book from their
 * cells and writes it. In the choosing modes the tables are read-only, and choose takes the record
 * from the loaded book by row number. OK tells the caller whether a save or a choice was made.
 */
#include "platform/finance/FinanceWindow.h"

#include "foundation/errors/MessageSeam.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString DateFormat = QStringLiteral("dd.MM.yyyy");

QTableWidget *table(const QStringList &headers, bool editable)
{
    auto *t = new QTableWidget(0, int(headers.size()));
    t->setHorizontalHeaderLabels(headers);
    t->horizontalHeader()->setStretchLastSection(true);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    if (!editable)
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return t;
}

// The table takes ownership of the new items.
void appendRow(QTableWidget *t, const QStringList &cells)
{
    const int row = t->rowCount();
    t->insertRow(row);
    for (int c = 0; c < cells.size(); ++c)
        t->setItem(row, c, new QTableWidgetItem(cells.at(c)));
}

// A cell may have no item at all; it then reads as empty, just like one holding only spaces.
QString cell(const QTableWidget *t, int row, int column)
{
    const QTableWidgetItem *item = t->item(row, column);
    return item ? item->text().trimmed() : QString();
}

} // namespace

FinanceWindow::FinanceWindow(Mode mode, const QString &folder, QWidget *parent)
    : QDialog(parent), m_mode(mode), m_folder(folder)
{
    setObjectName(QStringLiteral("FinanceWindow"));
    const bool edit = mode == Edit;
    setWindowTitle(edit ? QStringLiteral("Zav-Финансы")
                        : mode == ChooseContract ? QStringLiteral("Zav-Финансы: выбор договора")
                                                 : QStringLiteral("Zav-Финансы: выбор счета"));
    // The column order here is the one fill writes and saveBook reads by number, so a column moved
    // here must be moved there too.
    m_contracts = table({QStringLiteral("Номер договора"), QStringLiteral("Дата"), QStringLiteral("Фирма")}, edit);
    m_accounts = table({QStringLiteral("Номер счета"), QStringLiteral("Банк"), QStringLiteral("Валюта")}, edit);
    // The widgets are made without a parent; addTab and the dialog's layout take them over, and
    // the dialog deletes them with itself.
    m_tabs = new QTabWidget;
    m_tabs->addTab(m_contracts, QStringLiteral("Договоры"));
    m_tabs->addTab(m_accounts, QStringLiteral("Счета"));
    // The other tab is disabled so that currentTable stays on the list being chosen from, which
    // preselect and choose rely on.
    if (!edit) {
        m_tabs->setCurrentIndex(mode == ChooseContract ? 0 : 1);
        m_tabs->setTabEnabled(mode == ChooseContract ? 1 : 0, false);
    }
    auto *buttons = new QHBoxLayout;
    // Returns the button so that the caller can make it the default one. The captures by reference
    // are used only while the constructor runs; the action itself is stored in the connection.
    auto button = [&](const QString &caption, auto action) {
        auto *b = new QPushButton(caption);
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
        return b;
    };
    if (edit) {
        button(QStringLiteral("Добавить"), [this] { addRow(); });
        button(QStringLiteral("Удалить"), [this] { removeRow(); });
        buttons->addStretch();
        // The dialog closes only after a successful save; otherwise it stays open on the entered
        // rows.
        button(QStringLiteral("Сохранить"), [this] {
            if (saveBook())
                accept();
        })->setDefault(true);
        button(QStringLiteral("Отмена"), [this] { reject(); });
    } else {
        buttons->addStretch();
        button(QStringLiteral("Выбрать"), [this] { choose(); })->setDefault(true);
        button(QStringLiteral("Отмена"), [this] { reject(); });
        connect(m_contracts, &QTableWidget::cellDoubleClicked, this, [this] { choose(); });
        connect(m_accounts, &QTableWidget::cellDoubleClicked, this, [this] { choose(); });
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
    resize(640, 400);
}

bool FinanceWindow::Load()
{
    // Only choosing needs an existing file: in Edit mode a missing one reads as an empty book,
    // which is how the first entries get made.
    if (m_mode != Edit && !FinanceData::exists(m_folder)) {
        MsgBox(QStringLiteral("В папке программы Zav-Финансы «%1» нет ее данных (FINANCE.db). Откройте программу командой "
                              "«Zav-Финансы» и введите договоры и счета.")
                   .arg(QDir::toNativeSeparators(m_folder)),
               MessageSeam::Exclamation);
        return false;
    }
    if (!FinanceData::read(m_folder, m_book)) {
        MsgBox(QStringLiteral("Не удалось прочитать данные программы Zav-Финансы: ")
                   + QDir::toNativeSeparators(FinanceData::fileIn(m_folder)),
               MessageSeam::Critical);
        return false;
    }
    fill();
    return true;
}

// Appends in book order without clearing, so table row n is entry n of the book, which choose
// depends on. Load is therefore to be called once for a window.
void FinanceWindow::fill()
{
    for (const FinanceData::Contract &c : m_book.contracts)
        appendRow(m_contracts, {c.number, c.date.isValid() ? c.date.toString(DateFormat) : QString(), c.firm});
    for (const FinanceData::Account &a : m_book.accounts)
        appendRow(m_accounts, {a.number, a.bank, a.currency});
    // Makes the first row current, so a choice can be confirmed at once even when preselect finds
    // nothing.
    for (QTableWidget *t : {m_contracts, m_accounts})
        if (t->rowCount() > 0)
            t->selectRow(0);
}

// Works on filled tables, so it comes after Load. Without a match the first row stays current;
// when several rows carry the number, the last of them ends up current.
void FinanceWindow::preselect(const QString &number)
{
    QTableWidget *t = currentTable();
    for (int row = 0; row < t->rowCount(); ++row)
        if (!number.isEmpty() && cell(t, row, 0).compare(number.trimmed(), Qt::CaseInsensitive) == 0)
            t->selectRow(row);
}

QTableWidget *FinanceWindow::currentTable() const
{
    return m_tabs->currentIndex() == 0 ? m_contracts : m_accounts;
}

void FinanceWindow::addRow()
{
    QTableWidget *t = currentTable();
    // Gives every column an empty item, because editItem below needs an item in the first cell to
    // open the editor on.
    appendRow(t, QStringList(t->columnCount(), QString()));
    t->setCurrentCell(t->rowCount() - 1, 0);
    t->editItem(t->item(t->rowCount() - 1, 0));
}

void FinanceWindow::removeRow()
{
    QTableWidget *t = currentTable();
    // The current row is -1 when no cell is current, for example in an empty table.
    if (t->currentRow() >= 0)
        t->removeRow(t->currentRow());
}

// Checks both tables to the end before writing, so a bad row leaves the file as it was. It stops
// at the first bad row, brings its tab and cell forward and names it counting from one: row index
// 2 is reported as row 3.
bool FinanceWindow::saveBook()
{
    FinanceData::Book book;
    for (int row = 0; row < m_contracts->rowCount(); ++row) {
        const QString number = cell(m_contracts, row, 0);
        const QString dateText = cell(m_contracts, row, 1);
        if (number.isEmpty() && dateText.isEmpty() && cell(m_contracts, row, 2).isEmpty())
            continue; // an empty row is left out
        // An empty text also gives an invalid date, so the test below refuses a date only when
        // something was typed: 31.02.2024 is refused, an empty cell is accepted.
        const QDate date = QDate::fromString(dateText, DateFormat);
        if (number.isEmpty() || (!dateText.isEmpty() && !date.isValid())) {
            m_tabs->setCurrentIndex(0);
            // Puts the cursor on the cell to correct: the number when it is missing, otherwise the
            // date.
            m_contracts->setCurrentCell(row, number.isEmpty() ? 0 : 1);
            MsgBox(number.isEmpty() ? QStringLiteral("Договор в строке %1 без номера.").arg(row + 1)
                                    : QStringLiteral("Дата договора в строке %1 не распознана: «%2». Введите дату как ДД.ММ.ГГГГ.")
                                          .arg(row + 1)
                                          .arg(dateText),
                   MessageSeam::Exclamation);
            return false;
        }
        book.contracts << FinanceData::Contract {number, date, cell(m_contracts, row, 2)};
    }
    for (int row = 0; row < m_accounts->rowCount(); ++row) {
        const QString number = cell(m_accounts, row, 0);
        // A row without a number is skipped when bank and currency are empty too; with either
        // filled in, it is an error, so typed data is not dropped silently.
        if (number.isEmpty()) {
            if (cell(m_accounts, row, 1).isEmpty() && cell(m_accounts, row, 2).isEmpty())
                continue;
            m_tabs->setCurrentIndex(1);
            m_accounts->setCurrentCell(row, 0);
            MsgBox(QStringLiteral("Счет в строке %1 без номера.").arg(row + 1), MessageSeam::Exclamation);
            return false;
        }
        book.accounts << FinanceData::Account {number, cell(m_accounts, row, 1), cell(m_accounts, row, 2)};
    }
    // write replaces everything in the file, so the book must hold the rows of both tables, not
    // only those of the visible tab.
    if (!FinanceData::write(m_folder, book)) {
        MsgBox(QStringLiteral("Не удалось записать данные программы Zav-Финансы: ")
                   + QDir::toNativeSeparators(FinanceData::fileIn(m_folder)),
               MessageSeam::Critical);
        return false;
    }
    // Taken over only after the write, so a failed save leaves both the loaded book and OK
    // unchanged.
    m_book = book;
    OK = true;
    return true;
}

void FinanceWindow::choose()
{
    QTableWidget *t = currentTable();
    const int row = t->currentRow();
    // With an empty list there is no current row; nothing happens and the dialog stays open.
    if (row < 0 || row >= t->rowCount())
        return;
    // The record comes from the book, not from the cells, so the date arrives as a QDate. This
    // holds while the table keeps the book's order: sorting or removing rows here would pick a
    // wrong entry.
    if (m_mode == ChooseContract)
        chosenContract = m_book.contracts.value(row);
    else
        chosenAccount = m_book.accounts.value(row);
    OK = true;
    accept();
}
