/*
 * Runs a document window whose page is built from a layout table. The constructor creates the
 * boxes, binds them to their data controls and starts watching the focus; the document is loaded
 * when the window is first shown, after it has been placed in the main window. Loading, saving,
 * activation and unloading are delegated to mdlButtons, with IsLoaded and LoadError telling how
 * the load went. While loaded, the window follows the session's goods through signal links, which
 * Form_Unload drops. Closing unloads first and is called off if that is refused.
 */
#include "forms/pages/PageDocForm.h"

#include "documents/boxes/GrafaClass.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/session/DocumentHost.h"
#include "documents/session/DocumentSession.h"
#include "forms/commands/mdlButtonsDocForm.h"
#include "forms/commands/mdlButtonsEdit.h"
#include "forms/declaration/ScrolledPage.h"
#include "forms/declaration/TdFormPageBuilder.h"
#include "foundation/errors/PendingError.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/ui/clsExtWndProc.h"
#include "foundation/ui/FormKeyPreview.h"
#include "foundation/ui/MWheel.h"
#include "foundation/ui/Scrolling.h"
#include "foundation/ui/mdlFormUtilities.h"
#include "foundation/ui/mdlStatusLine.h"
#include "foundation/ui/zavUtilitiesAdd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr double kPageFontPoints = 8;

// "Frame2_4" -> ("Frame2", 4); index -1 for a single control.
QString splitName(const QString &name, int &index)
{
    // The first group is greedy, so the split falls at the last underscore before the digits:
    // "A_1_2" gives "A_1" and 2.
    static const QRegularExpression element(QStringLiteral("^(.*)_([0-9]+)$"));
    const QRegularExpressionMatch m = element.match(name);
    index = m.hasMatch() ? m.captured(2).toInt() : -1;
    return m.hasMatch() ? m.captured(1) : name;
}

} // namespace

PageDocForm::PageDocForm(const QString &name, const QString &caption, const TdFormLayout::Table &page,
                         QWidget *parent)
    : PageDocForm(name, caption, page, {}, parent)
{
}

PageDocForm::PageDocForm(const QString &name, const QString &caption, const TdFormLayout::Table &page,
                         const QHash<QString, DataControl *> &groupRows, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    DataMain.recordSource = QStringLiteral("DataMain");
    Data1.recordSource = QStringLiteral("Data1");
    buildPage(page, groupRows);
    Grafa = new GrafaClass(this);
}

PageDocForm::~PageDocForm()
{
    disconnect(m_focusLink); // the boxes go with the window: leaving them runs no rule
    // Done while the boxes still exist; as child widgets they are deleted only after this body, by
    // the base destructor.
    DestroyWndProcClasses();
    delete Grafa;
}

void PageDocForm::buildPage(const TdFormLayout::Table &table, const QHash<QString, DataControl *> &groupRows)
{
    const ScrolledPage scrolled = ScrolledPage::make(this, kPageFontPoints);
    m_area = scrolled.area;
    m_frame1 = scrolled.frame1;
    m_wheel = scrolled.wheel;
    QWidget *frame = m_area->widget();

    const TdFormPageBuilder::Page page =
        TdFormPageBuilder::Build(m_frame1, TdFormPageBuilder::Sources {&DataMain, &Data1, groupRows}, table);
    m_controls = page.controls;
    // The page frame joins the map under its own name, so the loop over the controls below handles
    // it too.
    m_controls.insert(m_frame1->objectName(), m_frame1);
    m_binding.setForm(this);
    for (const TdFormPageBuilder::Page::Binding &b : page.bindings)
        m_binding.addMapping(b.control, b.data, b.column);
    // The frame is sized to enclose its direct children plus a margin: a rightmost edge at 599
    // gives a width of 607. The scrolled widget then takes the same size, which sets how far the
    // page can scroll.
    QRect used;
    for (QWidget *w : m_frame1->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        used = used.united(w->geometry());
    m_frame1->resize(used.right() + 8, used.bottom() + 8);
    frame->resize(m_frame1->size());
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        int index = -1;
        const QString array = splitName(it.key(), index);
        // The panel shape goes to names that start with "Frame", the event filter only to the
        // exact array name: "Frame2_4" gets both, "Frame20_1" only the shape.
        if (auto *group = qobject_cast<QFrame *>(it.value()); group && array.startsWith(QLatin1String("Frame"))) {
            group->setFrameShape(QFrame::StyledPanel);
            // A right click in a group of the page offers its closed boxes.
            if (array == QLatin1String("Frame2"))
                group->installEventFilter(this);
        }
    }
    // A double click in a box offers the choices of its column (the principal's boxes have none).
    for (QLineEdit *box : m_frame1->findChildren<QLineEdit *>())
        if (!box->objectName().startsWith(QLatin1String("tExpeditor")))
            box->installEventFilter(this);
    // Watching the page frame itself makes a right click outside the groups reach the same
    // handler.
    m_frame1->installEventFilter(this);
    FormKeyPreview::install(this, true);
    // Entering a box shows its hint; leaving it runs the form's rules and the shared ones.
    m_focusLink = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // Before the load and after an unload the boxes hold no document, so leaving one runs no
        // rule.
        if (old && mdlFormUtilities::FormOf(old) == this && IsLoaded)
            boxLeft(old);
        if (now && mdlFormUtilities::FormOf(now) == this)
            zavUtilitiesAdd::OnControlGotFocus();
    });
}

