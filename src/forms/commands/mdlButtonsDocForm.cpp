// The shared load, activation, refresh, save, unload and resize of the page forms.
#include "forms/commands/mdlButtonsDocForm.h"

#include "documents/boxes/DocumentFormData.h"
#include "documents/boxes/InvalidBoxes.h"
#include "documents/boxes/mdlVisibility.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/mdlGoodsItems.h"
#include "documents/session/DocumentBinder.h"
#include "documents/session/DocumentSession.h"
#include "foundation/db/DataControl.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/ui/DateControls.h"
#include "foundation/ui/Scrolling.h"
#include "foundation/ui/mdlColors.h"
#include "foundation/ui/mdlStatusLine.h"
#include "reference/classifiers/mdlClassificatorCommon.h"
#include "rules/parties/mdlEditAuto.h"
#include "rules/twins/HeaderFills.h"
#include "shell/commands/NetUtils.h"
#include "shell/settings/UtilitiesSettings.h"
// the goods number checked before the save
#include "forms/commands/BoxChecks.h"

#include <QHash>
#include <QLineEdit>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QScopedValueRollback>
#include <QWidget>

namespace mdlButtons {

namespace {

const QString kSavePlace = QStringLiteral("при сохранении данных (вероятно, изменения не сохранены)");

bool flag(const QWidget *form, const char *name) { return form->property(name).toBool(); }
void setFlag(QWidget *form, const char *name, bool value) { form->setProperty(name, value); }

DataControl *dataOf(QWidget *form, const char *name)
{
    auto *data = dynamic_cast<DocumentFormData *>(form);
    return data ? data->dataControlNamed(QString::fromLatin1(name)) : nullptr;
}

QLineEdit *boxOf(QWidget *form, const QString &field)
{
    QWidget *box = nullptr;
    QMetaObject::invokeMethod(form, "FindGrafa", Q_RETURN_ARG(QWidget *, box), Q_ARG(QString, field));
    return qobject_cast<QLineEdit *>(box);
}

QList<QLineEdit *> dateBoxesOf(QWidget *form)
{
    QList<QLineEdit *> boxes;
    for (QLineEdit *box : form->findChildren<QLineEdit *>())
        if (DateUtilities::IsDateControl(box))
            boxes.append(box);
    return boxes;
}

// The session of the document the form shows, when it is the one loaded.
DocumentSession *sessionOf(QWidget *form)
{
    DocumentSession *session = CurrentDocument::Session();
    return session && session->isLoaded() && session->nd() == form->property("ND").toString() ? session : nullptr;
}

void invoke(QWidget *form, const char *member)
{
    QMetaObject::invokeMethod(form, member);
    PendingError::clear();
}

// DataMain and Data become views of the session's header and current goods row; false when the
// header row is missing.
bool viewRows(QWidget *form)
{
    DataControl *header = dataOf(form, "DataMain");
    DataControl *goods = dataOf(form, "Data");
    DocumentSession *session = sessionOf(form);
    for (DataControl *data : {header, goods})
        if (data)
            data->recordset.reset();
    if (!header || !session || !session->header() || !session->header()->hasCurrent())
        return false;
    header->database = session->header()->database();
    header->recordset = session->header()->clone();
    header->recordset->setBookmark(session->header()->bookmark());
    Recordset *rows = session->goods();
    if (goods && rows && rows->isOpen()) {
        goods->database = rows->database();
        goods->recordset = rows->clone();
        if (rows->hasCurrent())
            goods->recordset->setBookmark(rows->bookmark());
    }
    return true;
}

bool hasGoodsRow(QWidget *form)
{
    DataControl *goods = dataOf(form, "Data");
    return goods && goods->recordset && goods->recordset->hasCurrent();
}

// Box G05 (count of goods items) and G32 (goods item number) of a new page show "1"; it is
// written with the first change.
void showDefaultOnes(QWidget *form)
{
    for (const char *field : {"G05", "G32"})
        if (QLineEdit *box = boxOf(form, QString::fromLatin1(field)); box && box->text().trimmed().isEmpty()) {
            box->setText(QStringLiteral("1"));
            box->setModified(false);
            BoundBoxes::setChanged(box, false);
        }
}

void markDefaultOnes(QWidget *form, DocumentBinder &binder)
{
    for (const char *field : {"G05", "G32"}) {
        QLineEdit *box = boxOf(form, QString::fromLatin1(field));
        DataControl *data = box ? binder.data(box) : nullptr;
        if (!data || !data->recordset || !data->recordset->hasCurrent() || BoundBoxes::changed(box))
            continue;
        const QVariant stored = data->recordset->value(binder.column(box));
        if (stored.isNull() || stored.toString().trimmed().isEmpty())
            BoundBoxes::setChanged(box, true);
    }
}

void showRows(QWidget *form)
{
    DocumentBinder *binder = DocumentBinder::of(form);
    DataControl *header = dataOf(form, "DataMain");
    DataControl *goods = dataOf(form, "Data");
    if (!binder || !header)
        return;
    binder->show(*header);
    if (goods && hasGoodsRow(form)) {
        binder->show(*goods);
    } else if (goods) {
        // No goods row yet: the goods boxes stand empty until the first item is added.
        for (QLineEdit *box : form->findChildren<QLineEdit *>())
            if (binder->data(box) == goods) {
                box->clear();
                BoundBoxes::setChanged(box, false);
            }
    }
    showDefaultOnes(form);
    FixDateBoxYears(dateBoxesOf(form));
}

// The missing twin of each code pair of the header and of the goods item shown, shown in its box
// and handed to the session, which writes it with the user's first change: viewing writes nothing.
void fillTwinCodes(QWidget *form)
{
    DocumentSession *session = sessionOf(form);
    DataControl *header = dataOf(form, "DataMain");
    DataControl *goods = dataOf(form, "Data");
    if (!session)
        return;
    QList<mdlGoods::TwinCodeFill> fills;
    if (header && header->recordset && header->recordset->hasCurrent())
        fills << mdlGoods::FillTwinCodes(*header->recordset, false, *session, false);
    if (goods && hasGoodsRow(form))
        fills << mdlGoods::FillTwinCodes(*goods->recordset, false, *session, true);
    PendingError::clear();
    for (const mdlGoods::TwinCodeFill &fill : std::as_const(fills)) {
        QLineEdit *box = boxOf(form, fill.column);
        if (!box || box->text() == fill.value)
            continue;
        const bool changed = BoundBoxes::changed(box);
        box->setText(fill.value);
        BoundBoxes::setChanged(box, changed);
    }
}

// The first goods item of a document without one, made with the first change; what the user
// typed into the goods boxes goes into it, and the typed boxes of the other rows (the header
// shown again as the item is added) keep what was typed.
bool ensureGoodsItem(QWidget *form)
{
    if (hasGoodsRow(form))
        return true;
    DocumentBinder *binder = DocumentBinder::of(form);
    DataControl *goods = dataOf(form, "Data");
    if (!binder || !goods)
        return false;
    QHash<QWidget *, QString> typed;
    for (QLineEdit *box : form->findChildren<QLineEdit *>())
        if (binder->data(box) && BoundBoxes::changed(box))
            typed.insert(box, box->text());
    for (QPlainTextEdit *box : form->findChildren<QPlainTextEdit *>())
        if (binder->data(box) && box->document()->isModified())
            typed.insert(box, box->toPlainText());
    mdlGoods::AddBlankGoodsItem();
    PendingError::clear();
    DocumentSession *session = sessionOf(form);
    if (session && session->goods() && session->goodsCount() > 0) {
        session->reloadGoods(1);
        viewRows(form);
    }
    if (!hasGoodsRow(form))
        return false;
    binder->show(*goods);
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
        if (auto *line = qobject_cast<QLineEdit *>(it.key())) {
            line->setText(it.value());
        } else if (auto *text = qobject_cast<QPlainTextEdit *>(it.key())) {
            // Setting the text marks the document unmodified: the typed text is a change still.
            text->setPlainText(it.value());
            text->document()->setModified(true);
        }
        BoundBoxes::setChanged(it.key(), true);
    }
    return true;
}

// One try of handing the changed rows to the session; the failure of a refused transaction stays pending.
bool submitOnce(QWidget *form, DocumentBinder &binder, DocumentSession &session, bool *refused)
{
    DataControl *header = dataOf(form, "DataMain");
    DataControl *goods = dataOf(form, "Data");
    QList<DocumentBinder::Row> rows;
    if (header && binder.changed(*header))
        rows << DocumentBinder::Row {header, false, -1};
    if (goods && hasGoodsRow(form) && binder.changed(*goods))
        rows << DocumentBinder::Row {goods, true, goods->recordset->bookmark()};
    const bool reports = session.reportsFailures();
    session.setReportsFailures(false);
    // What the form itself handed to the session (a value moved between boxes) is saved as well.
    const bool saved = rows.isEmpty() ? session.save() : binder.submit(session, rows, refused);
    session.setReportsFailures(reports);
    return saved;
}

} // namespace

