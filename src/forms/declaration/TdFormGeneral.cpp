/*
 * Runs the window of a transit declaration: it builds the page from a layout table, shows a header
 * row and one goods row in its boxes, and writes the user's changes back through the document
 * session. DataMain carries the header and Data1 the goods item, each as a clone of the shared
 * recordset set to the same bookmark. The first show loads the form, activation rereads the goods
 * rows, and unloading saves and releases what the load made, so that a later show loads again.
 * Saving goes by the changed marks of the boxes and leaves a refused value in m_saveRefused, on
 * which the callers then question the user.
 */
#include "forms/declaration/TdFormGeneral.h"

#include "documents/boxes/InvalidBoxes.h"
#include "forms/declaration/TdFormGrids.h"

#include "documents/boxes/GrafaClass.h"
#include "documents/boxes/GrafaUtilities.h"
#include "documents/boxes/clsExtTextBox.h"
#include "documents/boxes/clsFormExtTextBoxes.h"
#include "documents/boxes/mdlVisibility.h"
#include "forms/declaration/TdFormBoxEvents.h"
#include "forms/declaration/ScrolledPage.h"
#include "forms/declaration/TdFormPageBuilder.h"
#include "forms/declaration/TdFormTransfer.h"
#include "forms/xmlview/clsXmlView.h"
#include "forms/declaration/DeclGoodsForm.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/mdlButtonsDocument.h"
#include "documents/kinds/mdlTdFormFormSetter.h"
#include "foundation/ui/zavUtilitiesForms.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "documents/kinds/mdlCU2011.h"
#include "documents/kinds/mdlGoodsItems.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "documents/session/DocumentSession.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/ui/mdlStatusLine.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/ui/clsExtWndProc.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/ui/DateControls.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/ui/FormKeyPreview.h"
#include "foundation/ui/MWheel.h"
#include "foundation/ui/Scrolling.h"
#include "foundation/ui/Twips.h"
#include "foundation/ui/mdlColors.h"
#include "foundation/ui/mdlFormUtilities.h"
#include "foundation/ui/zavUtilitiesAdd.h"
#include "shell/app/UtilitiesShell.h"
#include "reference/classifiers/mdlClassificatorCommon.h"
#include "rules/twins/HeaderFills.h"
#include "rules/parties/mdlEditAuto.h"
#include "documents/kinds/mdlVerifying.h"
#include "documents/session/DocumentHost.h"
#include "shell/commands/NetUtils.h"
#include "forms/commands/mdlButtonsDocForm.h"
#include "forms/commands/mdlButtonsEdit.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/ConfigClass.h"
#include "shell/settings/UtilitiesSettings.h"
#include "shell/settings/clsCustProgVer.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

// Raised just around a move of the shared goods rows and lowered straight after. No scope guard
// does this, so a return put between the two assignments would leave it raised.
bool gAllowGoodsMove = false;
// Raised while the goods list opened from this form is at work; a load of the form lowers it
// again.
bool gChoiceInProgress = false;

namespace {

// The name given to the classifier and status line callers. It differs from objectName(), which
// goes into the key of the saved window placement.
const QString kFormName = QStringLiteral("QENPrimFormNew");
// Below this program version, and when no version object exists, an empty blank number is
// accepted.
constexpr int kBlankRequiredVersion = 381;
constexpr int kMemoBoxLength = 4000;
constexpr double kPageFontPoints = 7.5;

// The pictures whose right click offers the hidden boxes under the mouse.
const QStringList kPictureArrays {
    QStringLiteral("picFormPart"),          QStringLiteral("picPresDocs"),
    QStringLiteral("picCarrierDrivers"),    QStringLiteral("picXmlAddr"),
    QStringLiteral("picXmlConsignorPerson"), QStringLiteral("picXmlConsigneePerson"),
    QStringLiteral("picXmlDriveCar"),       QStringLiteral("picXmlDriveCarPreced"),
    QStringLiteral("picXmlTrailer"),        QStringLiteral("picXmlTrailerPreced"),
    QStringLiteral("picXmlPrincipalPerson"), QStringLiteral("picXmlPrincipalPersonName"),
    QStringLiteral("picXmlPrincipalPersonIdCard"), QStringLiteral("picXmlCarrierPersonIdCard"),
};

// "tExporter_12" -> ("tExporter", 12); index -1 for a single control.
QString splitName(const QString &name, int &index)
{
    // The greedy first group takes everything up to the last underscore followed by digits, so
    // "Gr01_2" gives ("Gr01", 2) while "picXmlAddr" comes back whole with -1.
    static const QRegularExpression element(QStringLiteral("^(.*)_([0-9]+)$"));
    const QRegularExpressionMatch m = element.match(name);
    index = m.hasMatch() ? m.captured(2).toInt() : -1;
    return m.hasMatch() ? m.captured(1) : name;
}

DocumentHost *mainForm() { return documentHost(); }

// A null, a closed and an empty recordset all count as having no rows, so callers may move or read
// right after this test.
bool hasRows(const Recordset *rs) { return rs && rs->isOpen() && rs->recordCount() > 0; }

} // namespace

