/*
 * Runs a modal dialog over one recordset that shows either a firm's bank accounts from UsersBanks
 * or its deal passports, and hands the chosen entry back through public fields. Load picks the
 * mode, openRows opens the matching query, and showRow copies the current row into the boxes by
 * the column names from columns(). Before moving, adding or accepting, writeRow stores what was
 * typed into the account on show. ShowBankAccounts sets ID and NPassport, runs the dialog and
 * reads the result fields after it has closed.
 */
#include "reference/firms/frmBank.h"

#include "reference/classifiers/ClfDescriptor.h"
#include "reference/classifiers/mdlClassificatorCommon.h"
#include "reference/currency/CurrencyDb.h"
#include "reference/firms/mdlFirmsService.h"

#include "shell/commands/DbRetry.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/StringUtilities.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/mdlStatusLine.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Answerers = DialogSeam::Answerers<frmBank>;

// Callers test the result for null and then go on without rows.
Database *firmsDb()
{
    return CurrencyDb::firms();
}

// The LEFT JOIN keeps a passport that has no Pasport_2 row; its boxes then stay empty. Both tables
// have a Counter, so the alias fixes the name that ChoosePassport searches by and showRow puts
// into lblID.
const char *const kPassportRows =
    "SELECT Pasport.Counter AS Counter, Pasport.G024C, Pasport.P0, Pasport_2.P01, Pasport_2.P2, Pasport_2.P3, "
    "Pasport_2.P7, Pasport_2.P14 FROM Pasport LEFT JOIN Pasport_2 ON Pasport.Counter = Pasport_2.Counter";

// Retry repeats a failed write; any other answer goes on.
void underHandler(const std::function<bool()> &step)
{
    RunDbStepOrSkip(step);
}

} // namespace

void frmBank::setAnswerer(Answerer answerer)
{
    Answerers::install(std::move(answerer));
}

frmBank::frmBank(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBank"));
    setWindowTitle(QStringLiteral("Банковские реквизиты"));
    buildControls();
}

frmBank::~frmBank()
{
    // Covers a dialog that was loaded through Load() without ShowModal. After ShowModal this call
    // returns at once, because m_unloaded is already set.
    unload();
}

