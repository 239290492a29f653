/*
 * Runs the main window of one IE015 transit declaration: header boxes bound to a clone of the
 * session's header row, four grids over its customs offices, seals, guarantees and country
 * limitations, and totals worked out from the archive. Showing the window places it in the MDI
 * area and loads it; the number taken then in DocNum is what session() later compares, so the two
 * must move together. The current guarantee decides which limitations are listed. A save commits
 * the grids before the header and follows the document if its number changed. Closing checks the
 * number, saves, releases the data and unlocks the session.
 */
#include "forms/ie15/IE15Form.h"

#include "documents/boxes/GrafaClass.h"
#include "documents/ie15/mdlIE15.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/session/DocumentHost.h"
#include "documents/session/DocumentSession.h"
#include "forms/ie15/IE15CargoForm.h"
#include "forms/ie15/IE15FormLayout.h"
#include "forms/ie15/IE15Grid.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/text/DateBoxFilter.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/ui/mdlStatusLine.h"
#include "reference/classifiers/mdlClassificatorCommon.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Form_Unload writes the option under the same path and value name that readHideOption reads, so
// both sides take them from these constants.
const QString kOptionKey = QStringLiteral("MAIN\\IE15");
const QString kOptionValue = QStringLiteral("HideOptionalFields");
// The same field name finds the header box with the document number and the key column that
// fillKeys writes in the grids.
const QString kNumberColumn = QStringLiteral("IE015ID");

bool readHideOption()
{
    return Registry().GetValueAsBoolean(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(kOptionKey), kOptionValue, false);
}

// A null field and an empty one come out alike, so callers need just one isEmpty test.
QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// A sum or count of the archive as the box shows it: a number without trailing zeros.
QString numberText(const QVariant &value)
{
    // SUM over no rows yields NULL, which becomes "0". Fifteen significant digits hide binary
    // rounding: 0.1 + 0.2 shows as "0.3" and 12.50 as "12.5". From 1e15 upwards the 'g' format
    // switches to exponent notation.
    return QString::number(value.isNull() ? 0.0 : value.toDouble(), 'g', 15);
}

} // namespace

// Builds the widgets without touching any document; the data arrives with Form_Load on the first
// show.
IE15Form::IE15Form(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("IE15Form"));
    setWindowTitle(QStringLiteral("Форма заполнения"));
    // Closing must leave the object alive: it merely unloads, and the next show finds IsLoaded
    // false and loads afresh.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_hideOptional = readHideOption();
    buildPage();
    m_binding.setForm(this);
}

IE15Form::~IE15Form()
{
    // Form_Unload sets the pointer to null after deleting, so destroying a window that was closed
    // first does not delete twice.
    delete Grafa;
}

QString IE15Form::clsClassifCaller_CallerName() const
{
    return QStringLiteral("IE15FORM");
}

// --- the page ---

void IE15Form::buildPage()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("VScrollMain"));
    area->setWidgetResizable(true);
    outer->addWidget(area);
    auto *page = new QWidget(area);
    page->setObjectName(QStringLiteral("Frame"));
    auto *layout = new QVBoxLayout(page);
    auto *bar = new QHBoxLayout;
    cmdCargo = new QPushButton(QStringLiteral("&Товары декларации (F3)"), page);
    cmdCargo->setObjectName(QStringLiteral("cmdCargo"));
    chkHideOptionalFields = new QCheckBox(QStringLiteral("Скрыть поля, не обязательные для заполнения"), page);
    chkHideOptionalFields->setObjectName(QStringLiteral("chkHideOptionalFields"));
    bar->addWidget(cmdCargo);
    bar->addWidget(chkHideOptionalFields);
    bar->addStretch();
    layout->addLayout(bar);
    layout->addWidget(buildFrames(page));
    // buildGrids appends to the layout of the page, so that layout must exist by now, and the
    // grids land below the header frames.
    buildGrids(page);
    layout->addStretch();
    // Qt expects the page's layout to be in place before the scroll area takes the widget, hence
    // this comes after the frames and grids.
    area->setWidget(page);
    connect(cmdCargo, &QPushButton::clicked, this, &IE15Form::OpenCargo);
    connect(chkHideOptionalFields, &QCheckBox::toggled, this, [this](bool on) {
        m_hideOptional = on;
        applyOptionalFields();
    });
}

