/*
 * Runs the TIR carnet window on top of PageDocForm, adding two sub-tables, the XML mode and
 * commands that fill boxes. After loading, the session's rows go to Tir_XxFormGrids, and a move in
 * the consignments grid comes back through followConsignment, which saves the boxes of the row
 * left and then fills them from the new one. m_shownConsignment remembers which row the boxes
 * hold, because the grid has already moved when that save runs. A refresh writes those boxes
 * before the rows are loaded again, and closing hands over pending grid edits before the rows are
 * let go.
 */
#include "forms/pages/Tir_XxForm.h"

#include "archive/xmlview/mdlXmlView.h"
#include "forms/xmlview/clsXmlView.h"

#include "rules/filling/mdlEditAutoFill.h"

#include "documents/boxes/GrafaClass.h"
#include "documents/boxes/mdlGrafaTemplates.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/session/DocumentSession.h"
#include "forms/commands/mdlButtonsDocForm.h"
#include "forms/commands/mdlButtonsEdit.h"
#include "forms/pages/Tir_XxFormGrids.h"
#include "forms/pages/Tir_XxFormLayout.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/ui/BoundBoxes.h"

#include <QCheckBox>
#include <QLabel>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

const QString kSavePlace = QStringLiteral("при сохранении данных (вероятно, изменения не сохранены)");
constexpr int kInformation = 64;

// The carrier's boxes "= Перевозчик" copies into the principal's, pair by pair.
const char *const kCarrierToPrincipal[][2] = {
    {"G501", "FAGENTNAME"},
    {"G502", "FAGENTADDR"},
    {"DRIVE_ABC2", "Princ_CountryCode"},
    {"Carrier_PostalCode", "Princ_PostalCode"},
    {"Carrier_Region", "Princ_Region"},
    {"Carrier_City", "Princ_City"},
    {"Carrier_StreetHouse", "Princ_StreetHouse"},
};
// The same seven boxes, in the same order, as the targets in kCarrierToPrincipal. A box that both
// buttons are to fill belongs in both lists.
const char *const kPrincipal[] = {"FAGENTNAME", "FAGENTADDR", "Princ_CountryCode", "Princ_PostalCode",
                                  "Princ_Region", "Princ_City", "Princ_StreetHouse"};

QString onlyOneGoodsNote()
{
    return QStringLiteral("Обратите внимание, что партия в адрес одной \r\n"
                          "таможни назначения должна быть представлена только одним товаром.\r\n"
                          "\r\n"
                          "Не забудьте заполнить\r\n"
                          "-- общее количество товаров в партии,\r\n"
                          "-- общий вес товаров партии,\r\n"
                          "-- общую стоимость товаров в партии.");
}

// Reads single-line and multi-line text boxes. Any other widget gives an empty string, and so does
// null, since qobject_cast passes null through; callers may hand in a FindGrafa result unchecked.
QString textOf(const QWidget *box)
{
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (auto *text = qobject_cast<const QPlainTextEdit *>(box))
        return text->toPlainText();
    return {};
}

} // namespace

// The base class is constructed before the members, so it receives just the address of
// DataConsignment. In the body the grids object has to exist before connectControls, which
// connects to its signal.
Tir_XxForm::Tir_XxForm(QWidget *parent)
    : PageDocForm(QStringLiteral("Tir_XxForm"), QStringLiteral("Книжка МДП"), Tir_XxFormLayout::table(),
                  {{QString::fromLatin1(Tir_XxFormLayout::ConsignmentGroup), &DataConsignment}}, parent)
{
    DataConsignment.recordSource = QStringLiteral("DataConsignment");
    DataPresDocs.recordSource = QStringLiteral("DataPresDocs");
    auto *consignments = qobject_cast<TDBGrid *>(control(QStringLiteral("GridConsignment")));
    auto *presDocs = qobject_cast<TDBGrid *>(control(QStringLiteral("GridPresDocs")));
    m_grids = std::make_unique<Tir_XxFormGrids>(this, consignments, presDocs, &DataConsignment, &DataPresDocs);
    if (QWidget *label = control(QStringLiteral("lblXmlView")))
        label->hide(); // it keeps the document's XML mode, it shows nothing
    connectControls();
}