// The general page passes false for repositioning, so its activation shows the goods item again
// without telling the grids about a new one.
TdFormGeneral::TdFormGeneral(QWidget *parent)
    : TdFormGeneral(QStringLiteral("TdFormGeneral"), TdFormLayout::general(), false, parent)
{
}

TdFormGeneral::TdFormGeneral(const QString &name, const TdFormLayout::Table &page, bool repositionOnActivate,
                             QWidget *parent)
    : QWidget(parent), m_repositionOnActivate(repositionOnActivate)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Транзитная декларация"));
    buildPage(page);
    new TdFormBoxEvents(this);
}

// Form_Unload sets Grafa to null after deleting it, so a form destroyed after its unload does not
// delete it twice.
TdFormGeneral::~TdFormGeneral()
{
    DestroyWndProcClasses();
    delete Grafa;
}

// --- the page ---

void TdFormGeneral::buildPage(const TdFormLayout::Table &table)
{
    // The blank's small print: the page is laid out for an 8-point face.
    const ScrolledPage scrolled = ScrolledPage::make(this, kPageFontPoints);
    m_area = scrolled.area;
    m_frame1 = scrolled.frame1;
    m_wheel = scrolled.wheel;
    auto *corner = new QWidget(this);
    corner->setObjectName(QStringLiteral("PicConner"));

    // The bindings carry the addresses of the two data control members. Later code tells a goods
    // box from a header box by comparing these pointers.
    const TdFormPageBuilder::Page page = TdFormPageBuilder::Build(m_frame1, &DataMain, &Data1, table);
    m_parts = page.parts;
    m_controls = page.controls;
    m_captions = page.captions;

    auto *tips = new QGroupBox(QStringLiteral("Enter, если:"), m_frame1);
    tips->setObjectName(QStringLiteral("FrameTips"));
    auto *tipsLabel = new QLabel(tips);
    tipsLabel->setObjectName(QStringLiteral("TipsLabel"));
    tipsLabel->setGeometry(4, 16, 300, 40);
    tips->hide();
    TipsData.recordSource = QStringLiteral("KTAM1");
    auto *xmlView = new QLabel(m_frame1);
    xmlView->setObjectName(QStringLiteral("lblXmlView"));
    xmlView->hide();
    // These controls are made here and not by the page builder, so they are entered by hand;
    // otherwise the sorting loop below would miss them.
    for (QWidget *w : {static_cast<QWidget *>(tips), static_cast<QWidget *>(tipsLabel),
                       static_cast<QWidget *>(xmlView), m_frame1})
        m_controls.insert(w->objectName(), w);
    // The layout table names each box's column and rows: the binder takes them from it.
    m_binding.setForm(this);
    for (const TdFormPageBuilder::Page::Binding &b : page.bindings)
        m_binding.addMapping(b.control, b.data, b.column);
    m_binding.addMapping(xmlView, &DataMain, QStringLiteral("FormXml"));

    // Each control is filed under its array name and index: "tExporter_2" goes to
    // m_arrays["tExporter"] at 2, a single control to its own name at -1.
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        int index = -1;
        const QString array = splitName(it.key(), index);
        m_arrays[array].insert(index, it.value());
        if (kPictureArrays.contains(array) || array == QLatin1String("ScrollHider"))
            it.value()->installEventFilter(this);
        // Every control naming a column counts, whatever its kind.
        const QString field = m_binding.column(it.value());
        if (field.isEmpty())
            continue;
        // A column belongs to the goods list when its box is bound to Data1; any other bound box
        // counts as header.
        const bool goods = m_binding.data(it.value()) == &Data1;
        (goods ? m_goodsFields : m_headerFields).append(field);
        if (qobject_cast<QLineEdit *>(it.value()) && DateUtilities::IsDateControl(it.value()))
            m_dateBoxes.append(qobject_cast<QLineEdit *>(it.value()));
    }
    // The mask of a date box writes the typed characters itself, which a text box
    // does not count as typing: a change while the user is in the box is one.
    for (QLineEdit *box : std::as_const(m_dateBoxes)) {
        // m_showing is up while the form fills the boxes itself, so showing a row marks nothing.
        // The focus test keeps out changes that other code makes while the user is elsewhere.
        connect(box, &QLineEdit::textChanged, this, [this, box] {
            if (!m_showing && box->window()->focusWidget() == box)
                box->setModified(true);
        });
    }
    // The presented documents of the current goods item and the carrier's drivers.
    m_grids = std::make_unique<TdFormGrids>(this, qobject_cast<TDBGrid *>(control(QStringLiteral("grdPresDocs"))),
                                            qobject_cast<TDBGrid *>(control(QStringLiteral("grdCarrierDrivers"))),
                                            static_cast<const TdFormGrids::Host &>(*this));

    m_frame1->installEventFilter(this);
    FormKeyPreview::install(this, true);
    zavUtilitiesAdd::ConnectFocusHooks(this);
    // A first stacking at the design sizes. Form_Load repeats it once visibility and scaling have
    // had their effect on the parts.
    LayoutFormPartsDesign();
}