QWidget *IE15Form::buildFrames(QWidget *page)
{
    auto *frames = new QWidget(page);
    auto *grid = new QGridLayout(frames);
    grid->setContentsMargins(0, 0, 0, 0);
    const int charWidth = QFontMetrics(font()).averageCharWidth();
    int n = 0;
    // Builds one group box per layout entry, with labels in column 0 and controls in column 1; row
    // advances once per control.
    for (const IE15FormLayout::Frame &f : IE15FormLayout::Frames()) {
        auto *frame = new QGroupBox(f.caption, frames);
        auto *boxes = new QGridLayout(frame);
        int row = 0;
        for (const IE15FormLayout::Box &b : f.boxes) {
            QWidget *control = nullptr;
            if (b.kind == IE15FormLayout::BoxKind::Check) {
                auto *check = new QCheckBox(b.caption, frame);
                // A check box carries its own caption, so it gets no label. It is also not entered
                // in m_boxes, so box() does not find it.
                boxes->addWidget(check, row++, 1);
                control = check;
            } else {
                auto *line = new QLineEdit(frame);
                // A length of 0 leaves the box without a limit or fixed width. Otherwise the width
                // allows three spare characters: a limit of 10 gives 13 average character widths.
                if (b.chars > 0) {
                    line->setMaxLength(b.chars);
                    line->setFixedWidth(charWidth * (b.chars + 3));
                }
                if (b.kind == IE15FormLayout::BoxKind::Date)
                    DateBoxFilter::install(line);
                auto *label = new QLabel(b.caption, frame);
                // The buddy link is how applyOptionalFields later finds the label to hide together
                // with its box.
                label->setBuddy(line);
                boxes->addWidget(label, row, 0);
                boxes->addWidget(line, row++, 1, Qt::AlignLeft);
                m_boxes.insert(b.field, line);
                control = line;
            }
            control->setObjectName(QStringLiteral("txt") + b.field);
            // The binder is given the address of Data1, so the mapping can be made now although
            // its recordset is set later by DataRefresh.
            m_binding.addMapping(control, &Data1, b.field);
        }
        // Frames fill two columns from left to right: numbers 0 and 1 go to row 0, 2 and 3 to row
        // 1.
        grid->addWidget(frame, n / 2, n % 2, Qt::AlignTop);
        ++n;
    }
    return frames;
}