// Defined here because the unique_ptr members need the full types of Tir_XxFormGrids and
// clsXmlView to delete them; the header only declares those classes.
Tir_XxForm::~Tir_XxForm() = default;

void Tir_XxForm::connectControls()
{
    for (int i = 0; i < 2; ++i)
        if (auto *button = qobject_cast<QPushButton *>(control(QStringLiteral("cmdPrincipalAutofill_%1").arg(i))))
            connect(button, &QPushButton::clicked, this, [this, i] { cmdPrincipalAutofill_Click(i); });
    for (int i = 0; i < 3; ++i)
        if (auto *check = qobject_cast<QCheckBox *>(control(QStringLiteral("chkOnlyOneGds_%1").arg(i))))
            connect(check, &QCheckBox::clicked, this, [this, i] { chkOnlyOneGds_Click(i); });
    connect(m_grids.get(), &Tir_XxFormGrids::consignmentMoved, this, &Tir_XxForm::followConsignment);
}

// --- the member contract ---

int Tir_XxForm::JournalType() const
{
    const Recordset *header = DataMain.recordset.get();
    // The 0 returned here also stands for a missing header, which is why DocId reads the field
    // itself instead of calling this method.
    if (!header || !header->hasCurrent() || !header->hasField(QStringLiteral("JournalType")))
        return 0;
    return header->value(QStringLiteral("JournalType")).toInt();
}

int Tir_XxForm::DocId() const
{
    const Recordset *header = DataMain.recordset.get();
    if (!header || !header->hasCurrent() || !header->hasField(QStringLiteral("JournalType")))
        return -1;
    // toInt gives 0 for text that is not a number, which would pass as kind 5; the flag turns that
    // case into -1. A stored 2 gives 2 + 5 = 7, a stored 4 gives -1.
    bool number = false;
    const int type = header->value(QStringLiteral("JournalType")).toInt(&number);
    return number && type >= 0 && type <= 3 ? type + 5 : -1;
}

DataControl *Tir_XxForm::GetGridDataSource(QWidget *grid) { return m_grids->GetGridDataSource(grid); }

QWidget *Tir_XxForm::FindGrafa(const QString &FieldName)
{
    // The map is filled on the first lookup. If two widgets carry the same column, the first one
    // found is kept. Upper-case keys let G501 and g501 find the same box; a column not in the map
    // goes to the base class.
    if (m_boxesByColumn.isEmpty())
        for (QWidget *w : findChildren<QWidget *>()) {
            const QString column = binder().column(w).toUpper();
            if (!column.isEmpty() && !m_boxesByColumn.contains(column))
                m_boxesByColumn.insert(column, w);
        }
    if (QWidget *box = m_boxesByColumn.value(FieldName.toUpper()))
        return box;
    return PageDocForm::FindGrafa(FieldName);
}

DataControl *Tir_XxForm::dataControlNamed(const QString &name)
{
    if (name.compare(QLatin1String("DataConsignment"), Qt::CaseInsensitive) == 0)
        return &DataConsignment;
    if (name.compare(QLatin1String("DataPresDocs"), Qt::CaseInsensitive) == 0)
        return &DataPresDocs;
    return PageDocForm::dataControlNamed(name);
}

// The reverse of dataControlNamed, by address. A sub-table added to the window needs a branch in
// both methods.
QString Tir_XxForm::nameOfDataControl(const DataControl *data) const
{
    if (data == &DataConsignment)
        return QStringLiteral("DataConsignment");
    if (data == &DataPresDocs)
        return QStringLiteral("DataPresDocs");
    return PageDocForm::nameOfDataControl(data);
}

// --- load, refresh, save ---

void Tir_XxForm::afterLoad()
{
    refreshSubTables();
    activateXmlView();
}

void Tir_XxForm::DataRefresh()
{
    // Unsaved text in the boxes has to be written first, since refreshSubTables fills them from
    // the rows again and would overwrite it.
    saveConsignment();
    PageDocForm::DataRefresh();
    if (objXmlView)
        objXmlView->ShowStoredMode(); // the mode of the row shown anew
    refreshSubTables();
}