// --- the steps shared with the declaration form ---

void PrepareDocForm(QWidget *form)
{
    Scrolling::InitScrollBars(form);
    invoke(form, "CreateWndProcClasses");
    DateUtilities::SetDateControlsMaxLength(form);
    PendingError::clear();
}

void FixDateBoxYears(const QList<QLineEdit *> &boxes)
{
    for (QLineEdit *box : boxes) {
        const QString text = box->text().trimmed();
        if (text.isEmpty() || text == QLatin1String(".  ."))
            continue;
        const QDate date = DateUtilities::DateFromText(text);
        if (!date.isValid())
            continue;
        const QString fixed = DateUtilities::NormaliseDateCentury(date, QStringLiteral("String")).toString();
        if (fixed.isEmpty() || fixed == box->text())
            continue;
        const bool changed = BoundBoxes::changed(box);
        if (box->maxLength() < DateUtilities::DateTextLength)
            box->setMaxLength(DateUtilities::DateTextLength);
        box->setText(fixed);
        BoundBoxes::setChanged(box, changed);
    }
}

void OfferFormValues(QWidget *form)
{
    mdlClassificatorCommon::AutoEnrichClassif(form, form->focusWidget());
    if (gProcessFirmsOnUnload) {
        bool dontCheck = false;
        mdlEditAuto::SaveFirmsAttrib(form, dontCheck);
        if (dontCheck)
            gProcessFirmsOnUnload = false; // until the program starts again
    }
    PendingError::clear();
}