// Stacks the parts without gaps in the order of their present tops; the stable sort keeps the
// builder's order for equal tops. Heights of 100, 40 and 60 give tops of 0, 100 and 140 and a page
// 200 high, as wide as the widest part.
void TdFormGeneral::LayoutFormPartsDesign()
{
    QList<QWidget *> ordered = m_parts;
    std::stable_sort(ordered.begin(), ordered.end(), [](QWidget *a, QWidget *b) { return a->y() < b->y(); });
    int top = 0;
    // Visibility is not asked here: a hidden part still takes its height, so one that should leave
    // no gap needs a height of 0.
    for (QWidget *part : std::as_const(ordered)) {
        part->move(0, top);
        part->raise();
        top += part->height();
    }
    // Without parts, or with parts of no height, the frame keeps its size instead of shrinking to
    // nothing.
    if (top > 0) {
        int width = 0;
        for (QWidget *part : std::as_const(ordered))
            width = std::max(width, part->width());
        m_frame1->resize(width, top);
        m_area->widget()->resize(width, top);
    }
    Scrolling::LayoutScrollPanes(this);
}

void TdFormGeneral::ApplyFormVisibility()
{
    // These two are shown before the visibility rules run, so that the rules start from a known
    // state and have the last word.
    for (const char *name : {"Gr01_2", "GName_18"})
        if (QWidget *w = control(QString::fromLatin1(name)))
            w->setVisible(true);
    mdlVisibility::ApplyVisibility(this);
    ErrorHandle::ShowPendingError();
    // Saves without adding a goods item. After a refusal the user is asked, but the answer has no
    // effect here; only Form_Unload acts on it.
    saveBoundData(false);
    if (m_saveRefused)
        Utilities::ConfirmSaveWithInvalidFields(this, false);
}

// Gives the five multi-line boxes their line length in characters and their greatest text length.
// It must run after DataRefresh, since the column sizes are read from the open recordsets.
void TdFormGeneral::SetupMultiLineBoxes()
{
    clsFormExtTextBoxes *boxes = clsExtTextBoxes();
    const struct { const char *name; int lineLength; } lines[] {
        {"tExporter_1", 40}, {"tExporter_2", 40}, {"tImporter_1", 40}, {"tImporter_2", 40}, {"tGoods_0", 60}};
    for (const auto &line : lines) {
        QWidget *box = control(QString::fromLatin1(line.name));
        if (!box)
            continue;
        // The size stays 0 when the box has no recordset or the recordset lacks the column. Such a
        // box gets 4000 just like a memo, while a column of size 255 gives 255.
        DataControl *data = m_binding.source(box);
        const QString field = m_binding.column(box);
        int size = 0;
        if (data && data->recordset && data->recordset->hasField(field))
            size = data->recordset->fieldInfo(data->recordset->fieldIndex(field)).size;
        // A memo column has no size of its own: its box takes what the printed frame can hold at most.
        box->setProperty(mdlExtWndProcedure::MaxLengthProperty, size > 0 ? size : kMemoBoxLength);
        boxes->AddByStrLen(box, line.lineLength, true);
        boxes->Attach(box);
        m_binding.setLineLength(box, line.lineLength);
    }
    // With this setting on, the goods text goes without line framing: its strip is hidden, its
    // handler disabled and its line length put back to 0, undoing what the loop has just set.
    if (ConfigClass::DeclG312DisableExtTextBox()) {
        if (QWidget *strip = control(QStringLiteral("ScrollHider_6")))
            strip->hide();
        boxes->Disable(control(QStringLiteral("tGoods_0")));
        m_binding.setLineLength(control(QStringLiteral("tGoods_0")), 0);
    }
    SetReKeyPressIdle(true);
    PendingError::clear();
}

// Turns a data control's name into its address, in any letter case; other names give null.
// nameOfDataControl goes the opposite way and gives an empty string for a foreign pointer.
DataControl *TdFormGeneral::dataControlNamed(const QString &name)
{
    if (name.compare(QLatin1String("DataMain"), Qt::CaseInsensitive) == 0)
        return &DataMain;
    if (name.compare(QLatin1String("Data1"), Qt::CaseInsensitive) == 0)
        return &Data1;
    return nullptr;
}

QString TdFormGeneral::nameOfDataControl(const DataControl *data) const
{
    if (data == &DataMain)
        return QStringLiteral("DataMain");
    if (data == &Data1)
        return QStringLiteral("Data1");
    return QString();
}

// Made on first use. Form_Unload deletes the object and nulls the pointer, so the next load starts
// with a new one.
clsFormExtTextBoxes *TdFormGeneral::clsExtTextBoxes()
{
    if (!m_extTextBoxes)
        m_extTextBoxes = new clsFormExtTextBoxes(this);
    return m_extTextBoxes;
}

// --- load, activation, unload ---

void TdFormGeneral::placeInMainWindow()
{
    DocumentHost *main = mainForm();
    // Once added, the form has the subwindow as its parent, so a second load leaves at this point.
    // That keeps the window from being added twice and the activation signal from being connected
    // twice.
    if (!main || !main->documentArea() || parentWidget())
        return;
    m_subWindow = main->documentArea()->addSubWindow(this);
    // The first time the window takes the document area, as far as it may grow (a scaled form sizes it
    // when it loads); afterwards it comes back as it was closed (restorePlacement).
    m_subWindow->setGeometry(main->documentArea()->viewport()->rect());
    connect(main->documentArea(), &QMdiArea::subWindowActivated, this, &TdFormGeneral::onSubWindowActivated);
}