// The consignments (made from the old header fields when the carnet has none) and the
// presented documents of the session, in their grids and, the current one, in its boxes.
void Tir_XxForm::refreshSubTables()
{
    DocumentSession *session = CurrentDocument::Session();
    // A session that is not loaded, or whose nd differs from the window's, counts as none, and the
    // grids are then shown empty.
    if (!session || session->nd() != ND() || !session->isLoaded())
        session = nullptr;
    if (session) {
        session->readCarnetConsignments();
        session->readCarnetDocuments();
        // Rows the session reads again (the consignments made at opening, once written) are shown
        // again once the save that read them is over.
        disconnect(m_sessionLink);
        m_sessionLink = connect(session, &DocumentSession::subTableChanged, this, [this, session](int table) {
            if (table != DocumentSession::CarnetConsignments && table != DocumentSession::CarnetDocuments)
                return;
            // A timer of 0 fires when control is back in the event loop. The tables are fetched at
            // that moment rather than captured, because the session may have replaced them in
            // between.
            QTimer::singleShot(0, this, [this, session] {
                const Recordset *rows = session->subTable(DocumentSession::CarnetConsignments);
                const Recordset *docs = session->subTable(DocumentSession::CarnetDocuments);
                // A list is stale when the window has no recordset for it or its clone no longer
                // shares rows with the session's table. Otherwise the grids are not rebuilt.
                const bool stale = (rows && (!DataConsignment.recordset || !rows->sharesRowsWith(*DataConsignment.recordset)))
                    || (docs && (!DataPresDocs.recordset || !docs->sharesRowsWith(*DataPresDocs.recordset)));
                if (stale && IsLoaded && session->nd() == ND())
                    m_grids->Refresh(session);
            });
        });
    }
    m_grids->Refresh(session);
    PendingError::clear();
}

bool Tir_XxForm::OnSave()
{
    if (!IsLoaded)
        return true;
    m_grids->UpdateRecords();
    const bool saved = mdlButtons::SaveDocForm(this);
    // saveConsignment stands to the left of && so that it runs even when the header was refused;
    // the result is true only if both succeeded.
    return saveConsignment() && saved;
}

// The boxes of the consignment shown, when the user changed one, through the session (which
// writes the old header fields back in the same transaction); a refused save is offered again.
bool Tir_XxForm::saveConsignment()
{
    DocumentSession *session = CurrentDocument::Session();
    Recordset *rows = DataConsignment.recordset.get();
    // Having nothing to write counts as success: no consignment in the boxes, no rows, no matching
    // session or no changed box.
    if (!m_shownConsignment || !rows || !session || session->nd() != ND() || !binder().changed(DataConsignment))
        return true;
    // Suppose the boxes show bookmark 3 and the grid already stands on 5: the recordset goes to 3,
    // the boxes are submitted, and it returns to 5. A value of -1 means there is no row to return
    // to.
    const int current = rows->hasCurrent() ? rows->bookmark() : -1;
    if (!rows->setBookmark(*m_shownConsignment)) {
        PendingError::clear();
        return false;
    }
    const DocumentBinder::Row row {&DataConsignment, false, *m_shownConsignment, DocumentSession::CarnetConsignments};
    // The session's failure reports are off during the loop, so a refused attempt is put to the
    // user by HandleDbError alone. The former setting is restored afterwards.
    const bool reports = session->reportsFailures();
    session->setReportsFailures(false);
    bool saved = false;
    while (!(saved = binder().submit(*session, {row}))) {
        const int answer = ErrorHandle::HandleDbError(kSavePlace);
        PendingError::clear();
        if (answer != ErrorHandle::Retry)
            break;
    }
    session->setReportsFailures(reports);
    if (current >= 0 && rows->isOpen())
        rows->setBookmark(current);
    PendingError::clear();
    return saved;
}

// --- the current consignment in its boxes ---

