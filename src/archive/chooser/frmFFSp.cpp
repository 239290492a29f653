/*
 * Runs a modal dialog that turns the typed text into one criterion and uses it to filter the
 * host's rows or to step through the matching ones. ShowModal calls Load, which borrows the open
 * recordset of FindData as m_rs, then runs the dialog and releases the recordset. Unless the host
 * does its own lookup, a press of the button goes through DoFind, which builds Criteria and passes
 * on to applyFilter or findRow. The state shared between presses is m_rs, which is not owned and
 * may be null, and m_firstSearch, which picks findFirst or findNext.
 */
#include "archive/chooser/frmFFSp.h"
#include "foundation/ui/BoundBoxes.h"

#include "archive/chooser/FindFilterCriteria.h"
#include "archive/chooser/FindFilterHost.h"
#include "foundation/db/DataControl.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/system/Clock.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/FormKeyPreview.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kTodayFormat = QStringLiteral("dd.MM.yyyy");

void reportFailure(const QString &place)
{
    // An error already pending describes the failure better and is kept; 3265 is set just when the
    // failing step left none.
    if (!PendingError::isSet())
        PendingError::set(3265, QStringLiteral("Элемент не найден в этой коллекции."));
    ErrorHandle::ShowErrorMessage(place);
    PendingError::clear();
}

} // namespace

frmFFSp::frmFFSp(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFFSp"));
    setModal(true);
    setWindowTitle(QStringLiteral("Поиск/Фильтр"));
    buildLayout();
    FormKeyPreview::install(this);
}

frmFFSp::~frmFFSp() = default;

void frmFFSp::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<frmFFSp>::install(std::move(answerer));
}