// The key joins the form's name with the document kind, and DocId reads the kind from DataMain.
// Placement is therefore restored after Form_Load and saved before the unload drops the
// recordsets; without a header row the kind would be 0.
QString TdFormGeneral::placementKey() const
{
    return mdlFormUtilities::GridSettingsRegistryPath(objectName(), QString::number(DocId()));
}

// The first show does the loading, and so does the first one after an unload, which lowers
// IsLoaded. m_loading sends calls that arrive during the load straight to QWidget, so the load
// does not start inside itself.
void TdFormGeneral::setVisible(bool visible)
{
    if (visible && !IsLoaded && !m_loading) {
        m_loading = true;
        placeInMainWindow();
        Form_Load();
        if (m_subWindow)
            mdlFormUtilities::RestoreFormPlacement(m_subWindow, placementKey());
        m_loading = false;
    }
    QWidget::setVisible(visible);
    if (visible && m_subWindow)
        m_subWindow->show();
}

void TdFormGeneral::onSubWindowActivated(QMdiSubWindow *window)
{
    // Leaving is recognised by the window that was active before, so the deactivation runs once,
    // when this window loses its place, and not on changes between two other windows.
    if (m_lastActive == m_subWindow && window != m_subWindow && m_subWindow)
        Form_Deactivate();
    m_lastActive = window;
    if (window && window == m_subWindow)
        Form_Activate();
}

// The order matters: the data come first, because the later steps need the rows, the kind and the
// column sizes; scaling follows visibility; stacking comes after everything that may alter the
// parts.
void TdFormGeneral::Form_Load()
{
    const QString place = QStringLiteral("Form_Load");
    zavUtilities::BusyCursorGuard busy;
    mdlButtons::PrepareDocForm(this);
    delete Grafa;
    Grafa = new GrafaClass(this);
    zavUtilitiesDB::FreeDbLocks();
    PendingError::clear();
    // Boxes of groups closed for the kind hold nothing: once a load, the rows still holding something are
    // emptied. A refresh clears nothing, so values written since (the goods list's) stay.
    if (Recordset *goods = CurrentDocument::Goods())
        if (auto copy = goods->clone())
            mdlVisibility::ClearClosedGrafas(*copy, CurrentDocument::DocId());
    DataRefresh();
    gChoiceInProgress = false;
    ErrorHandle::ShowPendingError(place);
    ApplyFormVisibility();
    SetupMultiLineBoxes();
    mdlColors::ApplyFormColors(this);
    // The page is scaled once: a form loaded again after an unload keeps its grown page.
    if (!m_scaled) {
        zavUtilitiesAdd::ApplyUserScale(this);
        TdFormPageBuilder::FitCaptions(m_captions);
        m_scaled = true;
    }
    ErrorHandle::ShowPendingError(place);
    mdlCU2011::AdjustFormCU2011(this, ConfigClass::CU2011());
    ErrorHandle::ShowPendingError(place);
    LayoutFormPartsDesign();
    ErrorHandle::ShowPendingError(QStringLiteral("LayoutFormPartsDesign"));
    activateXmlView();
    // Set last: until here commitShownGoods writes nothing and closing the window runs no unload.
    IsLoaded = true;
}

void TdFormGeneral::Form_Activate()
{
    // Typed goods values are written first, because the requery and the move below bring another
    // row into the boxes.
    commitShownGoods();
    zavUtilitiesDB::FreeDbLocks();
    Recordset *goods = CurrentDocument::Goods();
    if (hasRows(goods)) {
        gAllowGoodsMove = true;
        goods->requery();
        // The session tells its views (the main window's goods labels) that the first item is current.
        DocumentSession *session = CurrentDocument::Session();
        // Moving through the session is possible only if these rows are its own; otherwise the
        // recordset is moved directly.
        if (session && session->goods() == goods)
            session->moveGoods(DocumentSession::FirstGoods);
        else
            goods->moveFirst();
        gAllowGoodsMove = false;
        zavUtilities::BusyCursorGuard busy;
    }
    // Goods_Reposition also brings the grids to the item shown, while showGoods deals with the
    // boxes alone.
    if (m_repositionOnActivate)
        Goods_Reposition();
    else
        showGoods();
    ErrorHandle::ShowPendingError();
    // Framing the texts into their lines is no change of the user's.
    QHash<QPlainTextEdit *, bool> modified;
    for (QPlainTextEdit *box : findChildren<QPlainTextEdit *>())
        modified.insert(box, box->document()->isModified());
    clsExtTextBoxes()->Check();
    for (auto it = modified.cbegin(); it != modified.cend(); ++it)
        it.key()->document()->setModified(it.value());
    IsActivated = true;
}

void TdFormGeneral::Form_Deactivate()
{
    mdlStatusLine::ClearStatusText();
    if (IsLoaded)
        saveBoundData(false);
    // After a refused value the user gets the question in place of the pending error message.
    if (m_saveRefused) {
        Utilities::ConfirmSaveWithInvalidFields(this, false);
        return;
    }
    ErrorHandle::ShowPendingError();
}