void Tir_XxForm::followConsignment()
{
    // saveConsignment moves the recordset to the old row and back, which can signal another move;
    // the flag drops such nested calls. Saving comes first because showConsignment overwrites both
    // the boxes and m_shownConsignment.
    if (m_following)
        return;
    m_following = true;
    saveConsignment();
    showConsignment();
    m_following = false;
}

void Tir_XxForm::showConsignment()
{
    Recordset *rows = DataConsignment.recordset.get();
    const bool usable = rows && rows->isOpen() && rows->hasCurrent();
    m_shownConsignment = usable ? std::optional<int>(rows->bookmark()) : std::nullopt;
    if (usable) {
        binder().show(DataConsignment);
    } else {
        // Only boxes bound to DataConsignment are blanked. The change mark is taken off after the
        // clearing, so that a blanked box is not taken for an edit to be saved.
        for (QWidget *box : consignmentGroup()->findChildren<QWidget *>())
            if (binder().data(box) == &DataConsignment) {
                if (auto *line = qobject_cast<QLineEdit *>(box))
                    line->clear();
                else if (auto *text = qobject_cast<QPlainTextEdit *>(box))
                    text->clear();
                BoundBoxes::setChanged(box, false);
            }
    }
    // The boxes of the consignment and their groups take input only while there is a current one.
    for (const char *group : {"Frame2_1", "Frame2_2"})
        if (QWidget *frame = control(QString::fromLatin1(group)))
            frame->setEnabled(usable);
    PendingError::clear();
}

QWidget *Tir_XxForm::consignmentGroup() const
{
    QWidget *group = control(QString::fromLatin1(Tir_XxFormLayout::ConsignmentGroup));
    return group ? group : const_cast<Tir_XxForm *>(this);
}

// --- the window's own commands ---

void Tir_XxForm::copyBox(const QString &from, const QString &to)
{
    QWidget *source = FindGrafa(from);
    QWidget *target = FindGrafa(to);
    PendingError::clear();
    if (!source || !target)
        return;
    const QString text = textOf(source);
    // An empty source empties the target as well. Setting the text resets Qt's own modified flag,
    // so the box is marked as changed afterwards; without the mark the copy would not count as an
    // edit.
    if (auto *line = qobject_cast<QLineEdit *>(target)) {
        line->setText(text);
        BoundBoxes::setChanged(line, true);
    } else if (auto *box = qobject_cast<QPlainTextEdit *>(target)) {
        box->setPlainText(text);
        box->document()->setModified(true);
        binder().noteChanged(box);
    }
}

void Tir_XxForm::cmdPrincipalAutofill_Click(int Index)
{
    // 0 copies the carrier's boxes, for instance G501 to FAGENTNAME; any other index puts sample
    // values into the principal's boxes.
    if (Index == 0) {
        for (const auto &pair : kCarrierToPrincipal)
            copyBox(QString::fromLatin1(pair[0]), QString::fromLatin1(pair[1]));
        return;
    }
    for (const char *field : kPrincipal)
        if (QWidget *box = FindGrafa(QString::fromLatin1(field)))
            mdlGrafaTemplates::PutSampleValue(this, box, false);
    PendingError::clear();
}

void Tir_XxForm::chkOnlyOneGds_Click(int Index)
{
    // Clicks are ignored until the window is activated. Ticking shows the note, and unticking asks
    // about recalculating the totals.
    if (!IsActivated)
        return;
    auto *check = qobject_cast<QCheckBox *>(control(QStringLiteral("chkOnlyOneGds_%1").arg(Index)));
    if (check && check->isChecked())
        MsgBox(onlyOneGoodsNote(), kInformation);
    else if (check)
        mdlEditAuto::AskRecalcTotals(this);
}

