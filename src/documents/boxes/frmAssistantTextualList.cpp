/*
 * Edits the volumes of one document as rows of TranspVolumes in a grid and composes them into a
 * single delimited text. DataRefresh opens the rows, renumbers them and binds grid and helper;
 * setTextualList can fill an empty table from a text that already exists. Saving a row passes
 * through onBeforeUpdate, which completes it, and then afterRowSaved, which removes rows without a
 * volume and composes the text again. commitPendingRow forces that sequence before the rows are
 * read or the dialog closes, and onOk accepts the result only if it fits the length limit.
 */
#include "documents/boxes/frmAssistantTextualList.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/grid/GridWaitCursor.h"
#include "foundation/grid/MainGridClass.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/mdlGridRows.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesStrings.h"
#include "documents/session/DocumentHost.h"
#include "shell/app/mdlMain.h"
#include "shell/databases/ProgramDatabases.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The values are the grid's column positions, so they have to follow the order of the addColumn
// calls in buildLayout.
enum Column { ColCounter, ColVolume, ColND, ColDocType };

const int KeyDeleteCode = 46;
const int KeySpaceAscii = 32;

const char *const VolumesRead = "Числа объёмов, перечисленные в тексте, автоматически прочитаны и занесены в "
                                "таблицу. Проверьте, что прочитаны правильно.";

// The run has to be the mark alone: a comma followed by a space is already a delimiter.
bool isDecimalMark(const QString &run)
{
    return run == QLatin1String(".") || run == QLatin1String(",");
}

bool isDigit(QChar ch)
{
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

} // namespace

frmAssistantTextualList::Document frmAssistantTextualList::currentDocument()
{
    Document document;
    document.db = gArchiveDb.get();
    if (const DocumentHost *main = documentHost()) {
        document.nd = main->ND();
        document.docType = main->DocId();
    }
    return document;
}

frmAssistantTextualList::frmAssistantTextualList(QWidget *parent, const Document &document)
    : QDialog(parent), m_document(document)
{
    setObjectName(QStringLiteral("frmAssistantTextualList"));
    setWindowTitle(QStringLiteral("Объёмы груз. отдел. тр. ср-в"));
    buildLayout();
    GridWaitCursor wait;
    zavUtilitiesDB::FreeDbLocks();
    DataRefresh();
}

// An edited row is saved while grid, helper and recordset still exist. The grid is then detached
// because it refers to m_data, which as a member is destroyed before the child widgets.
frmAssistantTextualList::~frmAssistantTextualList()
{
    commitPendingRow();
    if (m_gridHelper)
        m_gridHelper->Destroy();
    m_gridHelper.reset();
    m_grid->setDataSource(nullptr);
    m_data.recordset.reset();
    m_nextCounter.reset();
}