// Returns false when the user goes back to a refused value; nothing has been released by then and
// the form stays loaded. Otherwise the order counts: the save, the placement and the grids still
// need the open rows, so the recordsets are dropped near the end.
bool TdFormGeneral::Form_Unload()
{
    saveBoundData(false);
    // A value its column cannot hold: back to the form unless the user gives the save up.
    if (m_saveRefused && Utilities::ConfirmSaveWithInvalidFields(this, true))
        return false;
    if (m_subWindow)
        mdlFormUtilities::SaveFormPlacement(m_subWindow, placementKey());
    DestroyWndProcClasses();
    commitGrids();
    mdlButtons::OfferFormValues(this);
    TdFormTransfer::UpdateTrainTransferStatement(this, ExpeditorIdMemo);
    mdlStatusLine::ClearStatusText();
    mdlButtons::FreeDocumentLock(m_nd);
    delete Grafa;
    Grafa = nullptr;
    delete m_extTextBoxes;
    m_extTextBoxes = nullptr;
    if (m_grids)
        m_grids->Release();
    objXmlView.reset();
    for (DataControl *data : {&DataMain, &Data1})
        data->recordset.reset();
    m_shownGoods.reset();
    ErrorHandle::ShowPendingError();
    // The widgets, bindings and scale outlive the unload; lowering this flag is what makes the
    // next show load the data again.
    IsLoaded = false;
    IsActivated = false;
    return true;
}