void IE15Form::buildGrids(QWidget *page)
{
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    // The object names must keep the GridInfo prefix, because GetGridDataSource checks for it
    // before handing out a grid's data.
    m_grids[Customs] = new IE15Grid(this, QStringLiteral("GridInfo_0"), DocumentSession::IE015Customs,
                                    QStringLiteral("Таможни транзита"), {{"REFNUM", "Код (F4)", 10}});
    m_grids[Seals] = new IE15Grid(this, QStringLiteral("GridInfo_1"), DocumentSession::IE015Seals, QStringLiteral("Печати"),
                                  {{"SEALID", "Номер", 20}});
    m_grids[Guarantees] = new IE15Grid(this, QStringLiteral("GridInfo_2"), DocumentSession::IE015Guarantees,
                                       QStringLiteral("Гарантии"),
                                       {{"GRNID", "№ ссылки", 20},
                                        {"CNT_I15RC", "Колич. огран. вне ЕС", 6},
                                        {"OTHGRNREF", "Ссылка на другую гарантию", 20},
                                        {"ACCESSCODE", "Код доступа", 8},
                                        {"COUNTRY", "Код страны огр. действ. в ЕС (F4)", 6},
                                        {"NOTVALID", "Ограничение действия в ЕС", 6}});
    m_grids[CountryLimits] = new IE15Grid(this, QStringLiteral("GridInfo_3"), DocumentSession::IE015CountryLimits,
                                          QStringLiteral("Огр. действ. вне ЕС"),
                                          {{"COUNTRY", "Код страны огр. действ. вне ЕС (F4)", 6}});
    // The loop relies on the enum values running without a gap from Customs to CountryLimits.
    for (int g = Customs; g <= CountryLimits; ++g) {
        IE15Grid *grid = m_grids[g];
        grid->frame()->setMinimumHeight(140);
        layout->addWidget(grid->frame());
        connect(grid, &IE15Grid::keysWanted, this, [this, g] { fillKeys(Grid(g)); });
        // The text is returned through the reference argument. Guarantees yields just its caption;
        // the other grids add that the order does not require them and that F5 copies the marked
        // rows.
        connect(grid, &IE15Grid::statusTextWanted, this, [grid, g](QString &text) {
            text = grid->caption() + (g == Guarantees ? QString() : QStringLiteral(". По приказу не заполняется"))
                + (g == Guarantees ? QString() : QStringLiteral(". F5 - копировать отмеченные записи"));
        });
        connect(grid, &IE15Grid::classifierAsked, this, &IE15Form::Classif);
        connect(grid, &IE15Grid::rowsChanged, this, [this, g] { recount(Grid(g)); });
    }
    // Row copying is off for guarantees, in step with the status text above, which leaves out the
    // F5 hint for this grid.
    m_grids[Guarantees]->copiesRows = false;
    // The type code is not shown to the user, but it must be a column of the grid so that fillKeys
    // can put a value into new rows.
    m_grids[Guarantees]->addHiddenColumn(QStringLiteral("TYPECODE"));
    m_grids[Guarantees]->lengthLimits = {{QStringLiteral("CNT_I15RC"), 3}};
    connect(m_grids[Guarantees], &IE15Grid::cellChecking, this, &IE15Form::checkGuaranteeReference);
    // Moving to another guarantee changes the parent of the limitations grid, which must then be
    // reloaded.
    connect(m_grids[Guarantees], &IE15Grid::moved, this, &IE15Form::showLimitations);
    // The limitations of a deleted guarantee went with it: the grid shows the next one's.
    connect(m_grids[Guarantees], &IE15Grid::rowsChanged, this, &IE15Form::showLimitations);
}

// Without a main window or document area the form stays a window of its own. After the first
// placing it has a parent, so a later load does not add a second subwindow.
void IE15Form::placeInMainWindow()
{
    DocumentHost *main = documentHost();
    if (!main || !main->documentArea() || parentWidget())
        return;
    m_subWindow = main->documentArea()->addSubWindow(this);
    m_subWindow->setGeometry(main->documentArea()->viewport()->rect());
    // Qt passes null when no subwindow is active. The IsLoaded test ignores activations that come
    // while the form is still being placed or after it was unloaded.
    connect(main->documentArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *window) {
        if (window && window == m_subWindow && IsLoaded)
            Form_Activate();
    });
}

void IE15Form::setVisible(bool visible)
{
    // Placing and loading come before the widget is made visible, so it appears with its data
    // already in it. While IsLoaded stays true, hiding and showing again does not reload.
    if (visible && !IsLoaded) {
        placeInMainWindow();
        Form_Load();
    }
    QWidget::setVisible(visible);
    if (visible && m_subWindow)
        m_subWindow->show();
}

// Hides or shows the optional parts without unbinding them, so hidden boxes keep their values and
// still take part in saving.
void IE15Form::applyOptionalFields()
{
    for (const char *field : IE15FormLayout::OptionalBoxes())
        if (QLineEdit *line = box(QString::fromLatin1(field))) {
            line->setVisible(!m_hideOptional);
            for (QLabel *label : line->parentWidget()->findChildren<QLabel *>())
                if (label->buddy() == line)
                    label->setVisible(!m_hideOptional);
        }
    // These are the grids whose status text says the order does not require them; of the
    // guarantees grid, the loop below leaves just OTHGRNREF visible.
    for (Grid g : {Customs, Seals, CountryLimits})
        m_grids[g]->frame()->setVisible(!m_hideOptional);
    for (const char *field : {"GRNID", "CNT_I15RC", "ACCESSCODE", "COUNTRY", "NOTVALID"})
        if (const TDBColumn column = m_grids[Guarantees]->column(QString::fromLatin1(field)); column.isValid())
            column.setVisible(!m_hideOptional);
}