void FocusDocForm(QWidget *form, QMdiSubWindow *window)
{
    QWidget *box = form->focusWidget();
    if (window)
        window->setFocus();
    form->activateWindow();
    if (box && box != form && form->isAncestorOf(box) && box->isVisible() && box->isEnabled())
        box->setFocus();
    else
        form->setFocus();
}

void FreeDocumentLock(const QString &nd)
{
    // The lock is the document's: its session frees it while it still names this document; the
    // workplace's other lock (the document the opening command has just taken) stays.
    if (DocumentSession *session = CurrentDocument::Session(); session && session->nd() == nd)
        session->unlock();
    else if (!nd.isEmpty())
        NetUtils::FreeDocumentLock(CurrentDocument::DocId(), nd);
    PendingError::clear();
}

// --- the handlers ---

void LoadDocForm(QWidget *Form)
{
    setFlag(Form, "IsLoaded", false);
    setFlag(Form, "IsActivated", false);
    setFlag(Form, "LoadError", false);
    zavUtilities::BusyCursorGuard busy;
    PrepareDocForm(Form);
    Form->setProperty("ND", CurrentDocument::ND());
    if (DocumentSession *session = sessionOf(Form); session && session->goodsCount() > 0)
        session->moveGoods(DocumentSession::FirstGoods);
    if (!viewRows(Form)) {
        setFlag(Form, "LoadError", true);
        PendingError::clear();
        return;
    }
    showRows(Form);
    fillTwinCodes(Form);
    if (QLineEdit *inn = boxOf(Form, QStringLiteral("INN_DRIVER")))
        Form->setProperty(InnDriverMemoProperty, inn->text());
    mdlColors::ApplyFormColors(Form);
    PendingError::clear();
    setFlag(Form, "IsLoaded", true);
    mdlVisibility::ApplyVisibility(Form);
    PendingError::clear();
}

