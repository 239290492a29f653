/*
 * Searches letters through four kinds of attached document and steps through the finds one click
 * at a time. newSearch opens one recordset per kind, nextFind advances the first one that still
 * has rows, and showFirstActive displays its current row and moves the chooser's list to that
 * letter. The caption of cmdFind holds the state: "Поиск" starts a new search, "Поиск далее"
 * continues the running one. The kinds, the searches and the label arrays share one index order,
 * which must stay the same in all three.
 */
#include "archive/chooser/FindLetterForm.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "foundation/db/Database.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/text/zavUtilitiesObjects.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// One of the four searches: the document of the letter, how it is joined, its vehicle column.
struct SearchKind
{
    // A null vehicleTable means that the vehicle column stands in the document's own table, so no
    // further join is needed.
    const char *letterColumn, *table, *vehicleTable, *vehicleColumn;
    bool byVehicleTableAlways; // the CMR's vehicle stands in its own row
};

// The order decides which finds are shown first, and it must match the label list in
// showFirstActive.
const SearchKind kKinds[4] = {
    {"SMGS_ID", "SMGS", "SMGS_VAGONS", "VAGON", false},
    {"CMR_ID", "CMR", nullptr, "G25", true},
    {"INTRWB_ID", "INTERNAL_RWB", "INTERNAL_RWB_VAGONS", "NUM", false},
    {"EXPINST_ID", "EXP_INSTR_HEADER", "EXP_INSTR_APPENDIX", "VAGON_N", false},
};

// The query of one kind, with a single parameter for the pattern. For SMGS by vehicle it joins
// SMGS_VAGONS and tests SMGS_VAGONS.VAGON Like ?; by document number it leaves that table out and
// tests SMGS.DOC_N.
QString searchSql(const SearchKind &k, bool byVehicle)
{
    const QString table = QString::fromLatin1(k.table);
    const QString vehicleTable = k.vehicleTable ? QString::fromLatin1(k.vehicleTable) : table;
    const QString vehicle = vehicleTable + QLatin1Char('.') + QString::fromLatin1(k.vehicleColumn);
    QString from = s("(POST_LETTER INNER JOIN InvoicePrim ON POST_LETTER.ND = InvoicePrim.ND) INNER JOIN ") + table
        + s(" ON POST_LETTER.") + QString::fromLatin1(k.letterColumn) + s(" = ") + table + s(".DOC_ID");
    QString columns = s("POST_LETTER.ID, ") + table + s(".DOC_ID, ") + table + s(".DOC_N");
    // Jet wants each earlier join in parentheses before another is added, so the whole clause
    // built so far is wrapped.
    if (k.vehicleTable && byVehicle) {
        from = QLatin1Char('(') + from + s(") INNER JOIN ") + vehicleTable + s(" ON ") + table + s(".DOC_ID = ")
            + vehicleTable + s(".DOC_ID");
    }
    // VEHICLE is selected only under this condition, and showFirstActive must test the same one
    // before it reads the column.
    if (byVehicle || k.byVehicleTableAlways)
        columns += s(", ") + vehicle + s(" AS VEHICLE");
    QString where = (byVehicle ? vehicle : table + s(".DOC_N")) + s(" Like ?");
    if (!k.byVehicleTableAlways)
        where += s(" AND POST_LETTER.ND IS NOT NULL");
    // DISTINCT folds rows that the joins repeat. Jet then requires the sort column in the select
    // list, which is why POST_LETTER.ID is among the columns.
    return s("SELECT DISTINCT ") + columns + s(" FROM ") + from + s(" WHERE ") + where + s(" ORDER BY POST_LETTER.ID DESC");
}

} // namespace

struct FindLetterForm::Search
{
    std::unique_ptr<Recordset> rows;
    // True while rows stands on a find that has not been walked past.
    bool active = false;
    bool byVehicle = false;
};