void frmFFSp::buildLayout()
{
    auto *layout = new QGridLayout(this);
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    chkTill = new QCheckBox(QStringLiteral("До"), this);
    chkTill->setObjectName(QStringLiteral("chkTill"));
    txtTill = new QLineEdit(this);
    txtTill->setObjectName(QStringLiteral("txtTill"));
    // Matches the unchecked chkTill: toggled is emitted on a change, so the connection below does
    // not set the initial state.
    txtTill->setEnabled(false);
    cmdFind = new QPushButton(QStringLiteral("Поиск"), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setDefault(true);
    cmdClose = new QPushButton(QStringLiteral("Закрыть"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    lblHint = new QLabel(QStringLiteral("F9 - текущая дата"), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    layout->addWidget(txtFind, 0, 0);
    layout->addWidget(chkTill, 0, 1);
    layout->addWidget(txtTill, 0, 2);
    layout->addWidget(cmdFind, 0, 3);
    layout->addWidget(lblHint, 1, 0, 1, 3);
    layout->addWidget(cmdClose, 1, 3);
    layout->setColumnStretch(0, 1);
    txtFind->setMinimumWidth(240);
    // eventFilter casts the watched object to QLineEdit without a check, so the filter may be
    // installed on line edits only.
    for (QLineEdit *box : {txtFind, txtTill})
        box->installEventFilter(this);
    connect(txtFind, &QLineEdit::textChanged, this, [this] { startNewSearch(); });
    connect(chkTill, &QCheckBox::toggled, txtTill, &QWidget::setEnabled);
    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
}

void frmFFSp::Load()
{
    Criteria.clear();
    FilterValue.clear();
    m_dateField = false;
    if (UnboundFieldMode) {
        chkTill->hide();
        txtTill->hide();
        lblHint->hide();
    } else {
        zavUtilitiesDB::FreeDbLocks();
        // A borrowed pointer: FindData keeps the ownership, and release must drop it before the
        // recordset can be replaced.
        m_rs = FindData && FindData->recordset && FindData->recordset->isOpen() ? FindData->recordset.get() : nullptr;
        if (isFilter)
            cmdFind->setText(QStringLiteral("Фильтр"));
        // A missing recordset or unknown field is not reported here: the type stays 0, the dialog
        // opens as for a plain field, and buildCriteria fails on the first press.
        const int field = m_rs ? FindFilterCriteria::FieldIndexOf(*m_rs, NameField) : -1;
        m_fieldType = field >= 0 ? m_rs->fieldInfo(field).type : 0;
        m_dateField = m_fieldType == DbTypes::Date;
        if (m_dateField)
            prepareDateField();
        else {
            chkTill->hide();
            txtTill->hide();
            lblHint->hide();
        }
    }
    m_firstSearch = true;
    txtFind->setFocus();
    txtFind->selectAll();
}

void frmFFSp::prepareDateField()
{
    txtFind->setProperty("Tag", QStringLiteral("date"));
    BoundBoxes::bind(txtFind, FindFilterCriteria::PlainField(NameField));
    txtFind->setMinimumWidth(120);
    // Ten characters are the full length of a day in kTodayFormat, such as 31.12.2024.
    for (QLineEdit *box : {txtFind, txtTill})
        box->setMaxLength(10);
    txtTill->setText(Clock::today().toString(kTodayFormat));
    chkTill->show();
    txtTill->show();
    lblHint->show();
    setTabOrder(txtFind, chkTill);
    setTabOrder(chkTill, txtTill);
}

// If the dialog was closed through done, the recordset is already released, and the second release
// finds m_rs null and just frees the locks again.
void frmFFSp::ShowModal()
{
    Load();
    DialogSeam::Answerers<frmFFSp>::run(*this);
    release();
}

// Both accept and reject end here, so the recordset is given back whichever way the dialog is
// closed.
void frmFFSp::done(int result)
{
    release();
    QDialog::done(result);
}

void frmFFSp::release()
{
    // Takes a filter off the borrowed recordset so the host sees all its rows again. After a
    // successful applyFilter m_rs is null and the old recordset is not touched.
    if (m_rs)
        m_rs->setFilter(QString());
    m_rs = nullptr;
    zavUtilitiesDB::FreeDbLocks();
}

// Called on each change of txtFind: the new text is looked for from the first row. In filter mode
// the caption does not alternate and is left alone.
void frmFFSp::startNewSearch()
{
    m_firstSearch = true;
    if (!isFilter)
        cmdFind->setText(QStringLiteral("Поиск"));
}

QDate frmFFSp::DateFrom() const
{
    return FindFilterCriteria::DateOfText(txtFind->text());
}

QDate frmFFSp::DateTo() const
{
    return FindFilterCriteria::DateOfText(txtTill->text());
}

QString frmFFSp::CriteriaDateInterval(const QDate &from, const QDate &to) const
{
    return FindFilterCriteria::DateIntervalCriteria(FindFilterCriteria::BracketedField(NameField), from, to);
}

// Gives an empty criterion when the first day is not valid. The end is a null date when chkTill is
// off, whatever txtTill holds.
QString frmFFSp::CriteriaDate() const
{
    const QDate from = DateFrom();
    if (!from.isValid())
        return QString();
    return CriteriaDateInterval(from, chkTill->isChecked() ? DateTo() : QDate());
}

QString frmFFSp::CriteriaDateTo() const
{
    const QDate to = DateTo();
    if (!to.isValid())
        return QString();
    // FIX cuts the time of day off the stored value, so a row of 15:30 on the last day still
    // counts as that day and passes the <= test.
    return QStringLiteral("(FIX(") + FindFilterCriteria::BracketedField(NameField) + QStringLiteral(") <= ")
        + zavUtilitiesDB::FormatSqlDate(to) + QStringLiteral(" )");
}

void frmFFSp::cmdFind_Click()
{
    if (!UnboundFieldMode) {
        DoFind();
        return;
    }
    zavUtilities::BusyCursorGuard busy;
    if (!FindFilterHost::UnboundFind(FindForm, txtFind->text())) {
        PendingError::set(438, QStringLiteral("Объект не поддерживает это свойство или метод."));
        reportFailure(QStringLiteral("cmdFind_Click"));
    }
}

// False means there is no recordset or no such field. An empty Criteria still returns true, for
// example after an unreadable date, and applyFilter and findRow then answer that nothing was
// found.
bool frmFFSp::buildCriteria()
{
    Criteria.clear();
    if (!m_rs || FindFilterCriteria::FieldIndexOf(*m_rs, NameField) < 0)
        return false;
    if (m_dateField)
        Criteria = CriteriaDate();
    else
        Criteria = FindFilterCriteria::OneFieldCriteria(FindFilterCriteria::BracketedField(NameField), m_fieldType,
                                                        txtFind->text());
    return true;
}

void frmFFSp::DoFind()
{
    if (!buildCriteria()) {
        reportFailure(QStringLiteral("frmFFSp.DoFind"));
        return;
    }
    zavUtilities::BusyCursorGuard busy;
    if (isFilter)
        applyFilter();
    else
        findRow();
}

void frmFFSp::applyFilter()
{
    std::unique_ptr<Recordset> copy;
    if (!Criteria.isEmpty()) {
        // The filter is on the shared recordset just while the filtered copy is opened; it is
        // taken off below before any return.
        m_rs->setFilter(Criteria);
        copy = m_rs->openFiltered();
        // A failure to open the copy is not reported as an error: the null copy is handled like a
        // filter without rows.
        PendingError::clear();
    }
    m_rs->setFilter(QString());
    if (!copy || copy->recordCount() == 0) {
        MsgBox(QStringLiteral("Нет данных, удовлетворяющих выбранному фильтру"), MessageSeam::Information);
        // The dialog stays open for another value, and the opener must not read a criterion that
        // was not applied.
        Criteria.clear();
        return;
    }
    // Must come before the rebinding and accept: accept leads to release, which would otherwise
    // use a recordset the host may have replaced.
    m_rs = nullptr;
    FindFilterHost::BindRecordset(FindForm, *FindData, std::move(copy));
    FindFilterHost::OnFilterChange(FindForm);
    // Set on success alone, so an empty FilterValue tells the opener that no filter was applied.
    FilterValue = Criteria;
    accept();
}

void frmFFSp::findRow()
{
    bool done = false;
    if (!Criteria.isEmpty()) {
        done = m_firstSearch ? m_rs->findFirst(Criteria) : m_rs->findNext(Criteria);
        // A false result with a pending error is a failed search; without one it is simply no
        // match, and an empty criterion gets there without touching the recordset.
        if (!done && PendingError::isSet()) {
            reportFailure(QStringLiteral("frmFFSp.DoFind"));
            return;
        }
    }
    if (!done || m_rs->noMatch()) {
        MsgBox(QStringLiteral("Строка не найдена"), MessageSeam::Information);
        // After the last match the next press starts again from the first row, so repeated presses
        // go round the matches.
        m_firstSearch = true;
        cmdFind->setText(QStringLiteral("Поиск"));
        return;
    }
    m_firstSearch = false;
    cmdFind->setText(QStringLiteral("Следующий"));
    FindFilterHost::ShowCurrentRecord(FindForm, *FindData);
}

bool frmFFSp::eventFilter(QObject *watched, QEvent *event)
{
    // F9 puts today's date into whichever box has the focus; returning true keeps the key from
    // being handled further.
    if (event->type() == QEvent::KeyPress && m_dateField && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F9) {
        static_cast<QLineEdit *>(watched)->setText(Clock::today().toString(kTodayFormat));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