void Tir_XxForm::activateXmlView()
{
    QMap<int, QCheckBox *> boxes;
    // The page has these boxes for 0, 1 and 4 to 8. The map keeps each box under its own number,
    // so the gap at 2 and 3 shifts nothing.
    for (int index = 0; index <= 8; ++index)
        if (auto *box = qobject_cast<QCheckBox *>(control(QStringLiteral("chkXmlView_%1").arg(index))))
            boxes.insert(index, box);
    // The object is stored and connected before Activate, so that a fragment requested during the
    // activation reaches its slot, which returns early while objXmlView is null.
    objXmlView = std::make_unique<clsXmlView>();
    connect(objXmlView.get(), &clsXmlView::Change, this, &Tir_XxForm::objXmlView_Change);
    connect(objXmlView.get(), &clsXmlView::EnsureXmlViewFragment, this, &Tir_XxForm::objXmlView_EnsureXmlViewFragment);
    // Queued: the move runs once the click has finished switching every box.
    connect(objXmlView.get(), &clsXmlView::MigrateToXml, this, &Tir_XxForm::objXmlView_MigrateToXml, Qt::QueuedConnection);
    objXmlView->Activate(qobject_cast<QLabel *>(control(QStringLiteral("lblXmlView"))), boxes);
}

void Tir_XxForm::objXmlView_Change()
{
    // Every "для XML" box stays in front of the fragment it switches.
    for (int index = 0; index <= 8; ++index)
        if (QWidget *box = control(QStringLiteral("chkXmlView_%1").arg(index)))
            box->raise();
}

void Tir_XxForm::objXmlView_EnsureXmlViewFragment(int Index)
{
    // Index 0 gives picCsgnrAddr, hence the panels picCsgnrAddr_0 and picCsgnrAddr_1 and the box
    // chkXmlView_0. An index without a pair, such as 2, is ignored.
    const char *pair = Tir_XxFormLayout::picturePair(Index);
    if (!objXmlView || !pair)
        return;
    const QString array = QString::fromLatin1(pair);
    objXmlView->EnsureViewFragmentDetails(Index, {control(array + QStringLiteral("_0")), control(array + QStringLiteral("_1"))},
                                          qobject_cast<QCheckBox *>(control(QStringLiteral("chkXmlView_%1").arg(Index))));
}

void Tir_XxForm::objXmlView_MigrateToXml()
{
    if (!IsLoaded)
        return;
    // Saving comes first so that the migration works on what the boxes hold; the window is read
    // again afterwards because the stored data may have changed.
    OnSave();
    mdlXmlView::AskMigrateToXml(DocId(), ND());
    DataRefresh();
    ErrorHandle::ShowPendingError(QStringLiteral("objXmlView_MigrateToXml"));
}

// --- leaving a box ---

void Tir_XxForm::boxLeft(QWidget *box)
{
    // Leaving the consignor's or the consignee's name saves the window: the consignment and the
    // old header fields are written at once.
    const QString name = box ? box->objectName() : QString();
    if ((name == QLatin1String("txtConsignmentField_0") || name == QLatin1String("txtConsignmentField_3"))
        && BoundBoxes::changed(box))
        OnSave();
    // The warehouse licence and the customs post fill the address of the place of delivery from the
    // post; the first office of destination its name.
    const QString column = binder().column(box).toUpper();
    // The licence box takes the post from the GA3 box, while GA3 and G531 use their own text. Of
    // the last two arguments one names the column to fill and the other stays empty.
    if (column == QLatin1String("A_NLIC"))
        mdlButtons::FillDestCustomsAddress(this, textOf(FindGrafa(QStringLiteral("GA3"))).trimmed(), QString(),
                                           QStringLiteral("GA1"));
    else if (column == QLatin1String("GA3"))
        mdlButtons::FillDestCustomsAddress(this, textOf(box).trimmed(), QString(), QStringLiteral("GA1"));
    else if (column == QLatin1String("G531"))
        mdlButtons::FillDestCustomsAddress(this, textOf(box).trimmed(), QStringLiteral("G53"), QString());
    PendingError::clear();
    PageDocForm::boxLeft(box);
}

void Tir_XxForm::closeEvent(QCloseEvent *event)
{
    if (IsLoaded)
        m_grids->UpdateRecords();
    PageDocForm::closeEvent(event);
    // The link is cut before the grids are released, so that a later change of a sub-table starts
    // no new refresh.
    disconnect(m_sessionLink);
    m_grids->Release();
    objXmlView.reset();
    m_shownConsignment.reset();
}
