/*
 * Searches the sections supplied by a host for a typed text and shows one match per press of the
 * search button. Load fetches the database and sections and fills the list; cmdSearch_Click then
 * walks rows within a field, fields within a section and sections in m_tables order. The position
 * lives in m_section, m_field and the open m_matches, so a later press continues where the last
 * one stopped. Changing the text or the selection calls prepareNewSearch, which drops that
 * position. Each match goes to the result box and to the host.
 */
#include "archive/chooser/ExtendedSearchForm.h"

#include "archive/chooser/ExtendedSearchCriteria.h"
#include "archive/chooser/ExtendedSearchHost.h"
#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/GridWaitCursor.h"
#include "foundation/text/StringUtilities.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/FormKeyPreview.h"
#include "foundation/ui/Twips.h"
#include "foundation/ui/zavUtilitiesLists.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Layout measures in twips, which px() turns into pixels.
constexpr int kMargin = 120;
constexpr int kBoxWidth = 5400;
constexpr int kListWidth = 4200;
constexpr int kLabelHeight = 240;
constexpr int kBoxHeight = 315;
constexpr int kResultHeight = 900;
constexpr int kButtonWidth = 1200;
constexpr int kButtonHeight = 375;

int px(int twips)
{
    return Twips::toPixels(twips);
}

// Shows a timestamp at midnight as a bare date: 05.03.2020 00:00 becomes "05.03.2020", while 14:30
// the same day becomes "05.03.2020 14:30:00".
QString valueText(const QVariant &value)
{
    if (DbTypes::isNullOrUnset(value))
        return QString();
    if (value.metaType().id() == QMetaType::QDateTime) {
        const QDateTime when = value.toDateTime();
        return when.time() == QTime(0, 0) ? when.toString(QStringLiteral("dd.MM.yyyy"))
                                          : when.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    }
    return value.toString();
}

QString sectionSql(const clsExtendedSearch &section, const QString &criteria = QString())
{
    QString where = section.Where;
    // The brackets keep an OR inside either part from escaping the AND: "A=1 OR B=2" with "[F]=5"
    // becomes "(A=1 OR B=2) AND ([F]=5)".
    if (!criteria.isEmpty())
        where = where.isEmpty() ? criteria : QLatin1Char('(') + where + QStringLiteral(") AND (") + criteria + QLatin1Char(')');
    QString sql = QStringLiteral("SELECT * FROM ") + section.Name;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!section.OrderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + section.OrderBy;
    return sql;
}

} // namespace

ExtendedSearchForm::ExtendedSearchForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ExtendedSearchForm"));
    setModal(true);
    setWindowTitle(QStringLiteral("Расширенный поиск"));
    buildControls();
    FormKeyPreview::install(this);
}

ExtendedSearchForm::~ExtendedSearchForm()
{
    closeSection();
}

void ExtendedSearchForm::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<ExtendedSearchForm>::install(std::move(answerer));
}