FindLetterForm::FindLetterForm(ChoiceDocForm &chooser) : QDialog(&chooser), m_chooser(chooser)
{
    setWindowTitle(s("Поиск писем"));
    buildLayout();
    // Not owned: the recordset belongs to the chooser's data control, which must keep it while the
    // dialog searches.
    rsSource = chooser.data().recordset.get();
}

FindLetterForm::~FindLetterForm() = default;

void FindLetterForm::buildLayout()
{
    auto *main = new QVBoxLayout(this);
    auto *choice = new QGridLayout;
    optChoice[0] = new QRadioButton(s("Номера транспортных средств"), this);
    optChoice[1] = new QRadioButton(s("Номера документов"), this);
    txtTrNum = new QLineEdit(this);
    txtNNum = new QLineEdit(this);
    optChoice[0]->setObjectName(s("optChoice_0"));
    optChoice[1]->setObjectName(s("optChoice_1"));
    txtTrNum->setObjectName(s("txtTrNum"));
    txtNNum->setObjectName(s("txtNNum"));
    choice->addWidget(optChoice[0], 0, 0);
    choice->addWidget(txtTrNum, 0, 1);
    choice->addWidget(optChoice[1], 1, 0);
    choice->addWidget(txtNNum, 1, 1);
    main->addLayout(choice);
    // Builds one result group and fills its two labels: index 0 takes grid columns 0 and 1, index
    // 1 takes columns 2 and 3.
    const auto group = [this, main](QGroupBox *&box, const char *name, const char *caption, std::array<QLabel *, 2> &labels,
                                    const char *labelName) {
        box = new QGroupBox(s(caption), this);
        box->setObjectName(QString::fromLatin1(name));
        auto *grid = new QGridLayout(box);
        for (int i = 0; i < 2; ++i) {
            grid->addWidget(new QLabel(i == 0 ? s("№ док.") : s("№ ТС"), box), 0, i * 2);
            labels[size_t(i)] = new QLabel(box);
            labels[size_t(i)]->setObjectName(QString::fromLatin1(labelName) + QStringLiteral("_%1").arg(i));
            labels[size_t(i)]->setMinimumWidth(120);
            grid->addWidget(labels[size_t(i)], 0, i * 2 + 1);
        }
        main->addWidget(box);
    };
    group(fTrPrim, "fTrPrim", "Международная ЖД Накладная", txtSMGS, "txtSMGS");
    group(Frame1, "Frame1", "CMR", txtCMR, "txtCMR");
    group(Frame2, "Frame2", "Внутренняя ЖД Накладная", txtIntRWB, "txtIntRWB");
    group(Frame3, "Frame3", "Отгрузочная инструкция", txtExpInstr, "txtExpInstr");
    auto *buttons = new QHBoxLayout;
    cmdFind = new QPushButton(s("Поиск"), this);
    cmdExit = new QPushButton(s("Закрыть"), this);
    cmdFind->setObjectName(s("cmdFind"));
    cmdExit->setObjectName(s("cmdExit"));
    buttons->addStretch();
    buttons->addWidget(cmdFind);
    buttons->addWidget(cmdExit);
    main->addLayout(buttons);
    // One handler serves both buttons, because radio buttons of the same parent exclude each
    // other: switching the second on switches the first off.
    connect(optChoice[0], &QRadioButton::toggled, this, [this](bool on) {
        txtTrNum->setEnabled(on);
        txtNNum->setEnabled(!on);
    });
    optChoice[0]->setChecked(true);
    txtNNum->setEnabled(false);
    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        closeSearches();
        rsSource = nullptr;
        accept();
    });
}

void FindLetterForm::cmdFind_Click()
{
    zavUtilities::BusyCursorGuard busy;
    if (cmdFind->text() == s("Поиск")) {
        // Only the box of the chosen option counts; when it is empty the click does nothing.
        const QString typed = (optChoice[0]->isChecked() ? txtTrNum : txtNNum)->text();
        if (typed.isEmpty())
            return;
        newSearch();
    } else {
        nextFind();
    }
    // Runs after either branch, since both only move the searches and leave the labels and the
    // caption's return to "Поиск" to it.
    showFirstActive();
    if (PendingError::isSet()) {
        ErrorHandle::ShowErrorMessage(s("cmd_Find_Click"));
        PendingError::clear();
    }
}