// --- loading and showing ---

DocumentSession *IE15Form::session() const
{
    // Yields null unless the current session is loaded, is of this form's kind and carries DocNum.
    // Callers must test the result each time, since the current document can change between calls.
    DocumentSession *current = CurrentDocument::Session();
    return current && current->isLoaded() && current->kind() == DocId() && current->nd() == DocNum ? current : nullptr;
}

void IE15Form::Form_Load()
{
    delete Grafa;
    Grafa = new GrafaClass(this);
    DataRefresh();
    // toggled is emitted on a change of state, so setting the box to the value it already has does
    // not run the handler; the direct call below covers that case.
    chkHideOptionalFields->setChecked(m_hideOptional);
    applyOptionalFields();
    // Set last, so an activation during loading is ignored. Clearing m_activated makes the next
    // activation check for a header row again.
    IsLoaded = true;
    m_activated = false;
}

void IE15Form::DataRefresh()
{
    // The number has to be taken first, because session() compares the current session with
    // DocNum.
    DocNum = CurrentDocument::ND();
    DocumentSession *current = session();
    Data1.database = current ? &current->database() : nullptr;
    // The boxes work on a clone of the header recordset, not on the session's own. With no
    // matching session it stays null, which Form_Activate treats as nothing to show.
    Data1.recordset = current && current->header() ? current->header()->clone() : nullptr;
    showHeader();
    // The limitations grid is left out here because it depends on the current guarantee;
    // showLimitations fills it once the guarantees are loaded.
    for (Grid g : {Customs, Seals, Guarantees})
        m_grids[g]->show(current);
    showLimitations();
    PendingError::clear();
}

void IE15Form::showHeader()
{
    const QScopedValueRollback<bool> showing(m_showing, true);
    if (Data1.recordset && Data1.recordset->hasCurrent())
        m_binding.show(Data1);
}

// Reloads the limitations for the guarantee under the cursor. It runs after loading, after each
// move in the guarantees grid and after its rows change.
void IE15Form::showLimitations()
{
    IE15Grid *guarantees = m_grids[Guarantees];
    Recordset *rows = guarantees->rows();
    const bool any = rows && rows->isOpen() && rows->recordCount() > 0;
    // A cursor that stands on no row, while rows exist, goes to the first so that the limitations
    // have a parent.
    if (any && !rows->hasCurrent())
        rows->moveFirst();
    const bool current = any && rows->hasCurrent();
    // 0 stands for no current guarantee; fillKeys then leaves ID_GARANT empty.
    m_guaranteeId = current ? rows->value(QStringLiteral("ID")).toLongLong() : 0;
    const QString reference = current ? textOf(rows->value(QStringLiteral("GRNID"))) : QString();
    // The frame is headed by the reference number of its guarantee, or by the guarantees caption
    // when that number is blank.
    m_grids[CountryLimits]->setFrameCaption(reference.isEmpty() ? guarantees->caption() : reference);
    m_grids[CountryLimits]->show(session(), QStringLiteral("ID_GARANT"), m_guaranteeId);
    // With no guarantee there is nothing for a limitation to belong to, so the grid takes no
    // input.
    m_grids[CountryLimits]->grid()->setEnabled(any);
    PendingError::clear();
}

void IE15Form::Form_Activate()
{
    const bool first = !m_activated;
    m_activated = true;
    // A window whose document has no header row has nothing to show: it closes, saving nothing.
    if (first && !(Data1.recordset && Data1.recordset->hasCurrent())) {
        // Clearing the flag before closing makes closeEvent skip the number check and Form_Unload,
        // which is what keeps this path from saving.
        IsLoaded = false;
        if (m_subWindow)
            m_subWindow->close();
        else
            close();
    }
}