void ExtendedSearchForm::buildControls()
{
    lblSearch = new QLabel(QStringLiteral("Искать текст:"), this);
    lblSearch->setObjectName(QStringLiteral("lblSearch"));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    lblTables = new QLabel(QStringLiteral("В разделах:"), this);
    lblTables->setObjectName(QStringLiteral("lblTables"));
    lstTables = new QListWidget(this);
    lstTables->setObjectName(QStringLiteral("lstTables"));
    lstTables->setSelectionMode(QAbstractItemView::MultiSelection);
    cmdSelectAll = new QPushButton(QStringLiteral("Выделить все"), this);
    cmdSelectAll->setObjectName(QStringLiteral("cmdSelectAll"));
    cmdUnselectAll = new QPushButton(QStringLiteral("Снять все"), this);
    cmdUnselectAll->setObjectName(QStringLiteral("cmdUnselectAll"));
    lblResult = new QLabel(QStringLiteral("Обнаружено:"), this);
    lblResult->setObjectName(QStringLiteral("lblResult"));
    txtResult = new QPlainTextEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setReadOnly(true);
    cmdSearch = new QPushButton(QStringLiteral("Поиск"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setDefault(true);
    cmdClose = new QPushButton(QStringLiteral("Закрыть"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    connect(txtSearch, &QLineEdit::textChanged, this, [this] { prepareNewSearch(); });
    connect(lstTables, &QListWidget::itemSelectionChanged, this, [this] { prepareNewSearch(); });
    connect(cmdSelectAll, &QPushButton::clicked, this, [this] {
        zavUtilities::SetAllListItemsSelected(lstTables, true);
        prepareNewSearch();
    });
    connect(cmdUnselectAll, &QPushButton::clicked, this, [this] {
        zavUtilities::SetAllListItemsSelected(lstTables, false);
        prepareNewSearch();
    });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

QString ExtendedSearchForm::initError() const
{
    if (!m_db || !m_db->isOpen())
        return QStringLiteral("не определена база данных");
    if (m_tables.isEmpty())
        return QStringLiteral("не определен список таблиц");
    return QString();
}

void ExtendedSearchForm::fillSectionList()
{
    lstTables->clear();
    for (int i = 0; i < m_tables.size(); ++i) {
        const clsExtendedSearch &section = m_tables.at(i);
        // A child section gets no row; isSectionSelected makes it follow the row of its parent.
        if (!section.ParentName.isEmpty())
            continue;
        QString text = section.Dsc;
        if (!section.DocName.isEmpty())
            text += QStringLiteral(". ") + section.DocName;
        auto *item = new QListWidgetItem(text, lstTables);
        // Rows skip children, so row and index differ: with a child at index 1, the section at
        // index 2 sits in row 1.
        item->setData(Qt::UserRole, i);
        item->setSelected(true);
    }
}

// Places the controls from top to bottom, each top derived from the one above, so the list must be
// filled first. With one section the list and its buttons are hidden and the result label starts
// at 120 + 240 + 315 + 100 = 775 twips.
void ExtendedSearchForm::layoutControls()
{
    const int boxTop = kMargin + kLabelHeight;
    lblSearch->setGeometry(px(kMargin), px(kMargin), px(kBoxWidth), px(kLabelHeight));
    txtSearch->setGeometry(px(kMargin), px(boxTop), px(kBoxWidth), px(kBoxHeight));
    const int tablesTop = boxTop + kBoxHeight + 100;
    int resultLabelTop = tablesTop;
    const bool oneItem = lstTables->count() == 1;
    lblTables->setVisible(!oneItem);
    lstTables->setVisible(!oneItem);
    cmdSelectAll->setVisible(!oneItem);
    cmdUnselectAll->setVisible(!oneItem);
    lblTables->setGeometry(px(kMargin), px(tablesTop), px(kListWidth), px(kLabelHeight));
    if (!oneItem) {
        const int listTop = tablesTop + kLabelHeight;
        // An empty list has a size hint of -1, so both factors are held at 1 or more.
        const int rowPixels = std::max(lstTables->sizeHintForRow(0), 1);
        const int listPixels = rowPixels * std::max(lstTables->count(), 1) + 2 * lstTables->frameWidth() + 2;
        lstTables->setGeometry(px(kMargin), px(listTop), px(kListWidth), listPixels);
        const int buttonsLeft = kMargin + kListWidth + 120;
        const int buttonsWidth = kBoxWidth - kListWidth - 120;
        cmdSelectAll->setGeometry(px(buttonsLeft), px(listTop), px(buttonsWidth), px(kButtonHeight));
        cmdUnselectAll->setGeometry(px(buttonsLeft), px(listTop + kButtonHeight + 60), px(buttonsWidth),
                                    px(kButtonHeight));
        // QRect::bottom() is top + height - 1, hence the + 1 before going back to twips.
        resultLabelTop = Twips::fromPixels(lstTables->geometry().bottom() + 1) + 100;
        if (lstTables->count() > 0)
            lstTables->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    }
    lblResult->setGeometry(px(kMargin), px(resultLabelTop), px(kBoxWidth), px(kLabelHeight));
    const int resultTop = resultLabelTop + kLabelHeight + 100;
    txtResult->setGeometry(px(kMargin), px(resultTop), px(kBoxWidth), px(kResultHeight));
    const int buttonsTop = resultTop + kResultHeight + 200;
    const int right = kMargin + kBoxWidth;
    cmdClose->setGeometry(px(right - kButtonWidth), px(buttonsTop), px(kButtonWidth), px(kButtonHeight));
    cmdSearch->setGeometry(px(right - 2 * kButtonWidth - 120), px(buttonsTop), px(kButtonWidth), px(kButtonHeight));
    setFixedSize(px(right + kMargin), px(buttonsTop + kButtonHeight + 100));
}

bool ExtendedSearchForm::Load()
{
    // Cleared first, so that without a host initError finds no database instead of values from an
    // earlier load.
    m_db = nullptr;
    m_tables.clear();
    if (ParentForm)
        ParentForm->InitExtendedSearch(m_db, m_tables);
    const QString error = initError();
    m_initError = !error.isEmpty();
    if (!m_initError)
        fillSectionList();
    layoutControls();
    // prepareNewSearch returns at once while the flag is set; clearing it forces the full reset.
    m_newSearch = false;
    prepareNewSearch();
    if (m_initError) {
        MsgBox(QStringLiteral("Ошибка при инициализации поиска: ") + error, MessageSeam::Critical);
        return false;
    }
    return true;
}

void ExtendedSearchForm::ShowModal()
{
    if (!Load())
        return; // the dialog closes as soon as it would be shown
    DialogSeam::Answerers<ExtendedSearchForm>::run(*this);
    // The window can be closed without cmdClose_Click, so the recordsets are released here too.
    closeSection();
}

void ExtendedSearchForm::ShowExtendedSearch(ExtendedSearchHost *parent, QWidget *parentWidget)
{
    ExtendedSearchForm form(parentWidget);
    form.ParentForm = parent;
    form.ShowModal();
}

void ExtendedSearchForm::cmdClose_Click()
{
    closeSection();
    reject();
}

QString ExtendedSearchForm::searchText() const
{
    return txtSearch->text().trimmed();
}

void ExtendedSearchForm::closeSection()
{
    m_matches.reset();
    m_rs.reset();
    m_fieldMayMatch.clear();
}

// Puts the search back to its start, on a changed text or selection, after a failed open or at the
// end. The flag makes repeats free, as while the user types; it stays set until a match is shown
// or a caller clears it, which a caller does to force the reset.
void ExtendedSearchForm::prepareNewSearch()
{
    if (m_newSearch)
        return;
    closeSection();
    m_section = -1;
    m_field = -1;
    m_criteria.clear();
    m_newSearch = true;
    cmdSearch->setText(QStringLiteral("Поиск"));
}

// A listed section is found by its index, a child by its parent's name regardless of case. Only
// top-level sections have rows, so a child whose parent is itself a child, or is not there, counts
// as not selected.
bool ExtendedSearchForm::isSectionSelected(int section) const
{
    const clsExtendedSearch &s = m_tables.at(section);
    for (int row = 0; row < lstTables->count(); ++row) {
        const QListWidgetItem *item = lstTables->item(row);
        const int own = item->data(Qt::UserRole).toInt();
        const bool mine = s.ParentName.isEmpty()
            ? own == section
            : m_tables.at(own).Name.compare(s.ParentName, Qt::CaseInsensitive) == 0;
        if (mine)
            return item->isSelected();
    }
    return false;
}

// Opens m_section, or the first selected row when it is still -1, and stands on field 0. False
// means nothing is selected or the table failed to open, the latter already reported.
bool ExtendedSearchForm::openSection()
{
    closeSection();
    if (m_section < 0) {
        for (int row = 0; row < lstTables->count() && m_section < 0; ++row)
            if (lstTables->item(row)->isSelected())
                m_section = lstTables->item(row)->data(Qt::UserRole).toInt();
        if (m_section < 0)
            return false;
    }
    const clsExtendedSearch &section = m_tables.at(m_section);
    // m_rs serves for the field list only; matching rows are read through m_matches.
    m_rs = Recordset::open(*m_db, sectionSql(section), Recordset::Snapshot);
    if (!m_rs) {
        PendingError::clear();
        m_tableError = true;
        MsgBox(QStringLiteral("Ошибка при открытии таблицы ") + section.Name, MessageSeam::Exclamation);
        return false;
    }
    m_tableError = false;
    m_field = 0;
    // Has to run before takeCriteria, which consults m_fieldMayMatch.
    findFieldsWithMatches();
    takeCriteria();
    return true;
}

// Which fields of the section hold the text anywhere, learnt in one pass over
// its rows, so that the fields that cannot match are passed over without
// reading the table once for each of them.
void ExtendedSearchForm::findFieldsWithMatches()
{
    m_fieldMayMatch.clear();
    const clsExtendedSearch &section = m_tables.at(m_section);
    QStringList tests;
    QList<int> fields;
    for (int i = 0; i < m_rs->fieldCount(); ++i) {
        const QString test = ExtendedSearchCriteria::FieldTest(section, m_rs->fieldInfo(i), searchText());
        if (test.isEmpty())
            continue;
        // True is -1 for Like and 1 for "=", never both in one field: a sum
        // of 0 means no row matches.
        tests << QStringLiteral("Sum(") + test + QLatin1Char(')');
        fields << i;
    }
    QVector<char> mayMatch(m_rs->fieldCount(), 0);
    if (!fields.isEmpty()) {
        QString sql = QStringLiteral("SELECT ") + tests.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + section.Name;
        if (!section.Where.isEmpty())
            sql += QStringLiteral(" WHERE ") + section.Where;
        const auto rs = Recordset::open(*m_db, sql, Recordset::Snapshot);
        if (!rs || !rs->hasCurrent()) {
            PendingError::clear();
            return; // unknown: every field is searched
        }
        // Result columns count the tested fields only: if fields 0 and 3 had tests, column 1
        // answers for field 3. Three text matches sum to -3, which is nonzero; a section without
        // rows gives Null, read as 0.
        for (int t = 0; t < fields.size(); ++t)
            mayMatch[fields.at(t)] = rs->value(t).toInt() != 0;
    }
    m_fieldMayMatch = mayMatch;
}

// Drops the old matches and sets the criterion for m_field. It stays empty for a field ruled out
// by the pass, which findMatch answers with no query; an empty m_fieldMayMatch rules nothing out.
void ExtendedSearchForm::takeCriteria()
{
    m_matches.reset();
    m_criteria.clear();
    if (!m_rs || m_field < 0 || m_field >= m_rs->fieldCount())
        return;
    if (!m_fieldMayMatch.isEmpty() && !m_fieldMayMatch.at(m_field))
        return;
    m_criteria = ExtendedSearchCriteria::FieldCriteria(m_tables.at(m_section), m_rs->fieldInfo(m_field), searchText());
}

// Steps to the next field of the open section, or past the last one into the next section. False
// ends the search.
bool ExtendedSearchForm::nextField()
{
    if (m_rs && m_field + 1 < m_rs->fieldCount()) {
        ++m_field;
        takeCriteria();
        return true;
    }
    return nextSection();
}

bool ExtendedSearchForm::nextSection()
{
    closeSection();
    // Goes by m_tables and not by the list, so child sections are met as well.
    for (int next = m_section + 1; next < m_tables.size(); ++next) {
        if (!isSectionSelected(next))
            continue;
        m_section = next;
        // One section that fails to open ends the whole search; openSection has shown the message.
        if (!openSection()) {
            prepareNewSearch();
            return false;
        }
        return true;
    }
    // Removes the last match shown, which would otherwise stand beside the message.
    txtResult->clear();
    MsgBox(QStringLiteral("Строка не найдена"), MessageSeam::Information);
    prepareNewSearch();
    return false;
}

// FindFirst / FindNext of the current field's criterion over the section's
// rows in their order: the rows that meet it are read as they are asked for.
bool ExtendedSearchForm::findMatch(bool first)
{
    if (m_criteria.isEmpty())
        return false;
    // After a first call the open m_matches holds the place, so a repeated press only moves one
    // row on.
    if (first || !m_matches) {
        m_matches = Recordset::open(*m_db, sectionSql(m_tables.at(m_section), m_criteria), Recordset::Snapshot);
        if (!m_matches) {
            // A failed query counts as no match, and the search moves on to the next field.
            PendingError::clear();
            return false;
        }
        return m_matches->hasCurrent();
    }
    m_matches->moveNext();
    PendingError::clear();
    return m_matches->hasCurrent();
}

void ExtendedSearchForm::showMatch()
{
    const clsExtendedSearch &section = m_tables.at(m_section);
    const QString fieldName = m_rs->fieldInfo(m_field).name;
    QVariantList returned;
    for (int i = 1; i <= section.RetFieldsCount(); ++i) {
        // RetFieldNames counts from 1. An unknown name adds a null, so the host still gets one
        // value per name at its own position.
        const int index = m_matches->fieldIndex(section.RetFieldNames(i));
        returned << (index >= 0 ? m_matches->value(index) : DbTypes::null());
    }
    // m_field is an index into m_rs; it fits m_matches because both select * from the same
    // section.
    const QString value = valueText(m_matches->value(m_field));
    QString text = section.DocName;
    if (!returned.isEmpty())
        text += QStringLiteral(" № ") + valueText(returned.first()) + QStringLiteral(". ");
    text += section.Dsc + QStringLiteral("\r\n");
    // The archive's columns carry no captions of their own: the field is named.
    text += QStringLiteral("Поле: ") + fieldName + QStringLiteral("\r\n");
    text += QStringLiteral("Значение: '") + StringUtilities::LineBreaksToBlanks(value, false) + QLatin1Char('\'');
    txtResult->setPlainText(text);
    if (ParentForm)
        ParentForm->OnExtendedSearchMatchFound(section.Name, fieldName, value, returned);
}

void ExtendedSearchForm::cmdSearch_Click()
{
    if (searchText().isEmpty()) {
        MsgBox(QStringLiteral("Не задана строка поиска"), MessageSeam::Exclamation);
        return;
    }
    if (lstTables->selectedItems().isEmpty()) {
        MsgBox(QStringLiteral("Не выбран раздел поиска"), MessageSeam::Exclamation);
        return;
    }
    GridWaitCursor wait;
    // On a new search the first row is wanted; after a match, the row that follows it.
    bool first = m_newSearch;
    if (m_newSearch) {
        m_section = -1;
        if (!openSection()) {
            // openSection failed with the flag still set, and prepareNewSearch would return
            // without resetting m_section.
            m_newSearch = false;
            prepareNewSearch();
            return;
        }
    }
    // Runs until a match is shown or nextField gives up. If only the third of three fields holds
    // the text, fields 0 and 1 are passed over without a query of their own and field 2 opens
    // m_matches.
    for (;;) {
        if (findMatch(first)) {
            m_newSearch = false;
            cmdSearch->setText(QStringLiteral("Следующий"));
            showMatch();
            return;
        }
        if (!nextField())
            return;
        first = true;
    }
}