void FindLetterForm::newSearch()
{
    // The list copies the arrays, but they hold pointers, so the labels on the form are the ones
    // cleared.
    for (const auto &labels : {txtSMGS, txtCMR, txtIntRWB, txtExpInstr})
        for (QLabel *label : labels)
            label->clear();
    closeSearches();
    Database *transp = QENDeclarations::GetTranspDatabase();
    if (!transp)
        return;
    const bool byVehicle = optChoice[0]->isChecked();
    // The asterisks make it a search for a part of the number: 123 is bound as *123*. As a
    // parameter it stays out of the SQL text.
    const QString pattern = QLatin1Char('*') + (byVehicle ? txtTrNum : txtNNum)->text() + QLatin1Char('*');
    bool any = false;
    for (size_t i = 0; i < m_searches.size(); ++i) {
        auto search = std::make_unique<Search>();
        search->byVehicle = byVehicle;
        search->rows = Recordset::open(*transp, searchSql(kKinds[i], byVehicle), Recordset::Snapshot, {pattern});
        // A query that could not be opened counts as one without finds, and the other kinds are
        // still searched.
        search->active = search->rows && search->rows->hasCurrent();
        any = any || search->active;
        m_searches[i] = std::move(search);
    }
    if (any) {
        cmdFind->setText(s("Поиск далее"));
    } else {
        MsgBox(s("Письмо не найдено."), MessageSeam::Information);
    }
}

// Moves a single search by one row. With two SMGS finds and one CMR find, the first click shows
// SMGS 1, the second SMGS 2, the third runs off the end of SMGS so that CMR 1 appears, and the
// fourth ends the walk.
void FindLetterForm::nextFind()
{
    for (const auto &search : m_searches) {
        if (!search || !search->active)
            continue;
        search->rows->moveNext();
        search->active = !search->rows->isEOF();
        return;
    }
}

void FindLetterForm::showFirstActive()
{
    const std::array<std::array<QLabel *, 2> *, 4> labels {&txtSMGS, &txtCMR, &txtIntRWB, &txtExpInstr};
    bool shown = false;
    for (size_t i = 0; i < m_searches.size(); ++i) {
        Search *search = m_searches[i].get();
        // Only the first active search is shown; the labels of the other groups are emptied, so
        // one find is visible at a time.
        const bool here = !shown && search && search->active;
        for (QLabel *label : *labels[i])
            label->clear();
        if (!here)
            continue;
        shown = true;
        Recordset &rows = *search->rows;
        labels[i]->at(0)->setText(rows.value(s("DOC_N")).toString());
        if (search->byVehicle || kKinds[i].byVehicleTableAlways)
            labels[i]->at(1)->setText(rows.value(s("VEHICLE")).toString());
        // The find's letter ID is looked up as DOC_ID in the chooser's list. The grid follows only
        // on a match.
        if (rsSource && rsSource->findFirst(s("DOC_ID = ") + QString::number(rows.value(s("ID")).toLongLong()))
            && !rsSource->noMatch() && m_chooser.grid())
            m_chooser.grid()->followRecordset();
        // An error left by the lookup is dropped here, so that cmdFind_Click does not report it.
        PendingError::clear();
    }
    // The caption separates a finished walk from a search that found nothing, for which newSearch
    // has already shown its own message.
    if (!shown && cmdFind->text() == s("Поиск далее")) {
        MsgBox(s("Поиск завершен."), MessageSeam::Information);
        cmdFind->setText(s("Поиск"));
    }
    if (cmdFind->text() == s("Поиск"))
        closeSearches();
}

void FindLetterForm::closeSearches()
{
    for (auto &search : m_searches)
        search.reset();
}

void FindLetter(ChoiceDocForm &chooser)
{
    FindLetterForm form(chooser);
    form.ShowModal();
}