// --- the number ---

bool IE15Form::CheckDocNum()
{
    QLineEdit *number = box(kNumberColumn);
    if (!number) {
        MsgBox(QStringLiteral("Ошибка: не найдено поле IE015ID"), MessageSeam::Critical);
        return false;
    }
    const QString text = number->text().trimmed();
    // An unchanged number passes without a query; surrounding spaces and letter case do not count,
    // so " ab1 " matches "AB1".
    if (text.toUpper() == DocNum.toUpper())
        return true;
    // Shows the message, puts the cursor back into the number box and returns false, so each
    // failing case can return its result directly.
    const auto refuse = [number](const QString &message) {
        MsgBox(message, MessageSeam::Exclamation);
        number->setFocus();
        return false;
    };
    if (text.isEmpty())
        return refuse(QStringLiteral("Заполните номер ТД!"));
    DocumentSession *current = session();
    const qint64 id = current && current->header() ? current->header()->value(QStringLiteral("ID")).toLongLong() : 0;
    if (current && mdlIE15::IE015NumberTaken(current->database(), text, id))
        return refuse(QStringLiteral("Введенный номер ТД уже есть в архиве!"));
    return true;
}

// --- saving ---

// The grids' typed rows and the boxes are written; a save the archive refuses
// is offered again, and after Cancel what was typed stays in the window.
void IE15Form::saveOffering(DocumentSession &current)
{
    // The session's own failure messages are turned off during the loop so that the user gets one
    // question, with a retry, instead of two reports. The former setting is restored at the end.
    const bool reports = current.reportsFailures();
    current.setReportsFailures(false);
    for (;;) {
        PendingError::clear();
        bool failed = false;
        // After the first grid that fails, the short circuit skips commit on the rest. A retry
        // starts again from the first grid.
        for (IE15Grid *grid : m_grids)
            failed = failed || !grid->commit();
        // The header is written once all grids have gone through, and just when a box differs from
        // it.
        if (!failed && m_binding.changed(Data1)) {
            saveHeader();
            failed = current.lastSaveFailed() && m_binding.changed(Data1);
        }
        if (!failed)
            break;
        // A step can fail without leaving an error behind; this gives the question below something
        // to report.
        if (!PendingError::isSet())
            PendingError::set(3016, QString());
        const int answer = ErrorHandle::AskErrorAction(QStringLiteral("при сохранении данных"));
        PendingError::clear();
        if (answer != ErrorHandle::Retry)
            break;
    }
    current.setReportsFailures(reports);
}

// Submits the header boxes to the session. Success is judged by the outcome: true means no box
// still differs from the record.
bool IE15Form::saveHeader()
{
    DocumentSession *current = session();
    if (!current || !Data1.recordset || !Data1.recordset->hasCurrent())
        return false;
    bool refused = false;
    m_binding.submit(*current, {{&Data1, false, -1}}, &refused);
    return !m_binding.changed(Data1);
}

void IE15Form::OnSave()
{
    if (!IsLoaded || !CheckDocNum())
        return;
    DocumentSession *current = session();
    if (!current)
        return;
    // The local pointer is kept across the save because session() returns null as soon as the
    // session has a new number and DocNum still holds the old one.
    saveOffering(*current);
    // A new number: the session moved to it, and so does the main window.
    if (current->nd() != DocNum) {
        // DocNum and the current document's number must both be updated before DataRefresh, which
        // reads the one from the other and then looks up the session by it.
        DocNum = current->nd();
        CurrentDocument::SetND(DocNum);
        DataRefresh();
    }
    // Each limitation carries the reference number of its guarantee.
    const QString synchronize = QStringLiteral(
        "UPDATE I15_CNTRY_LIM SET GRNID = (SELECT g.GRNID FROM I15_GARANT g WHERE g.ID = I15_CNTRY_LIM.ID_GARANT)"
        " WHERE IE015ID = ?1 AND ID_GARANT IS NOT NULL"
        " AND GRNID IS NOT (SELECT g.GRNID FROM I15_GARANT g WHERE g.ID = I15_CNTRY_LIM.ID_GARANT)");
    if (!current->database().executeScript(synchronize, {DocNum}))
        ErrorHandle::ShowPendingError(QStringLiteral("SynchronizeGRNID"));
    PendingError::clear();
}

