/*
 * Searches a recordset by the values typed into one box per field and moves its current record to
 * the match. ShowSimpleSearch sets the recordset, grid and field count first, because Load builds
 * the boxes from them when the dialog is shown. BuildCriteria turns the filled boxes into a
 * condition, and cmdFind_Click runs it from the start or from the current record. Which of the two
 * applies is held in the caption of cmdFind itself, so changing that text changes the search.
 */
#include "archive/chooser/SearchForm.h"

#include "archive/chooser/FindFilterCriteria.h"
#include "foundation/db/DataControl.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/system/Clock.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/StringUtilitiesWrap.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/FormKeyPreview.h"
#include "foundation/ui/Twips.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMaxBoxTwips = 3300;

} // namespace

SearchForm::SearchForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SearchForm"));
    setModal(true);
    setWindowTitle(QStringLiteral("Поиск"));
    FormKeyPreview::install(this);
}

SearchForm::~SearchForm() = default;

void SearchForm::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<SearchForm>::install(std::move(answerer));
}

void SearchForm::setRecordset(Recordset *rs)
{
    m_rs = rs;
    // Without a recordset Load builds no boxes and ShowModal returns before the dialog runs.
    m_ready = rs != nullptr;
}

// Prefers the caption of the first grid column bound to the field, compared without letter case,
// and otherwise uses the field's name. IsGridSet is set in Load, so before that the name is used
// even when a grid was given.
QString SearchForm::FieldLabel(int i) const
{
    if (!m_rs || i < 0 || i >= m_rs->fieldCount())
        return QStringLiteral("Код");
    const QString name = m_rs->fieldInfo(i).name;
    QString text = name;
    if (IsGridSet)
        for (int c = 0; c < GridObject->ColumnCount(); ++c)
            if (GridObject->Columns(c).DataField().compare(name, Qt::CaseInsensitive) == 0) {
                text = GridObject->Columns(c).Caption();
                break;
            }
    if (text.compare(QLatin1String("TEXT1"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Код");
    // A label of 20 characters stays whole; from 21 on it is shortened and ends in " ...".
    if (text.size() > 20) {
        QString rest = text;
        text = StringUtilities::TakeLine(rest, 18, false).trimmed() + QStringLiteral(" ...");
    }
    return text;
}

// Sizes a box by the field's display width, within kMaxBoxTwips. At 200 twips a character, 10
// characters give 2000, while 20 would give 4000 and are cut to 3300. A type without a positive
// width gets the full 3300 as well.
int SearchForm::boxWidth(int field) const
{
    const DbTypes::FieldInfo &info = m_rs->fieldInfo(field);
    const int characters = zavUtilitiesDB::GetTypeDisplayWidth(info.type, info.size);
    const int perCharacter = Twips::fromPixels(QFontMetrics(font()).horizontalAdvance(QStringLiteral("Ж"))) + 50;
    int twips = characters * perCharacter;
    if (twips <= 0 || twips > kMaxBoxTwips)
        twips = kMaxBoxTwips;
    return Twips::toPixels(twips);
}

void SearchForm::buildRows()
{
    auto *layout = new QVBoxLayout(this);
    // The dialog takes its size from the rows and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto *rows = new QGridLayout;
    rows->setVerticalSpacing(Twips::toPixels(330) / 4);
    // A count of 0 or less means all fields, and one above the number of fields is cut: 5 asked of
    // 3 gives 3 rows.
    const int count = FieldsCount > 0 ? std::min<int>(FieldsCount, m_rs->fieldCount()) : m_rs->fieldCount();
    for (int i = 0; i < count; ++i) {
        auto *label = new QLabel(FieldLabel(i), this);
        label->setObjectName(QStringLiteral("lblField_%1").arg(i));
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtField_%1").arg(i));
        box->setFixedWidth(boxWidth(i));
        const DbTypes::FieldInfo &info = m_rs->fieldInfo(i);
        const int width = zavUtilitiesDB::GetTypeDisplayWidth(info.type, info.size);
        // A maximum length of 0 would block typing, so a field without a known width keeps the
        // default limit.
        if (width > 0)
            box->setMaxLength(width);
        rows->addWidget(label, i, 0);
        rows->addWidget(box, i, 1, Qt::AlignLeft);
        // Any edit changes the condition, so the next click has to search from the first record
        // again.
        connect(box, &QLineEdit::textChanged, this, [this] { startOver(); });
        lblField << label;
        txtField << box;
    }
    layout->addLayout(rows);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdFind = new QPushButton(QStringLiteral("Поиск"), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setDefault(true);
    cmdExit = new QPushButton(QStringLiteral("Выход"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    buttons->addWidget(cmdFind);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);
    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { reject(); });
}

void SearchForm::Load()
{
    zavUtilitiesDB::FreeDbLocks();
    IsGridSet = GridObject != nullptr;
    // buildRows reads m_rs without a check of its own, so this return has to come before it. Load
    // is for one call per form, as buildRows appends to lblField and txtField.
    if (!m_ready)
        return;
    buildRows();
    if (!txtField.isEmpty())
        txtField.first()->setFocus();
}

void SearchForm::ShowModal()
{
    Load();
    if (!m_ready)
        return; // nothing to search: the dialog closes at once
    DialogSeam::Answerers<SearchForm>::run(*this);
    zavUtilitiesDB::FreeDbLocks();
}

// Box i belongs to field i of the recordset, the order in which buildRows added them. A date field
// is compared for equality and the other types by "contains"; two filled boxes give two conditions
// joined with AND. A text that is no valid date is skipped, so if it is the only entry the result
// is empty and cmdFind_Click does nothing.
QString SearchForm::BuildCriteria() const
{
    QStringList parts;
    for (int i = 0; i < txtField.size(); ++i) {
        const QString text = txtField.at(i)->text().trimmed();
        if (text.isEmpty())
            continue;
        const DbTypes::FieldInfo &info = m_rs->fieldInfo(i);
        const QString F = FindFilterCriteria::BracketedField(info.name);
        if (info.type == DbTypes::Date) {
            if (!DateUtilities::IsValidDateVariant(text))
                continue;
            QString typed = text;
            parts << F + QStringLiteral(" = ")
                    + zavUtilitiesDB::FormatSqlDate(DateUtilities::ParseDateText(typed, Clock::today()));
        } else {
            parts << FindFilterCriteria::LikeContains(F, text);
        }
    }
    return parts.join(QStringLiteral(" AND "));
}

void SearchForm::startOver()
{
    // cmdFind is created after the boxes are connected, hence the check.
    if (cmdFind)
        cmdFind->setText(QStringLiteral("Поиск"));
}

void SearchForm::cmdFind_Click()
{
    // The caption tells a new search from a continued one, so this text must match the one set in
    // buildRows, startOver and after a miss.
    const bool first = cmdFind->text() == QStringLiteral("Поиск");
    m_criteria = BuildCriteria();
    if (m_criteria.isEmpty())
        return; // every box empty: the record stays where it was
    if (first)
        m_rs->moveFirst();
    const bool ok = first ? m_rs->findFirst(m_criteria) : m_rs->findNext(m_criteria);
    // A failed call and a search without a match are treated alike: the pending error is cleared
    // and the user sees only "not found". The caption goes back to "Поиск", so the next click
    // starts from the top.
    if (!ok || m_rs->noMatch()) {
        PendingError::clear();
        MsgBox(QStringLiteral("Строка не найдена"), MessageSeam::Information);
        cmdFind->setText(QStringLiteral("Поиск"));
        return;
    }
    cmdFind->setText(QStringLiteral("Следующий"));
}

void SearchForm::ShowSimpleSearch(DataControl *Data, TDBGrid *Grid, int Count)
{
    SearchForm form(Grid ? Grid->window() : nullptr);
    // A missing or closed recordset is passed on as null, which makes ShowModal return at once.
    form.setRecordset(Data && Data->recordset && Data->recordset->isOpen() ? Data->recordset.get() : nullptr);
    form.GridObject = Grid;
    form.FieldsCount = qint16(Count);
    form.ShowModal();
    // The search moved the recordset, not the grid, so the grid is brought to the current record
    // afterwards.
    if (Grid) {
        Grid->followRecordset();
        Grid->Refresh();
    }
}