void frmBank::buildControls()
{
    auto *boxes = new QGridLayout;
    Label2_0 = new QLabel(QStringLiteral("ОКПО Банка"), this);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    const QStringList captions = {QString(), QStringLiteral("Наименование"), QStringLiteral("Адрес"),
                                  QStringLiteral("Счет"), QStringLiteral("Код валюты"), QString()};
    // Box i sits in grid row i and belongs to entry i of columns(), so captions, boxes and columns
    // must keep the same order. Row 0 takes Label2_0 instead of a caption because Load changes its
    // text with the mode.
    for (int i = 0; i < 6; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("tBank_%1").arg(i));
        tBank << box;
        boxes->addWidget(i == 0 ? Label2_0 : new QLabel(captions.at(i), this), i, 0);
        boxes->addWidget(box, i, 1);
    }
    for (QLineEdit *box : tBank)
        box->installEventFilter(this);
    // Shares row 0 with tBank 0; Load makes just one of the two visible.
    boxes->addWidget(Combo1, 0, 2);
    lblID = new QLabel(this);
    lblID->setObjectName(QStringLiteral("lblID"));
    // The signal comes from a user's choice, not from setCurrentIndex, so Load has to call
    // ChoosePassport itself for the first passport.
    connect(Combo1, &QComboBox::activated, this, &frmBank::ChoosePassport);

    auto *buttons = new QHBoxLayout;
    for (const char *text : {"<", ">"}) {
        auto *arrow = new QPushButton(QLatin1String(text), this);
        // Buttons in a QDialog are auto-default, so Enter on a focused arrow would press it. With
        // this off, Enter goes to the default button, OK.
        arrow->setAutoDefault(false);
        sscArrow << arrow;
        buttons->addWidget(arrow);
    }
    connect(sscArrow.at(0), &QPushButton::clicked, this, &frmBank::MovePrevious);
    connect(sscArrow.at(1), &QPushButton::clicked, this, &frmBank::MoveNext);
    cmdAdd = new QPushButton(QStringLiteral("Добавить"), this);
    cmdDelete = new QPushButton(QStringLiteral("Удалить"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    connect(cmdAdd, &QPushButton::clicked, this, &frmBank::cmdAdd_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmBank::cmdDelete_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmBank::cmdOK_Click);
    buttons->addWidget(lblID);
    buttons->addStretch(1);
    for (QPushButton *b : {cmdAdd, cmdDelete, cmdOK})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
}

void frmBank::ShowModal()
{
    Load();
    Answerers::run(*this);
    // Releases the recordset and removes empty accounts right after closing. The result fields
    // stay readable, since cmdOK_Click has copied them out of the boxes.
    unload();
}

bool frmBank::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && tBank.contains(box)) {
        // F4 counts with any modifier except Shift; Shift+F4 goes on to the box.
        const bool f4 = event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F4
            && !(static_cast<QKeyEvent *>(event)->modifiers() & Qt::ShiftModifier);
        if (f4 || event->type() == QEvent::MouseButtonDblClick) {
            Classif(box);
            // The event is consumed even when Classif returns without opening anything, as it does
            // in passport mode or for a disabled box.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmBank::Classif(QLineEdit *box)
{
    if (m_passportMode || !box->isEnabled())
        return;
    // the boxes answer the classifiers by their columns
    const QStringList fields = columns();
    // Passport mode has already returned above, so these are the account columns; box 5 is bound
    // to an empty name.
    for (int i = 0; i < tBank.size(); ++i)
        BoundBoxes::bind(tBank.at(i), fields.at(i));
    box->setFocus();
    using namespace mdlClassificatorCommon;
    if (box == tBank.at(4)) {
        FindAndCallClassifOn(this, box, ValuesFromForm | ReturnValues, QString());
        return;
    }
    ClfDescriptor banks;
    banks.ClfFields = QStringLiteral(";OKPO;NAME;ADDRESS");
    banks.ClfBody = QStringLiteral("BANKLIST");
    banks.FormCaption = QStringLiteral("Банки");
    Database *firms = CurrencyDb::firms();
    banks.AltDbName = firms ? firms->fileName() : QString();
    banks.AllowAddNew = true;
    banks.ClfType = 1;
    OpenClassifOn(this, box, ValuesFromForm | ReturnValues, banks);
}

// Gives the column for each of the six boxes in the current mode. An empty name marks a box
// without a column: box 0 for passports, box 5 for accounts. showRow leaves such a box blank, and
// writeRow stops before box 5.
QStringList frmBank::columns() const
{
    if (m_passportMode)
        return {QString(), QStringLiteral("P2"), QStringLiteral("P3"), QStringLiteral("P7"), QStringLiteral("P14"),
                QStringLiteral("P01")};
    return {QStringLiteral("OKPO"), QStringLiteral("Name"), QStringLiteral("Address"), QStringLiteral("Account"),
            QStringLiteral("CurrencyCode"), QString()};
}

// The firm's passports, newest first; without any the dialog shows the accounts.
void frmBank::fillPassports()
{
    Combo1->clear();
    const QString id = ID.trimmed();
    Database *db = firmsDb();
    if (id.isEmpty() || !db)
        return;
    const QList<QVariantList> rows = CurrencyDb::rows(
        db, QStringLiteral("SELECT Counter, P0 FROM Pasport WHERE G024C = ? ORDER BY Counter DESC"), {id});
    PendingError::clear();
    // Passports with a NULL number are left out, so a firm whose numbers are all NULL ends up in
    // accounts mode too. The Counter travels as item data, which ChoosePassport uses to find the
    // row.
    for (const QVariantList &row : rows)
        if (!row.value(1).isNull())
            Combo1->addItem(row.value(1).toString(), row.value(0));
    m_passportMode = Combo1->count() > 0;
}

void frmBank::Load()
{
    // The mode must be settled before openRows and showRow run, since both the query and the
    // column names depend on it.
    m_passportMode = false;
    if (!NPassport.isEmpty())
        fillPassports();
    Combo1->setVisible(m_passportMode);
    tBank.at(0)->setVisible(!m_passportMode);
    tBank.at(5)->setVisible(m_passportMode);
    for (QPushButton *b : {sscArrow.at(0), sscArrow.at(1), cmdAdd, cmdDelete})
        b->setVisible(!m_passportMode);
    Label2_0->setText(m_passportMode ? QStringLiteral("№ Паспорта сделки") : QStringLiteral("ОКПО Банка"));
    openRows();
    if (m_passportMode) {
        // Item 0 is the passport with the highest Counter, because the combo was filled in
        // descending order. The passport recordset has no such order, so the row is found by
        // Counter and not by position.
        Combo1->setCurrentIndex(0);
        ChoosePassport(0);
        setEditing(true);
    } else {
        // For a firm without accounts the boxes and Delete are disabled, but Add stays enabled and
        // switches them on with the first row.
        setEditing(!ID.trimmed().isEmpty() && m_data.recordset && !m_data.recordset->isEmpty());
    }
    showRow();
    m_loaded = true;
}

void frmBank::openRows()
{
    Database *db = firmsDb();
    m_data.database = db;
    // Dropped before the database test, so that no rows of an earlier query remain when there is
    // no database.
    m_data.recordset.reset();
    if (!db)
        return;
    QVariantList values;
    QString sql;
    if (m_passportMode) {
        sql = QString::fromUtf8(kPassportRows) + QStringLiteral(" WHERE Pasport.G024C = ?");
        values << ID.trimmed();
    } else {
        sql = QStringLiteral("SELECT * FROM UsersBanks");
        // Without a firm the accounts of all firms are selected. The boxes are then disabled, and
        // the moves, Add, Delete and writeRow return early on an empty ID, so only the first row
        // is shown.
        if (!ID.trimmed().isEmpty()) {
            sql += QStringLiteral(" WHERE Trim(UserINN) = ?");
            values << ID.trimmed();
        }
        sql += QStringLiteral(" ORDER BY Counter");
    }
    m_data.recordSource = sql;
    m_data.recordset = Recordset::open(*db, sql, Recordset::Dynaset, values);
    // A recordset that did not open becomes null, so the other methods need only one test for "no
    // rows to work on".
    if (!m_data.recordset || !m_data.recordset->isOpen()) {
        m_data.recordset.reset();
        ErrorHandle::ShowPendingError(QStringLiteral("frmBank"));
        return;
    }
    if (!m_data.recordset->isEmpty())
        m_data.recordset->moveFirst();
}

void frmBank::setEditing(bool on)
{
    for (QLineEdit *box : std::as_const(tBank))
        box->setEnabled(on);
    cmdDelete->setEnabled(on);
}

void frmBank::showRow()
{
    Recordset *rs = m_data.recordset.get();
    const bool current = rs && rs->hasCurrent();
    const QStringList fields = columns();
    for (int i = 0; i < 6; ++i) {
        const QString &field = fields.at(i);
        tBank.at(i)->setText(current && !field.isEmpty() ? rs->value(field).toString() : QString());
        // From here on a box counts as changed only if its flag is set again; writeRow reads the
        // flags to decide whether to save.
        tBank.at(i)->setModified(false);
    }
    // cmdOK_Click reads this label back as BankID; without a current row the empty text turns into
    // 0.
    lblID->setText(current ? rs->value(QStringLiteral("Counter")).toString() : QString());
}

// The typed boxes into the account on show.
void frmBank::writeRow()
{
    Recordset *rs = m_data.recordset.get();
    // Passport rows are not written back. Text typed over them reaches only the caller, through
    // the result fields.
    if (m_passportMode || !rs || !rs->hasCurrent() || ID.trimmed().isEmpty())
        return;
    const QStringList fields = columns();
    bool changed = false;
    for (int i = 0; i < 5; ++i)
        changed = changed || tBank.at(i)->isModified();
    if (!changed)
        return;
    // One changed box is enough to write all five columns. A failed update is cancelled before
    // false is returned, so a retry begins with a fresh edit().
    underHandler([&] {
        if (!rs->edit())
            return false;
        for (int i = 0; i < 5; ++i)
            rs->setValue(fields.at(i), tBank.at(i)->text());
        if (rs->update())
            return true;
        rs->cancelUpdate();
        return false;
    });
    // The flags are cleared even if the write was passed over, so the same text is not tried again
    // on the next move or OK.
    for (QLineEdit *box : std::as_const(tBank))
        box->setModified(false);
}

void frmBank::ChoosePassport(int index)
{
    Recordset *rs = m_data.recordset.get();
    if (!m_passportMode || index < 0 || !rs || rs->isEmpty())
        return;
    rs->findFirst(QStringLiteral("Counter=") + QString::number(Combo1->itemData(index).toInt()));
    PendingError::clear();
    showRow();
}

void frmBank::MovePrevious()
{
    Recordset *rs = m_data.recordset.get();
    if (m_passportMode || ID.trimmed().isEmpty() || !rs || rs->isEmpty())
        return;
    writeRow();
    // At position 0 the recordset stays where it is, and showRow only reloads the same row.
    if (rs->absolutePosition() > 0)
        rs->movePrevious();
    showRow();
}

void frmBank::MoveNext()
{
    Recordset *rs = m_data.recordset.get();
    if (m_passportMode || ID.trimmed().isEmpty() || !rs || rs->isEmpty())
        return;
    writeRow();
    // Positions count from 0. With three rows, position 2 is the last: 2 + 1 < 3 is false, so the
    // row stays.
    if (rs->absolutePosition() + 1 < rs->recordCount())
        rs->moveNext();
    showRow();
}

void frmBank::cmdAdd_Click()
{
    const QString id = ID.trimmed();
    Recordset *rs = m_data.recordset.get();
    if (id.isEmpty() || m_passportMode || !rs)
        return;
    // The typed text belongs to the row on show, so it is stored before addNew leaves that row.
    writeRow();
    zavUtilitiesDB::FreeDbLocks();
    const QString okpo = mdlFirmsService::GetOkpoByInn(id);
    // Stays -1 when no row was added; the bookmark is then left alone.
    int added = -1;
    underHandler([&] {
        if (!rs->addNew())
            return false;
        rs->setValue(QStringLiteral("UserINN"), id);
        rs->setValue(QStringLiteral("UserOKPO"), okpo);
        if (!rs->update()) {
            rs->cancelUpdate();
            return false;
        }
        added = rs->lastModified();
        return true;
    });
    if (added >= 0)
        rs->setBookmark(added);
    setEditing(true);
    showRow();
    zavUtilitiesDB::FreeDbLocks();
}

void frmBank::cmdDelete_Click()
{
    Recordset *rs = m_data.recordset.get();
    if (ID.trimmed().isEmpty() || m_passportMode || !rs || !rs->hasCurrent())
        return;
    // The row before the deleted one is shown next: deleting position 2 gives 1, deleting position
    // 0 gives 0. The limit recordCount() - 1 below covers a list that has come back shorter.
    const int back = std::max(0, rs->absolutePosition() - 1);
    underHandler([rs] { return rs->deleteRecord(); });
    openRows();
    // openRows has replaced the recordset, so the pointer taken at the start must not be used any
    // more.
    rs = m_data.recordset.get();
    const bool rows = rs && !rs->isEmpty();
    setEditing(rows);
    if (rows)
        rs->setAbsolutePosition(std::min(back, rs->recordCount() - 1));
    showRow();
}

void frmBank::cmdOK_Click()
{
    writeRow();
    const auto text = [this](int i) { return StringUtilities::TrimBlanks(tBank.at(i)->text()); };
    OKPO = text(0);
    BankName = text(1);
    Address = text(2);
    Account = text(3);
    CurrencyCode = text(4);
    BankID = lblID->text().toInt();
    if (m_passportMode) {
        NPassport = Combo1->currentText();
        DPassport = tBank.at(5)->text();
        OK = true;
    } else {
        NPassport.clear();
        DPassport.clear();
        // An account counts as chosen when at least one of the five boxes holds text after
        // trimming. A newly added row left blank therefore gives false, and ShowBankAccounts
        // reports no choice.
        OK = !(OKPO.isEmpty() && BankName.isEmpty() && Address.isEmpty() && Account.isEmpty()
               && CurrencyCode.isEmpty());
    }
    accept();
}

void frmBank::closeEvent(QCloseEvent *event)
{
    event->accept();
    QDialog::closeEvent(event);
}

// In accounts mode the status line shows the hint of the box the dialog comes back to.
void frmBank::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The two flags limit the hint to the time between Load and unload, so a late activation
    // change does not bring text back after unload has cleared the status line.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_loaded && !m_unloaded && !m_passportMode)
        mdlStatusLine::ShowActiveControlHint();
}

// Accounts added and left empty go.
void frmBank::unload()
{
    if (m_unloaded || !m_loaded)
        return;
    m_unloaded = true;
    // Let go before the DELETE, so the dialog no longer holds a recordset on the table being
    // cleaned.
    m_data.recordset.reset();
    if (Database *db = firmsDb()) {
        // Each column adds a test such as (OKPO Is Null OR Trim(OKPO) = ''), and AND joins them,
        // so one filled column keeps the row. There is no condition on the firm: blank rows of
        // other firms go as well.
        QStringList empty;
        for (const char *field : {"OKPO", "Name", "Address", "Account", "CurrencyCode"})
            empty << QStringLiteral("(%1 Is Null OR Trim(%1) = '')").arg(QLatin1String(field));
        db->execute(QStringLiteral("DELETE FROM UsersBanks WHERE ") + empty.join(QStringLiteral(" AND ")));
        PendingError::clear();
    }
    mdlStatusLine::ClearStatusText();
}

namespace mdlFirmsService {

bool ShowBankAccounts(const QString &inn, const QString &passport, BankAccountInfo &account)
{
    frmBank dialog;
    dialog.ID = inn;
    dialog.NPassport = passport;
    dialog.ShowModal();
    // Closing the dialog in any way but OK leaves this false, and the caller's account is emptied
    // rather than kept.
    if (!dialog.OK) {
        account = BankAccountInfo {};
        return false;
    }
    // The values are matched by position, so their order must follow the members of
    // BankAccountInfo.
    account = {dialog.OKPO,     dialog.BankName,  dialog.Address,   dialog.Account,
               dialog.CurrencyCode, dialog.NPassport, dialog.DPassport, dialog.BankID};
    return true;
}

} // namespace mdlFirmsService