void TdFormGeneral::closeEvent(QCloseEvent *event)
{
    // A form that is not loaded has nothing to save and closes at once. A false from Form_Unload
    // cancels the close.
    if (IsLoaded && !Form_Unload()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TdFormGeneral::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A layout pass may itself resize the form; without this test the event would start a second
    // pass inside the first.
    if (!Scrolling::LayoutRunning())
        Scrolling::LayoutScrollPanes(this);
    PendingError::clear();
}

// --- the data ---

void TdFormGeneral::followGoods()
{
    // Points Data1 at a new clone of the shared goods rows, standing on the same row if there is a
    // current one. Missing or closed goods leave Data1 without a recordset, which the other
    // methods test for.
    Recordset *goods = CurrentDocument::Goods();
    Data1.database = goods ? goods->database() : nullptr;
    Data1.recordset = goods && goods->isOpen() ? goods->clone() : nullptr;
    if (Data1.recordset && goods->hasCurrent())
        Data1.recordset->setBookmark(goods->bookmark());
    PendingError::clear();
}

void TdFormGeneral::showGoods()
{
    const QScopedValueRollback<bool> showing(m_showing, true);
    followGoods();
    m_binding.show(Data1);
    const bool current = Data1.recordset && Data1.recordset->hasCurrent();
    // The bookmark remembers which row the boxes belong to. Saving goes back to it, so typed
    // values do not land in another row after the shared rows have moved on.
    m_shownGoods = current ? std::optional<int>(Data1.recordset->bookmark()) : std::nullopt;
    if (!current) {
        // No goods row yet: the goods boxes stand empty until the first item is added.
        for (QLineEdit *box : findChildren<QLineEdit *>())
            if (m_binding.source(box) == &Data1) {
                box->clear();
                box->setModified(false);
            }
    }
    // Both steps run after the row is shown, since they correct or fill what now stands in the
    // boxes.
    fixTwoDigitYears();
    autoFillSheets();
}

void TdFormGeneral::showHeader()
{
    const QScopedValueRollback<bool> showing(m_showing, true);
    m_binding.show(DataMain);
}

// The missing twin of each code pair of the header and of the item shown is
// handed to the session and shown; it is written with the user's first change.
void TdFormGeneral::fillTwinCodes()
{
    DocumentSession *session = CurrentDocument::Session();
    // When the session holds another document than the one shown, nothing is filled, so codes do
    // not pass between documents.
    if (!session || session->nd() != m_nd)
        return;
    QList<mdlGoods::TwinCodeFill> fills;
    if (DataMain.recordset && DataMain.recordset->hasCurrent())
        fills << mdlGoods::FillTwinCodes(*DataMain.recordset, false, *session, false);
    // The item is found again by its bookmark; with no item shown, or its row gone, only the
    // header's pairs are filled.
    if (Data1.recordset && m_shownGoods && Data1.recordset->setBookmark(*m_shownGoods))
        fills << mdlGoods::FillTwinCodes(*Data1.recordset, false, *session, true);
    PendingError::clear();
    const QScopedValueRollback<bool> showing(m_showing, true);
    // Only a differing text is set. QLineEdit::setText clears the modified mark, so the filled box
    // does not count as changed by the user.
    for (const mdlGoods::TwinCodeFill &fill : std::as_const(fills))
        if (auto *box = qobject_cast<QLineEdit *>(FindGrafa(fill.column)); box && box->text() != fill.value)
            box->setText(fill.value);
}

// Rebuilds both data controls from the session and goes to the first goods item. It saves nothing
// itself, so a caller with typed changes has to save first, as mnuFileOpenDKD_Click does.
void TdFormGeneral::DataRefresh()
{
    Recordset *goods = CurrentDocument::Goods();
    if (hasRows(goods)) {
        gAllowGoodsMove = true;
        goods->moveFirst();
        gAllowGoodsMove = false;
    }
    // The number comes from the goods rows if there are any, otherwise from the current document.
    // Later fills and saves compare the session with this value before they touch it.
    m_nd = hasRows(goods) && goods->hasField(QStringLiteral("ND")) ? goods->value(QStringLiteral("ND")).toString()
                                                                 : CurrentDocument::ND();
    ErrorHandle::ShowPendingError();
    // The header row is the session's: the boxes show it through a view of it.
    DataMain.recordset.reset();
    DataMain.database = gArchiveDb.get();
    const QString table = Utilities::DocumentTableName(-1, false);
    DataMain.recordSource = table.isEmpty() ? QString()
                                            : QStringLiteral("select * from ") + table
            + QStringLiteral(" where TypeQEN=? and nd =?");
    DocumentSession *session = CurrentDocument::Session();
    if (session && session->nd() == m_nd)
        session->reloadHeader();
    // Without a matching session the header stays null and DataMain keeps no recordset, so the
    // form then has no header row.
    Recordset *header = session && session->nd() == m_nd ? session->header() : nullptr;
    if (header && header->hasCurrent()) {
        DataMain.recordset = header->clone();
        DataMain.recordset->setBookmark(header->bookmark());
    }
    showHeader();
    if (objXmlView)
        objXmlView->ShowStoredMode(); // the mode of the row shown anew
    // The goods follow the header because the twin codes need both rows, and the grids come last
    // because they depend on the item now shown.
    showGoods();
    fillTwinCodes();
    if (m_grids)
        m_grids->CreateGridObjects();
    RefreshDataPresDocs();
    RefreshDataCarrierDrivers();
    PendingError::clear();
}

void TdFormGeneral::commitShownGoods()
{
    // Does nothing before the load is complete, without an item shown or without a changed goods
    // box, so it can be called ahead of any move.
    if (!IsLoaded || !m_shownGoods || !Data1.recordset || !m_binding.changed(Data1))
        return;
    // If the row has gone meanwhile, there is nothing to write to and the typed values are
    // dropped.
    if (!Data1.recordset->setBookmark(*m_shownGoods)) {
        PendingError::clear();
        return;
    }
    submit({shownGoodsRow()}, nullptr);
    PendingError::clear();
}

void TdFormGeneral::Goods_Reposition()
{
    // The commit must come before the show: showGoods replaces both Data1's clone and the
    // remembered bookmark, after which the old row could no longer be found.
    commitShownGoods();
    showGoods();
    if (m_grids)
        m_grids->Data1_Reposition();
    PendingError::clear();
}

// Makes sure an item is shown and tells whether it succeeded. Rows that exist but are not shown
// are only shown; a new item is added just when there are no rows at all.
bool TdFormGeneral::ensureGoodsItem()
{
    Recordset *goods = CurrentDocument::Goods();
    if (hasRows(goods) && m_shownGoods)
        return true;
    // What the user typed into the goods boxes goes into the new item.
    QHash<QLineEdit *, QString> typed;
    // Collected before anything is added, because showing the new item overwrites the boxes. Only
    // boxes marked as changed are kept.
    for (QLineEdit *box : findChildren<QLineEdit *>())
        if (m_binding.source(box) == &Data1 && BoundBoxes::changed(box))
            typed.insert(box, box->text());
    QHash<QPlainTextEdit *, QString> typedText;
    for (QPlainTextEdit *box : findChildren<QPlainTextEdit *>())
        if (m_binding.source(box) == &Data1 && box->document()->isModified())
            typedText.insert(box, box->toPlainText());
    if (!hasRows(goods)) {
        mdlGoods::AddBlankGoodsItem();
        goods = CurrentDocument::Goods();
        if (goods)
            goods->requery();
        // If the new item still does not appear after the requery, the goods are renumbered and
        // read once more; if that fails too, the method gives up with false.
        if (!hasRows(goods) && goods) {
            mdlGoods::RenumberGoods(*goods, CurrentDocument::DocId());
            goods->requery();
        }
    }
    PendingError::clear();
    if (!hasRows(goods))
        return false;
    gAllowGoodsMove = true;
    goods->moveFirst();
    gAllowGoodsMove = false;
    showGoods();
    if (m_grids)
        m_grids->Data1_Reposition(); // the presented documents of the new item
    // The texts go back after the item is shown and are marked again, since setText clears the
    // mark; without it the next save would not see them as changed.
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
        it.key()->setText(it.value());
        BoundBoxes::setChanged(it.key(), true);
    }
    for (auto it = typedText.cbegin(); it != typedText.cend(); ++it) {
        it.key()->setPlainText(it.value());
        it.key()->document()->setModified(true);
    }
    return true;
}

// With no item shown the row number is -1, so callers check m_shownGoods first.
DocumentBinder::Row TdFormGeneral::shownGoodsRow()
{
    return {&Data1, true, m_shownGoods.value_or(-1)};
}

void TdFormGeneral::submit(const QList<DocumentBinder::Row> &rows, bool *refused)
{
    // Cleared before the session is checked, so the caller gets a definite value even when nothing
    // is submitted.
    if (refused)
        *refused = false;
    DocumentSession *session = CurrentDocument::Session();
    if (!session || session->nd() != m_nd)
        return;
    m_binding.submit(*session, rows, refused);
}