void ActivateDocForm(QWidget *Form)
{
    if (flag(Form, "IsActivated"))
        return;
    setFlag(Form, "IsActivated", true);
    mdlVisibility::ApplyVisibility(Form);
    PendingError::clear();
}

void RefreshDocForm(QWidget *Form)
{
    Form->setProperty("ND", CurrentDocument::ND());
    if (DocumentSession *session = sessionOf(Form))
        session->reloadHeader();
    viewRows(Form);
    showRows(Form);
    fillTwinCodes(Form);
    PendingError::clear();
}

namespace {

// The goods number of box G32 is checked before the save, unless the focus is on it, whose leaving checks it.
void checkGoodsNumber(QWidget *form)
{
    QLineEdit *box = boxOf(form, QStringLiteral("G32"));
    if (box && QApplication::focusWidget() != box)
        mdlEditAuto::CheckGoodsNumberBox(box);
}

} // namespace

bool SaveDocForm(QWidget *Form)
{
    if (!flag(Form, "IsLoaded") || flag(Form, "Saving"))
        return true;
    checkGoodsNumber(Form);
    DocumentBinder *binder = DocumentBinder::of(Form);
    DataControl *header = dataOf(Form, "DataMain");
    DataControl *goods = dataOf(Form, "Data");
    DocumentSession *session = sessionOf(Form);
    if (!binder || !header || !session)
        return true;
    // Viewing writes nothing.
    const bool boxesChanged = binder->changed(*header) || (goods && binder->changed(*goods));
    if (!boxesChanged && !session->hasChanges())
        return true;
    // Adding the first goods item saves the open document through the main window again.
    Form->setProperty("Saving", true);
    if (boxesChanged) {
        ensureGoodsItem(Form);
        markDefaultOnes(Form, *binder);
    }
    bool refused = false;
    bool saved = false;
    while (!(saved = submitOnce(Form, *binder, *session, &refused))) {
        const int answer = ErrorHandle::HandleDbError(kSavePlace);
        PendingError::clear();
        if (answer != ErrorHandle::Retry)
            break;
    }
    Form->setProperty("Saving", false);
    if (saved && refused)
        Utilities::ConfirmSaveWithInvalidFields(Form, false);
    PendingError::clear();
    return saved;
}

bool UnloadDocForm(QWidget *Form)
{
    zavUtilities::BusyCursorGuard busy;
    if (!flag(Form, "LoadError")) {
        OfferFormValues(Form);
        bool saved = true;
        // A form whose save answers nothing counts as saved.
        if (!QMetaObject::invokeMethod(Form, "OnSave", Q_RETURN_ARG(bool, saved)))
            invoke(Form, "OnSave");
        PendingError::clear();
        if (!saved)
            return false;
    }
    invoke(Form, "DestroyWndProcClasses");
    mdlStatusLine::ClearStatusText();
    FreeDocumentLock(Form->property("ND").toString());
    for (const char *name : {"DataMain", "Data"})
        if (DataControl *data = dataOf(Form, name))
            data->recordset.reset();
    setFlag(Form, "IsLoaded", false);
    setFlag(Form, "IsActivated", false);
    PendingError::clear();
    return true;
}

void RelayoutDocForm(QWidget *Form)
{
    if (!Scrolling::LayoutRunning())
        Scrolling::LayoutScrollPanes(Form);
    ErrorHandle::ShowPendingError();
}

} // namespace mdlButtons