void frmAssistantTextualList::buildLayout()
{
    m_grid = new TDBGrid(this);
    m_grid->setObjectName(QStringLiteral("grdVolumes"));
    m_grid->addColumn(QStringLiteral("Counter"), QStringLiteral("№"));
    m_grid->addColumn(QStringLiteral("Volume"), QStringLiteral("Объём"));
    // the document's key, written into every row before it is saved
    m_grid->addColumn(QStringLiteral("ND"), QStringLiteral("ND"));
    m_grid->addColumn(QStringLiteral("DocType"), QStringLiteral("DocType"));
    m_grid->Columns(ColND).setVisible(false);
    m_grid->Columns(ColDocType).setVisible(false);
    m_grid->setAllowAddNew(true);
    m_grid->setAllowDelete(true);
    m_grid->installEventFilter(this);

    txtDelimiter = new QLineEdit(QStringLiteral(";"), this);
    txtDelimiter->setObjectName(QStringLiteral("txtDelimiter"));
    txtResult = new QLineEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setReadOnly(true);
    lblRowCount = new QLabel(this);
    lblRowCount->setObjectName(QStringLiteral("lblRowCount"));
    lblTranspCount = new QLabel(this);
    lblTranspCount->setObjectName(QStringLiteral("lblTranspCount"));
    lblOverflow = new QLabel(QStringLiteral("Последние значения объёмов не поместятся в \"электронный вид\"."), this);
    lblOverflow->setObjectName(QStringLiteral("lblOverflow"));
    lblOverflow->setWordWrap(true);
    lblOverflow->setStyleSheet(QStringLiteral("color: #c00000"));
    lblOverflow->hide();
    cmdOK = new QPushButton(QStringLiteral("Готово"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // In a dialog a push button is auto default, so Enter could press it while a volume or the
    // delimiter is being typed.
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto *side = new QGridLayout;
    side->addWidget(new QLabel(QStringLiteral("Перечислять через"), this), 0, 0);
    side->addWidget(txtDelimiter, 0, 1);
    side->addWidget(new QLabel(QStringLiteral("Результат заполнения \"электронного вида\":"), this), 1, 0, 1, 2);
    side->addWidget(txtResult, 2, 0, 1, 2);
    side->addWidget(new QLabel(QStringLiteral("Перечислено:"), this), 3, 0);
    side->addWidget(lblRowCount, 3, 1);
    side->addWidget(new QLabel(QStringLiteral("Количество транспортных средств:"), this), 4, 0);
    side->addWidget(lblTranspCount, 4, 1);
    side->addWidget(lblOverflow, 5, 0, 1, 2);
    side->setRowStretch(6, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    side->addLayout(buttons, 7, 0, 1, 2);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(side, 1);
    resize(640, 320);

    connect(txtDelimiter, &QLineEdit::textChanged, this, &frmAssistantTextualList::composeText);
    connect(cmdOK, &QPushButton::clicked, this, &frmAssistantTextualList::onOk);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Called by DataRefresh for each new helper. Connections to the helper end with it, while those to
// this dialog have to be cut by DataRefresh, or each refresh would add a second set of handlers.
void frmAssistantTextualList::connectGrid()
{
    MainGridClass *helper = m_gridHelper.get();
    connect(m_grid, &TDBGrid::BeforeUpdate, this, &frmAssistantTextualList::onBeforeUpdate);
    connect(m_grid, &TDBGrid::KeyDown, this, &frmAssistantTextualList::onKeyDown);
    connect(m_grid, &TDBGrid::KeyPress, this, &frmAssistantTextualList::onKeyPress);
    connect(m_grid, &TDBGrid::BeforeColEdit, helper, &MainGridClass::OnBeforeColEdit);
    helper->ConnectValidation();
    connect(m_grid, &TDBGrid::Click, helper, &MainGridClass::OnClick);
    connect(m_grid, &TDBGrid::MouseDown, helper, &MainGridClass::OnMouseDown);
    connect(m_grid, &TDBGrid::PostEvent, helper, &MainGridClass::OnPostEvent);
    connect(m_grid, &TDBGrid::RowColChange, this, [this](int lastRow, int lastCol) {
        m_gridHelper->OnRowColChange(lastRow, lastCol);
        showRowCount();
        composeText();
    });
    connect(m_grid, &TDBGrid::AfterInsert, this, [this] {
        CurrentRecord(m_data.recordset.get());
        mdlGrid::MarkCurrentRowOnly(*m_grid, m_data);
    });
    connect(m_grid, &TDBGrid::DataValidate, this, [this](int action, int &) {
        if (action == TDBGrid::kRowsDeleted)
            CurrentRecord(m_data.recordset.get());
    });
    connect(m_grid, &TDBGrid::AfterColEdit, this, [this](int) {
        // Saving waits for the event loop, so the grid's own handling of the finished cell is over
        // before the row is updated.
        QTimer::singleShot(0, this, [this] {
            commitPendingRow();
            m_grid->setFocus();
        });
    });
}

bool frmAssistantTextualList::NoRecords(const Recordset *rs)
{
    return !rs || (rs->isBOF() && rs->isEOF()) || rs->recordCount() == 0;
}

// Moves onto the next row, or back onto the last one when there is no next. With the last of three
// rows deleted, moveNext reaches the end and movePrevious lands on the second.
void frmAssistantTextualList::CurrentRecord(Recordset *rs)
{
    if (!rs || rs->hasCurrent())
        return;
    rs->moveNext();
    if (rs->isEOF())
        rs->movePrevious();
}

bool frmAssistantTextualList::hasRows() const
{
    return !NoRecords(m_data.recordset.get());
}

// Rebuilds everything bound to the recordset. The old connections, helper and grid source go
// first, so that they are not left using the recordset when it is reset.
void frmAssistantTextualList::DataRefresh()
{
    disconnect(m_grid, nullptr, this, nullptr);
    if (m_gridHelper)
        m_gridHelper->Destroy();
    m_gridHelper.reset();
    m_grid->setDataSource(nullptr);
    m_data.recordset.reset();
    m_data.database = m_document.db;
    m_data.recordSource = QStringLiteral("SELECT * FROM TranspVolumes WHERE ND = %1 AND DocType = %2 "
                                         "ORDER BY DocType, ND, Counter")
                              .arg(zavUtilitiesDB::QuoteSqlText(m_document.nd))
                              .arg(m_document.docType);
    // Without a database the recordset stays null; the grid then gets no source and composeText
    // leaves the text alone.
    if (m_document.db)
        zavUtilitiesDB::OpenRecordsetSafe(*m_document.db, m_data.recordset, m_data.recordSource);
    if (hasRows()) {
        m_data.recordset->moveLast();
        m_data.recordset->moveFirst();
    }
    showRowCount();
    // Done while the grid is detached, so it loads rows that already have their final numbers.
    renumber();
    m_grid->setDataSource(m_data.recordset ? &m_data : nullptr);
    m_nextCounter.reset();
    if (m_document.db)
        zavUtilitiesDB::OpenRecordsetSafe(
            *m_document.db, m_nextCounter,
            QStringLiteral("SELECT Max(Counter) + 1 FROM TranspVolumes WHERE ND = ? AND DocType = ?"), QString(),
            false, Recordset::Snapshot, false, {m_document.nd, m_document.docType});
    m_gridHelper = std::make_unique<MainGridClass>();
    m_gridHelper->Create(m_grid, this, &m_data, m_document.db);
    connectGrid();
    composeText();
}

// Closes gaps in Counter in row order: 1, 2, 4, 7 becomes 1, 2, 3, 4, with two rows written. A
// failed write is cancelled and shown, and the remaining rows keep their numbers. The bookmark
// brings the current record back in either case.
void frmAssistantTextualList::renumber()
{
    Recordset *rs = m_data.recordset.get();
    if (NoRecords(rs))
        return;
    CurrentRecord(rs);
    const Recordset::Bookmark kept = rs->bookmark();
    int counter = 0;
    for (rs->moveFirst(); !rs->isEOF(); rs->moveNext()) {
        ++counter;
        if (rs->value(QStringLiteral("Counter")).toInt() == counter)
            continue;
        if (!rs->edit() || !rs->setValue(QStringLiteral("Counter"), counter) || !rs->update()) {
            rs->cancelUpdate();
            ErrorHandle::ShowPendingError();
            break;
        }
    }
    rs->setBookmark(kept);
}

// Requeried on each call so that rows saved since the last one count. With no rows Max is null,
// which reads as 0 and becomes 1.
int frmAssistantTextualList::nextCounter()
{
    if (!m_nextCounter || !m_nextCounter->requery() || NoRecords(m_nextCounter.get()))
        return 1;
    const int next = m_nextCounter->value(0).toInt();
    return next != 0 ? next : 1;
}

// Replaces the shown text with the non-null volumes in row order. Rows are read by index, so the
// current record the user stands on does not move. An empty table gives an empty text, which is
// why setTextualList avoids this call when there are no rows.
void frmAssistantTextualList::composeText()
{
    // without the table the text given stays as it is
    if (const Recordset *rs = m_data.recordset.get()) {
        QStringList volumes;
        const int volume = rs->fieldIndex(QStringLiteral("Volume"));
        for (int i = 0; volume >= 0 && i < rs->recordCount(); ++i) {
            const QVariant value = rs->valueAt(i, volume);
            if (!value.isNull())
                volumes << mdlDecimalInString::NumberToLocaleText(value.toDouble()).trimmed();
        }
        txtResult->setText(volumes.join(txtDelimiter->text()));
        txtResult->setCursorPosition(0);
    }
    showOverflow();
}

void frmAssistantTextualList::showOverflow()
{
    // A limit of 0 means none. Delimiters count too: "12,5; 7,25" takes 10 characters and just
    // fits a limit of 10.
    lblOverflow->setVisible(m_textMaxLength > 0 && txtResult->text().size() > m_textMaxLength);
}

void frmAssistantTextualList::showRowCount()
{
    const Recordset *rs = m_data.recordset.get();
    lblRowCount->setText(QString::number(NoRecords(rs) ? 0 : rs->recordCount()));
}

QString frmAssistantTextualList::TextualList() const
{
    return txtResult->text();
}

// Takes the delimiter from the text and, if the document has no rows yet, fills the table from it.
// Rows that already exist win: the text is then composed again from them and the given one is
// dropped.
void frmAssistantTextualList::setTextualList(const QString &text)
{
    txtResult->setText(text);
    QString delimiter = FirstNonNumericTillNumeric(text);
    if (delimiter.isEmpty())
        delimiter = QStringLiteral(";");
    {
        // Without the blocker the new delimiter would trigger composeText, which would wipe the
        // given text while the table is empty.
        const QSignalBlocker quiet(txtDelimiter);
        txtDelimiter->setText(delimiter);
    }
    if (!hasRows() && !text.trimmed().isEmpty() && readVolumesFromText(text, delimiter)) {
        DataRefresh();
        MsgBox(QString::fromUtf8(VolumesRead), MessageSeam::Information);
        return;
    }
    if (hasRows())
        composeText();
    else
        showOverflow();
}

// Stores one row per non-blank piece, numbered from 1 without gaps: "12,5;7,2;" split at ";" gives
// rows 1 and 2. The result says whether a row was stored, so a failure at the third piece returns
// true and one at the first returns false.
bool frmAssistantTextualList::readVolumesFromText(const QString &text, const QString &delimiter)
{
    if (!m_data.recordset)
        return false;
    QVariantList pieces;
    zavUtilities::SplitToVariantArray(text, delimiter, pieces);
    Recordset &rs = *m_data.recordset;
    int counter = 0;
    for (const QVariant &piece : std::as_const(pieces)) {
        if (piece.toString().trimmed().isEmpty())
            continue; // a delimiter at the end or twice in a row holds no volume
        ++counter;
        const bool written = rs.addNew() && rs.setValue(QStringLiteral("ND"), m_document.nd)
            && rs.setValue(QStringLiteral("DocType"), m_document.docType)
            && rs.setValue(QStringLiteral("Volume"), mdlDecimalInString::ToDouble(piece))
            && rs.setValue(QStringLiteral("Counter"), counter) && rs.update();
        if (!written) {
            rs.cancelUpdate();
            ErrorHandle::ShowPendingError();
            return counter > 1;
        }
    }
    return counter > 0;
}

// Refreshes the warning at once, so the limit may be set before or after the text.
void frmAssistantTextualList::setTextMaxLength(int length)
{
    m_textMaxLength = length;
    showOverflow();
}

void frmAssistantTextualList::setTranspCount(int count)
{
    m_transpCount = count;
    lblTranspCount->setText(QString::number(count));
}

// Takes the first run of non-digits between numbers, but holds back a lone point or comma as a
// possible decimal mark until a later run decides. "1,5; 2" gives "; ", "1,5,2" gives "," because
// the mark repeats, and "1.5,2" gives "," because the marks differ. A single number with nothing
// after it gives an empty string, for which setTextualList uses ";".
QString frmAssistantTextualList::FirstNonNumericTillNumeric(const QString &text)
{
    QString candidate;
    QString run;
    bool seenDigit = false;
    for (QChar ch : text) {
        if (!isDigit(ch)) {
            run.append(ch);
            continue;
        }
        // a run before the first number separates nothing
        if (!run.isEmpty() && seenDigit) {
            if (candidate.isEmpty() && isDecimalMark(run))
                candidate = run;
            else if (candidate.isEmpty() || run == candidate || !isDecimalMark(run))
                return run;
            else
                return QStringLiteral(",");
        }
        run.clear();
        seenDigit = true;
    }
    // Text after the last number counts as a run as well: "7;" gives ";".
    if (!run.isEmpty() && seenDigit)
        return run;
    return candidate;
}

// A missing or non-numeric counter gets the next number, and the hidden key columns get the
// document. Validation comes last, so it sees the filled values.
void frmAssistantTextualList::onBeforeUpdate(bool &Cancel)
{
    bool numeric = false;
    m_grid->Columns(ColCounter).Text().trimmed().toInt(&numeric);
    if (!numeric)
        m_grid->Columns(ColCounter).setText(QString::number(nextCounter()));
    m_grid->Columns(ColND).setText(m_document.nd);
    m_grid->Columns(ColDocType).setText(QString::number(m_document.docType));
    m_gridHelper->OnBeforeUpdateValidate(Cancel);
    // Empty rows can be looked for only once this row is in the recordset, so that work is queued;
    // the flag keeps several saves from queuing it more than once.
    if (!Cancel && !m_savePending) {
        m_savePending = true;
        QTimer::singleShot(0, this, &frmAssistantTextualList::afterRowSaved);
    }
}

// A row saved without a volume is removed; the others keep their order.
void frmAssistantTextualList::afterRowSaved()
{
    m_savePending = false;
    Recordset *rs = m_data.recordset.get();
    // The scan runs on a clone so that it does not move the current record of the grid's
    // recordset.
    std::unique_ptr<Recordset> clone = rs ? rs->clone() : nullptr;
    if (!clone)
        return;
    bool deleted = false;
    for (clone->moveFirst(); !clone->isEOF(); clone->moveNext()) {
        if (!clone->value(QStringLiteral("Volume")).isNull())
            continue;
        if (!clone->deleteRecord()) {
            ErrorHandle::ShowPendingError();
            break;
        }
        deleted = true;
    }
    clone.reset();
    if (deleted) {
        // The recordset may have stood on a deleted row, so it gets a current one before the grid
        // reloads. The column is noted first and put back afterwards.
        const int column = std::max(0, m_grid->Col());
        CurrentRecord(rs);
        m_grid->ReOpen();
        m_grid->setCol(column);
    }
    showRowCount();
    composeText();
}

void frmAssistantTextualList::onKeyDown(int &KeyCode, int &Shift)
{
    if (KeyCode == KeyDeleteCode && m_grid->SelBookmarksCount() > 0) {
        mdlGrid::DeleteMarkedRows(*m_grid, m_data, true, true);
        // The key is used up; the helper below then sees code 0 and not a second Delete.
        KeyCode = 0;
        m_grid->setFocus();
        showRowCount();
        composeText();
    }
    m_gridHelper->OnKeyDown(KeyCode, Shift);
}

void frmAssistantTextualList::onKeyPress(int &KeyAscii)
{
    // Space marks a row only when some are marked already; otherwise it goes to the helper as a
    // typed character.
    if (KeyAscii == KeySpaceAscii && m_grid->SelBookmarksCount() > 0)
        mdlGrid::MarkRowOnSpace(KeyAscii, *m_grid, m_data);
    m_gridHelper->OnKeyPressValidate(KeyAscii);
}

// Update raises BeforeUpdate, which queues afterRowSaved; here that is run at once, because
// callers go on to read the rows or close the dialog.
void frmAssistantTextualList::commitPendingRow()
{
    if (m_grid && m_data.recordset && m_grid->DataChanged())
        m_grid->Update();
    if (m_savePending)
        afterRowSaved();
}

// The text is composed after the last row is saved, so the length is checked on what the caller
// will get. A text that is too long keeps the dialog open.
void frmAssistantTextualList::onOk()
{
    commitPendingRow();
    composeText();
    const int length = int(TextualList().size());
    if (m_textMaxLength > 0 && length > m_textMaxLength) {
        MsgBox(QStringLiteral("Перечисленные объёмы не помещаются в графу: %1 знаков при допустимых %2. "
                              "Сократите список или выберите более короткий разделитель.")
                   .arg(length)
                   .arg(m_textMaxLength),
               MessageSeam::Exclamation);
        return;
    }
    m_userActOk = true;
    accept();
}

void frmAssistantTextualList::showEvent(QShowEvent *event)
{
    m_userActOk = false;
    QDialog::showEvent(event);
}

// Both accept and reject end here, so cancelling keeps the edited rows too; the caller tells the
// two apart by UserActOk. ReOpen lets the grid read the new numbers.
void frmAssistantTextualList::done(int result)
{
    commitPendingRow();
    renumber();
    if (m_grid->DataSource())
        m_grid->ReOpen();
    QDialog::done(result);
}

bool frmAssistantTextualList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::FocusOut) {
        // the cell editor takes the focus inside the grid; only leaving the grid commits
        QTimer::singleShot(0, this, [this] {
            // During FocusOut the new focus is not settled yet, so it is read from the event loop.
            // No focus at all, as when the user switches to another application, also commits.
            QWidget *focus = QApplication::focusWidget();
            if (!focus || (focus != m_grid && !m_grid->isAncestorOf(focus)))
                commitPendingRow();
        });
    }
    return QDialog::eventFilter(watched, event);
}