// Writes the changed boxes and returns whether any were changed, not whether the values were
// accepted; for that, callers read m_saveRefused. A nested call returns false and leaves the flag
// as it is.
bool TdFormGeneral::saveBoundData(bool addMissingGoods)
{
    // Adding the first goods item saves the document again through the main window.
    if (m_saving)
        return false;
    m_saving = true;
    m_saveRefused = false;
    bool refused = false;
    // Years are completed before the marks are read and the rows submitted, so the full year is
    // what gets written.
    fixTwoDigitYears();
    // All three answers are taken before an item is added, because ensureGoodsItem shows the
    // document anew and changes the marks and m_shownGoods.
    const bool goodsChanged = m_binding.changed(Data1);
    const bool headerChanged = m_binding.changed(DataMain);
    const bool needItem = (goodsChanged || addMissingGoods) && !m_shownGoods;
    if (needItem) {
        // The header first: adding the item shows the document again.
        if (headerChanged) {
            submit({{&DataMain, false, -1}}, &refused);
            m_saveRefused = refused;
        }
        ensureGoodsItem();
    }
    // With header and goods changed and no item shown, the header has already gone out above and
    // only the new goods row follows. With an item shown, both rows go in one submit. With only
    // the header changed and an item just added, nothing is left to do.
    if (goodsChanged || (headerChanged && !needItem)) {
        if (m_shownGoods && Data1.recordset)
            Data1.recordset->setBookmark(*m_shownGoods);
        QList<DocumentBinder::Row> rows;
        if (goodsChanged && m_shownGoods)
            rows << shownGoodsRow();
        if (headerChanged && !needItem)
            rows << DocumentBinder::Row {&DataMain, false, -1};
        submit(rows, &refused);
        // Joined with the earlier result, so that a refused header is not forgotten when the goods
        // row goes through.
        m_saveRefused = m_saveRefused || refused;
    }
    PendingError::clear();
    m_saving = false;
    return goodsChanged || headerChanged;
}

// Every date box shows its century by the program's one rule: a year typed
// with two digits, or one read back as 19yy that the rule puts in the 2000s,
// is shown (and saved) as 20yy. A box the user changed keeps its mark.
void TdFormGeneral::fixTwoDigitYears()
{
    // The flag keeps the textChanged handler from taking a corrected year for the user's typing.
    const QScopedValueRollback<bool> showing(m_showing, true);
    mdlButtons::FixDateBoxYears(m_dateBoxes);
}

// The sheet boxes show where the item stands on the printed blank: item n on
// sheet (n + 4) \ 3, c items on (c + 4) \ 3 sheets. They are shown, not written.
void TdFormGeneral::autoFillSheets()
{
    Recordset *goods = CurrentDocument::Goods();
    const int count = goods && goods->isOpen() ? goods->recordCount() : 0;
    const int item = TovNumber();
    // Item 1 gives 5 / 3 = 1, items 2 to 4 give 2 and item 5 gives 9 / 3 = 3: one item on the
    // first sheet, three on each further one. Four items in all thus take 8 / 3 = 2 sheets.
    const struct { const char *name; int value; } sheets[] {{"tList_0", (item + 4) / 3}, {"tList_1", (count + 4) / 3}};
    for (const auto &sheet : sheets) {
        auto *box = qobject_cast<QLineEdit *>(control(QString::fromLatin1(sheet.name)));
        // A sheet number the user typed is left alone, and without goods rows the boxes keep what
        // they show.
        if (!box || count == 0 || BoundBoxes::changed(box))
            continue;
        const QString text = QString::number(sheet.value);
        if (box->text() != text) {
            box->setText(text);
            box->setModified(false);
        }
    }
}

void TdFormGeneral::OnSave()
{
    // Adding the first goods item saves again: the grids wait for the item.
    if (m_saving)
        return;
    // The one call that passes true: a full save adds a first goods item if none is shown, even
    // when no goods box was changed.
    saveBoundData(true);
    if (m_saveRefused)
        Utilities::ConfirmSaveWithInvalidFields(this, false);
    commitGrids();
}

void TdFormGeneral::commitGrids()
{
    if (m_grids)
        m_grids->UpdateRecords();
    PendingError::clear();
}

void TdFormGeneral::RefreshDataPresDocs()
{
    // The grids exist only once buildPage has made them, hence this test wherever they are used.
    if (m_grids)
        m_grids->RefreshDataPresDocs();
}

void TdFormGeneral::RefreshDataCarrierDrivers()
{
    if (m_grids)
        m_grids->RefreshDataCarrierDrivers();
}

// --- the members other parts call ---

int TdFormGeneral::DocId() const
{
    // Gives 0 for a missing header row as well as for a kind code that is not recognised, so
    // callers cannot tell the two apart.
    Recordset *rs = DataMain.recordset.get();
    if (!rs || !rs->hasCurrent() || !rs->hasField(QStringLiteral("TypeQEN")))
        return 0;
    const int kind = mdlGoods::DocumentKindFromCode(rs->value(QStringLiteral("TypeQEN")).toString());
    return kind < 0 ? 0 : kind;
}

void TdFormGeneral::Verify()
{
    mdlVerifying::CheckCompleteness();
}