bool IE15Form::Form_Unload()
{
    const bool hasHeader = Data1.recordset && Data1.recordset->hasCurrent();
    // Saving must come before the grids are released and the recordset is reset, because OnSave
    // commits the former and writes the boxes through the latter.
    if (hasHeader)
        OnSave();
    for (IE15Grid *grid : m_grids)
        grid->release();
    Data1.recordset.reset();
    // The choice is stored here, on unloading; toggling the check box changes just this window.
    Registry().PutBoolean(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(kOptionKey), kOptionValue, m_hideOptional);
    mdlStatusLine::ClearStatusText();
    // DocNum must still name the document at this point, or session() finds nothing to unlock.
    if (DocumentSession *current = session())
        current->unlock();
    delete Grafa;
    Grafa = nullptr;
    IsLoaded = false;
    return true;
}

void IE15Form::closeEvent(QCloseEvent *event)
{
    // A refused number keeps the window open with the cursor in its box. A form without a header
    // row has no number to check and closes at once.
    if (IsLoaded && Data1.recordset && Data1.recordset->hasCurrent() && !CheckDocNum()) {
        event->ignore();
        return;
    }
    if (IsLoaded)
        Form_Unload();
    QWidget::closeEvent(event);
}

void IE15Form::keyPressEvent(QKeyEvent *event)
{
    // The modifier test leaves combinations such as Shift+F3 to the base class.
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier) {
        OpenCargo();
        return;
    }
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) {
        Classif();
        return;
    }
    QWidget::keyPressEvent(event);
}

// --- the grids ---

void IE15Form::fillKeys(Grid g)
{
    IE15Grid *grid = m_grids[g];
    grid->column(kNumberColumn).setText(DocNum);
    if (g == CountryLimits)
        grid->column(QStringLiteral("ID_GARANT")).setText(m_guaranteeId > 0 ? QString::number(m_guaranteeId) : QString());
    if (g == Guarantees) {
        const TDBColumn type = grid->column(QStringLiteral("TYPECODE"));
        // A negative bookmark marks a row not yet in the recordset. Existing guarantees therefore
        // keep their type, even an empty one.
        if (type.isValid() && type.Text().isEmpty() && grid->grid()->Bookmark() < 0)
            type.setText(QStringLiteral("2")); // a new guarantee
    }
}

// A guarantee's reference number is unique within the document, whatever its letter case.
void IE15Form::checkGuaranteeReference(int column, bool &cancel)
{
    TDBGrid *grid = m_grids[Guarantees]->grid();
    const TDBColumn edited = grid->Columns(column);
    if (edited.DataField().compare(QLatin1String("GRNID"), Qt::CaseInsensitive) != 0)
        return;
    const QString value = edited.Text().trimmed().toUpper();
    Recordset *rows = m_grids[Guarantees]->rows();
    // Blank references are allowed to repeat, so an empty value is not compared.
    if (!rows || value.isEmpty())
        return;
    const int field = rows->fieldIndex(QStringLiteral("GRNID"));
    const int current = grid->Bookmark();
    // A missing GRNID field ends the loop before it starts. The edited row is skipped by its
    // bookmark, or re-entering its own number would count as a duplicate. With "AB1" stored in
    // another row, typing "ab1 " is refused.
    for (int i = 0; field >= 0 && i < rows->recordCount(); ++i) {
        if (rows->bookmarkAt(i) == current)
            continue;
        if (textOf(rows->valueAt(i, field)).trimmed().toUpper() == value) {
            MsgBox(QStringLiteral("Значения в поле <") + edited.Caption() + QStringLiteral("> не должны повторяться"),
                   MessageSeam::Exclamation);
            cancel = true;
            return;
        }
    }
}