void PageDocForm::boxLeft(QWidget *box)
{
    // Line edits go through the document's field rules; other controls, such as check boxes, get
    // only the shared handler.
    if (qobject_cast<QLineEdit *>(box))
        mdlButtons::DocFieldLostFocus(this, box);
    else
        zavUtilitiesAdd::OnControlLostFocus(box);
}

// --- load, activation, unload ---

void PageDocForm::placeInMainWindow()
{
    DocumentHost *main = documentHost();
    // Being added to the area gives the window a parent, so a later call stops here. The window
    // thus keeps one subwindow and one activation link even when it is closed and shown again.
    if (!main || !main->documentArea() || parentWidget())
        return;
    m_subWindow = main->documentArea()->addSubWindow(this);
    m_subWindow->setGeometry(main->documentArea()->viewport()->rect());
    connect(main->documentArea(), &QMdiArea::subWindowActivated, this, &PageDocForm::onSubWindowActivated);
}

void PageDocForm::setVisible(bool visible)
{
    // Placing and loading may show the window again, and m_loading stops that from starting a
    // second load; m_closing does the same while the window is being closed.
    if (visible && !IsLoaded && !m_loading && !m_closing) {
        m_loading = true;
        placeInMainWindow();
        Form_Load();
        m_loading = false;
    }
    // Shown only after the load, so the boxes are already filled when they appear.
    QWidget::setVisible(visible);
    if (visible && m_subWindow)
        m_subWindow->show();
    // A window without its document closes at its first activation.
    if (visible && LoadError && !m_subWindow)
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void PageDocForm::onSubWindowActivated(QMdiSubWindow *window)
{
    // The area also signals a null window when none is active; that counts as leaving this one.
    if (window && window == m_subWindow)
        Form_Activate();
    else if (IsLoaded)
        mdlStatusLine::ClearStatusText();
}

void PageDocForm::Form_Load()
{
    // A failure is reported through LoadError, not a return value, and skips afterLoad(). Each
    // load needs a Form_Unload before the next one, otherwise followSession() would link the same
    // signals twice.
    mdlButtons::LoadDocForm(this);
    if (!LoadError)
        afterLoad();
    followSession();
    PendingError::clear();
}

void PageDocForm::Form_Activate()
{
    if (LoadError) {
        // close() can activate windows again while it runs; the flag keeps that from starting
        // another close.
        if (!m_closing)
            close();
        return;
    }
    mdlButtons::ActivateDocForm(this);
}

bool PageDocForm::Form_Unload()
{
    // A refusal leaves the session links in place, so the window goes on following the goods.
    if (!mdlButtons::UnloadDocForm(this))
        return false;
    for (const QMetaObject::Connection &link : std::as_const(m_sessionLinks))
        disconnect(link);
    m_sessionLinks.clear();
    LoadError = false;
    return true;
}

void PageDocForm::closeEvent(QCloseEvent *event)
{
    // Set before unloading, so that anything the unload triggers neither reloads nor closes the
    // window again. A refused unload takes it back and keeps the window open.
    m_closing = true;
    if ((IsLoaded || LoadError) && !Form_Unload()) {
        m_closing = false;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    // The subwindow is hidden along with the form, or its empty frame would stay in the area;
    // setVisible() shows it again later.
    if (m_subWindow)
        m_subWindow->hide();
    m_closing = false;
}

void PageDocForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    mdlButtons::RelayoutDocForm(this);
}

// The goods row shown follows the session's current item.
void PageDocForm::followSession()
{
    DocumentSession *session = CurrentDocument::Session();
    if (!session)
        return;
    // These three signals share one type with an int argument, which lets a loop connect them; the
    // number is ignored because the current row is read afresh from the session.
    for (auto signal : {&DocumentSession::goodsMoved, &DocumentSession::goodsAdded, &DocumentSession::goodsRemoved})
        m_sessionLinks << connect(session, signal, this, [this](int) { Goods_Reposition(); });
    m_sessionLinks << connect(session, &DocumentSession::goodsChanged, this, &PageDocForm::Goods_Reposition);
}

void PageDocForm::Goods_Reposition()
{
    if (!IsLoaded)
        return;
    DocumentSession *session = CurrentDocument::Session();
    // The session may have moved on to another document; its goods are used only if its number is
    // still this form's, otherwise the boxes keep what they show.
    Recordset *goods = session && session->nd() == m_nd ? session->goods() : nullptr;
    if (!goods || !goods->isOpen())
        return;
    Data1.database = goods->database();
    // The clone is placed on the session's current row by bookmark before the boxes are filled.
    // Without a current row in the clone the boxes are left as they are.
    Data1.recordset = goods->clone();
    if (goods->hasCurrent())
        Data1.recordset->setBookmark(goods->bookmark());
    if (Data1.recordset->hasCurrent())
        m_binding.show(Data1);
    PendingError::clear();
}

void PageDocForm::DataRefresh() { mdlButtons::RefreshDocForm(this); }

bool PageDocForm::OnSave() { return mdlButtons::SaveDocForm(this); }

void PageDocForm::CreateWndProcClasses()
{
    // Drops the earlier hooks first, so that a repeated call does not hook the controls twice.
    DestroyWndProcClasses();
    DocumentHost *main = documentHost();
    mdlExtWndProcedure::SubclassFormControls(this, m_wndProcs, main ? main->editMenu() : nullptr, m_wheel);
}

void PageDocForm::DestroyWndProcClasses()
{
    mdlExtWndProcedure::UnsubclassControls(m_wndProcs);
    m_wndProcs.clear();
}

void PageDocForm::SetFocus()
{
    mdlButtons::FocusDocForm(this, m_subWindow);
}

QWidget *PageDocForm::FindGrafa(const QString &FieldName) { return Grafa ? Grafa->FindGrafa(FieldName) : nullptr; }

DataControl *PageDocForm::dataControlNamed(const QString &name)
{
    if (name.compare(QLatin1String("DataMain"), Qt::CaseInsensitive) == 0)
        return &DataMain;
    // "Data" is a second name for Data1, but nameOfDataControl() answers "Data1" for it. Extra
    // group rows are known to neither method.
    if (name.compare(QLatin1String("Data1"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("Data"), Qt::CaseInsensitive) == 0)
        return &Data1;
    return nullptr;
}

QString PageDocForm::nameOfDataControl(const DataControl *data) const
{
    if (data == &DataMain)
        return QStringLiteral("DataMain");
    if (data == &Data1)
        return QStringLiteral("Data1");
    return QString();
}

void PageDocForm::writeBox(QWidget *box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        line->setText(text);
        // Marked after the text is set, so that a value written by code counts as a change like a
        // typed one. Controls other than line edits are ignored.
        BoundBoxes::setChanged(line, true);
    }
}

QString PageDocForm::boxText(const QString &field)
{
    auto *box = qobject_cast<QLineEdit *>(FindGrafa(field));
    // An empty result means either an empty box or no line edit for that field.
    return box ? box->text() : QString();
}

// --- right click on a group ---

bool PageDocForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && qobject_cast<QLineEdit *>(watched)) {
        mdlButtons::ChooseForPageBox(this, QString());
        PendingError::clear();
        // Consumes the double click, so the line edit does not also select a word.
        return true;
    }
    auto *frame = qobject_cast<QWidget *>(watched);
    if (event->type() == QEvent::MouseButtonRelease && frame) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            int index = -1;
            const QString array = splitName(frame->objectName(), index);
            // The position is converted from the clicked group to page coordinates, the same for
            // whichever frame was hit.
            const QPoint at = frame->mapTo(m_frame1, mouse->position().toPoint());
            // Shift counts 1, Ctrl 2 and Alt 4, added together: Shift with Alt gives 5.
            const int shift = (mouse->modifiers() & Qt::ShiftModifier ? 1 : 0)
                | (mouse->modifiers() & Qt::ControlModifier ? 2 : 0) | (mouse->modifiers() & Qt::AltModifier ? 4 : 0);
            mdlButtons::DocFormMouseUp(2, shift, at.x(), at.y(), this, array, -1);
            PendingError::clear();
        }
    }
    // A right click is handled above but still passed on, unlike the double click.
    return QWidget::eventFilter(watched, event);
}