bool TdFormGeneral::CheckNBlankNoMsg()
{
    // Version 380 passes with the box empty; from 381 on, a text of blanks only counts as empty
    // too.
    if (!gCustVerDost || gCustVerDost->VersionValue() < kBlankRequiredVersion)
        return true;
    return !GrafaUtilities::GetGrafaText(QStringLiteral("N_BLANK"), this).trimmed().isEmpty();
}

bool TdFormGeneral::CheckNBlank()
{
    if (CheckNBlankNoMsg())
        return true;
    // The message comes first, then the focus goes to the box to be filled. Before a load and
    // after an unload Grafa is null and only the message appears.
    MsgBox(QStringLiteral("Требуется заполнить номер бланка декларации."), MessageSeam::Exclamation);
    if (Grafa)
        Grafa->SetFocus(QStringLiteral("N_BLANK"), true, true);
    return false;
}

// Reads the current row of the shared goods, not Data1's clone. A missing row or column gives 0.
int TdFormGeneral::TovNumber() const
{
    Recordset *goods = CurrentDocument::Goods();
    return goods && goods->hasCurrent() && goods->hasField(QStringLiteral("G32"))
        ? goods->value(QStringLiteral("G32")).toInt()
        : 0;
}

DataControl *TdFormGeneral::GetGridDataSource(QWidget *grid)
{
    return m_grids ? m_grids->GetGridDataSource(grid) : nullptr;
}

void TdFormGeneral::CreateWndProcClasses()
{
    // The old hooks go first, so a repeated call does not hook the same controls twice.
    DestroyWndProcClasses();
    DocumentHost *main = mainForm();
    mdlExtWndProcedure::SubclassFormControls(this, m_wndProcs, main ? main->editMenu() : nullptr,
                                             m_wheel);
}

void TdFormGeneral::DestroyWndProcClasses()
{
    mdlExtWndProcedure::UnsubclassControls(m_wndProcs);
    // The emptied list lets the unload and the destructor both call this, one after the other.
    m_wndProcs.clear();
}

void TdFormGeneral::mnuFileOpenDKD_Click(int Index)
{
    if (Index == 2) {
        // The goods list works on the archive: it gets the document as saved and the form shows what it wrote.
        gChoiceInProgress = true;
        mdlButtons::SaveCurrentDocument();
        DeclGoodsForm::ShowGoodsList(CurrentDocument::ND());
        // The form is looked up again by name, since the one on screen after the list closes need
        // not be this one. The call by name works without knowing its class.
        if (zavUtilities::IsFormLoadedVisible(mdlTdFormFormSetter::GetTdFormName()))
            if (QWidget *form = mdlTdFormFormSetter::GetTdForm())
                QMetaObject::invokeMethod(form, "DataRefresh");
        gChoiceInProgress = false;
        return;
    }
    // Index 0 brings the form to the front; the remaining values do nothing.
    if (Index != 0)
        return;
    show();
    SetFocus();
}

QWidget *TdFormGeneral::FindGrafa(const QString &FieldName)
{
    // Null before a load and after an unload, so callers have to test the result.
    return Grafa ? Grafa->FindGrafa(FieldName) : nullptr;
}

void TdFormGeneral::SetFocus()
{
    // The window is activated and the box the user was in keeps the focus.
    mdlButtons::FocusDocForm(this, m_subWindow);
}

QString TdFormGeneral::clsClassifCaller_CallerName() const { return kFormName; }

QString TdFormGeneral::clsStatusLineContext_FormName() const { return kFormName; }

// --- right click on the page ---

bool TdFormGeneral::eventFilter(QObject *watched, QEvent *event)
{
    // Acts on the release of the button and passes the event on, so the control still handles it
    // in its usual way.
    if (event->type() == QEvent::MouseButtonRelease)
        if (auto *picture = qobject_cast<QWidget *>(watched))
            pageMouseUp(picture, static_cast<QMouseEvent *>(event));
    return QWidget::eventFilter(watched, event);
}

void TdFormGeneral::pageMouseUp(QWidget *picture, QMouseEvent *event)
{
    // The right button becomes 2, the left 1 and any other 4. The modifier keys are added as bits,
    // Shift 1, Ctrl 2 and Alt 4, so Shift with Alt gives 5.
    const int button = event->button() == Qt::RightButton ? 2 : event->button() == Qt::LeftButton ? 1 : 4;
    const int shift = (event->modifiers() & Qt::ShiftModifier ? 1 : 0) | (event->modifiers() & Qt::ControlModifier ? 2 : 0)
        | (event->modifiers() & Qt::AltModifier ? 4 : 0);
    QPoint at = event->position().toPoint();
    int index = -1;
    QString array = splitName(picture->objectName(), index);
    // A click on a scroll strip is treated as one on the page beneath it: its position is
    // converted to the frame's coordinates and the strip's name and index are replaced. Other
    // pictures keep their own name, index and coordinates.
    if (array == QLatin1String("ScrollHider") || picture == m_frame1) {
        at = picture->mapTo(m_frame1, at);
        array = QStringLiteral("Frame1");
        index = -1;
    }
    mdlButtons::DocFormMouseUp(button, shift, at.x(), at.y(), this, array, index);
    PendingError::clear();
}