void IE15Form::recount(Grid g)
{
    // Just these two grids have a count box in the header; changes in the others do nothing here.
    if (g == Seals)
        AutoFill(QStringLiteral("NUMB_SEALS"));
    else if (g == Guarantees)
        AutoFill(QStringLiteral("GRNT_COUNT"));
}

DataControl *IE15Form::GetGridDataSource(QWidget *grid)
{
    // Matches the widget against the grids of this form and yields null for any other, so the
    // caller must be ready for that.
    for (IE15Grid *g : m_grids)
        if (grid && g->grid() == grid && grid->objectName().toUpper().startsWith(QLatin1String("GRIDINFO")))
            return &g->data();
    return nullptr;
}

void IE15Form::Classif()
{
    mdlClassificatorCommon::CallClassif();
    PendingError::clear();
}

// --- totals ---

void IE15Form::setBox(const QString &field, const QString &text)
{
    QLineEdit *line = box(field);
    // An equal value returns early, so recalculating an unchanged total does not mark the box as
    // edited and cause a needless save.
    if (!line || line->text() == text)
        return;
    line->setText(text);
    // Text set from code does not count as typing for a line edit, so the change is marked
    // explicitly.
    BoundBoxes::setChanged(line, true);
}

void IE15Form::AutoFill(const QString &DataField)
{
    QString field = DataField;
    // An empty name means the box that has the focus. If that box is not one of the bound ones,
    // key() yields an empty string and no total matches below.
    if (field.isEmpty())
        if (auto *line = qobject_cast<QLineEdit *>(focusWidget()))
            field = m_boxes.key(line);
    DocumentSession *current = session();
    if (!current)
        return;
    Database &db = current->database();
    // Runs a query with one result for this document; a statement that gives no row yields a null
    // value, which numberText turns into "0".
    const auto select = [&](const char *sql) {
        SqliteStatement st(db.handle(), QString::fromLatin1(sql));
        st.bind(1, DocNum);
        const QVariant v = st.step() ? st.value(0) : QVariant();
        PendingError::clear();
        return v;
    };
    // Masses and goods totals come from the archive, so rows still being typed are not counted.
    // Goods of 10.5 and 2 give "12.5". DH_PCKTTL counts package rows, not the quantities in them.
    // The guarantee and seal counts below come from the grids instead.
    if (field == QLatin1String("DH_TTLGRSS"))
        setBox(field, numberText(select("SELECT SUM(GROSSMASS) FROM I15_CARGO WHERE IE015ID = ?1")));
    else if (field == QLatin1String("TNETMASS"))
        setBox(field, numberText(select("SELECT SUM(NETMASS) FROM I15_CARGO WHERE IE015ID = ?1")));
    else if (field == QLatin1String("DH_PCKTTL"))
        setBox(field, numberText(select("SELECT COUNT(*) FROM I15_PACK WHERE IE015ID = ?1")));
    else if (field == QLatin1String("DH_TTLGOOD"))
        setBox(field, numberText(select("SELECT COUNT(*) FROM I15_CARGO WHERE IE015ID = ?1")));
    else if (field == QLatin1String("GRNT_COUNT"))
        setBox(field, QString::number(m_grids[Guarantees]->rowCount()));
    else if (field == QLatin1String("NUMB_SEALS"))
        setBox(field, QString::number(m_grids[Seals]->rowCount()));
}

// --- the goods ---

void IE15Form::OpenCargo()
{
    // Saving first also settles DocNum, which may change in OnSave and is what the goods window is
    // opened with.
    OnSave();
    {
        // The inner block destroys the goods window before the totals are read.
        IE15CargoForm cargo(DocNum, m_hideOptional, this);
        DialogSeam::Answerers<IE15CargoForm>::run(cargo);
    }
    for (const char *field : {"DH_TTLGRSS", "TNETMASS", "DH_TTLGOOD", "DH_PCKTTL"})
        AutoFill(QString::fromLatin1(field));
    // The recalculated totals have just been put into the boxes; this writes them to the header
    // without waiting for the next save.
    saveHeader();
}
