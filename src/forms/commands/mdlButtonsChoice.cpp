// F4 or a double click on a box of a document form: the list the box's data field asks for, the choice
// written into the form, and the focus moved on.
#include "forms/commands/mdlButtonsEdit.h"

#include "documents/boxes/DocumentFormData.h"
#include "documents/boxes/GrafaUtilities.h"
#include "documents/boxes/clsFormExtTextBoxes.h"
#include "documents/boxes/frmAssistantTextualList.h"
#include "documents/kinds/mdlButtonsDocument.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/ui/clsListPopup.h"
#include "foundation/ui/mdlFormUtilities.h"
#include "reference/classifiers/mdlClassificatorCommon.h"
#include "reference/currency/mdlValuta.h"
#include "reference/finance/ZavFinanceUtil.h"
#include "reference/info/CustomsCodeMasks.h"
#include "reference/info/mdlInfo.h"
#include "rules/choice/BoxChoice.h"
#include "rules/filling/mdlEditAutoFill.h"
#include "rules/offices/DestinationCustoms.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace mdlButtons {

namespace {

using namespace mdlClassificatorCommon;
using mdlEditAuto::DeclarationChoice;
using mdlEditAuto::PageChoice;
using GrafaUtilities::GetGrafaText;
using GrafaUtilities::SetGrafaText;

// The one mode for both ways of opening a list here, by spec in chosen and by a descriptor in
// chooseWaybill.
constexpr int kChoose = ValuesFromForm | ReturnValues;

// "G15" becomes ";;G15", while an empty field stays empty. Callers can therefore put an object
// name in front of it and get "DOST;;G15" or plain "DOST".
QString specFor(const QString &field) { return field.isEmpty() ? QString() : QStringLiteral(";;") + field; }

bool isTextBox(const QWidget *control)
{
    return qobject_cast<const QLineEdit *>(control) || qobject_cast<const QPlainTextEdit *>(control)
           || qobject_cast<const QTextEdit *>(control);
}

// The grid of a control, the grid itself or the editor of one of its cells; null for any other control.
TDBGrid *gridOf(QWidget *control)
{
    for (QWidget *w = control; w; w = w->parentWidget())
        if (auto *grid = qobject_cast<TDBGrid *>(w))
            return grid;
    return nullptr;
}

// Runs the classifier for the focused control; a result other than 0 counts as a choice. Callers
// read the form's boxes and gClfResponse straight afterwards, so nothing may open another
// classifier in between.
bool chosen(QWidget *form, const QString &spec)
{
    return FindAndCallClassifOn(form, FocusedControlOf(form), kChoose, spec) != 0;
}

// Whether the classifier of spec is listed for the focused box (a box without one gets the calendar of a date).
bool listed(QWidget *form, const QString &spec)
{
    ClfContext context;
    // Looks the descriptor up without opening it, so a caller can find out whether a row exists
    // before showing anything. The criteria are not needed and are dropped.
    BuildClassifContext(context, true, spec, form, FocusedControlOf(form));
    QString criteria;
    return FindClassifDescriptor(context, false, criteria);
}

QWidget *grafa(QWidget *form, const QString &field)
{
    // FindGrafa is called by name, so the form's class need not be known here. The pointer starts
    // as null and stays so when the form has no such method, which callers have to check.
    QWidget *box = nullptr;
    QMetaObject::invokeMethod(form, "FindGrafa", Q_RETURN_ARG(QWidget *, box), Q_ARG(QString, field));
    return box;
}

void moveToNextBox(QWidget *form)
{
    if (QWidget *control = FocusedControlOf(form))
        mdlFormUtilities::MoveToNextControl(control);
}

// Starts from the named box, wherever the focus is, whereas moveToNextBox starts from the focused
// control. If the form has no such box, the focus stays where it is.
void movePast(QWidget *form, const QString &field)
{
    if (QWidget *box = grafa(form, field))
        mdlFormUtilities::MoveToNextControl(box);
}

// The key is raised to upper case before the lookup, so callers may write it in mixed case as "Код
// таможни".
QString responseText(const QString &key) { return gClfResponse.value(key.toUpper()).toString(); }

bool visible(QWidget *form, const QString &field) { return GrafaUtilities::IsGrafaAvailable(field, form, false, false); }

// The contract and account boxes are chosen in the finance program: the document is saved,
// handed over, and shown again with what came back.
void chooseInFinance(int function)
{
    SaveCurrentDocument();
    ZavFinanceUtil::FinanceSelect_doc(function, QString(), -1, false);
    // Runs whatever the outcome in the finance program, as the result of the selection is not
    // looked at here.
    RefreshActiveDocForm();
}

void chooseForwarder(QWidget *form, const QString &spec)
{
    if (!chosen(form, spec))
        return;
    // The form's stored id changes only when the response brings one. Without it the error is
    // shown and the former property value stays.
    if (!gClfResponse.contains(QStringLiteral("RUSFIRMID"))) {
        ErrorHandle::ShowErrorMessage(QStringLiteral("В ответе справочника фирм нет кода фирмы (RusFirmId)."));
        return;
    }
    form->setProperty("ExpeditorIdMemo", gClfResponse.value(QStringLiteral("RUSFIRMID")).toInt());
}

void chooseCarrier(QWidget *form)
{
    // The default goes in before the classifier opens and only into an empty box, so it remains
    // even if the user then chooses nothing.
    if (GetGrafaText(QStringLiteral("G52CODE"), form).isEmpty())
        SetGrafaText(QStringLiteral("06"), QStringLiteral("G52CODE"), form);
    if (!chosen(form, QStringLiteral(";;G501")))
        return;
    const QString country = GetGrafaText(QStringLiteral("CNTRYDRIVE"), form);
    QString countryName;
    // An empty country clears DRIVE_ABC2 as well, so the code of an earlier carrier is not left
    // behind.
    SetGrafaText(country.isEmpty() ? QString() : mdlInfo::GetCountryAbc2(country, countryName),
                 QStringLiteral("DRIVE_ABC2"), form);
    QString condition;
    // The first key box that holds a value makes the condition and the rest are ignored, so the
    // order of CarrierKeyBoxes is a priority. If all are empty, the condition is passed on empty.
    for (const QString &column : mdlEditAuto::CarrierKeyBoxes()) {
        const QString value = GetGrafaText(column, form);
        if (!value.isEmpty()) {
            condition = column + QLatin1Char('=') + zavUtilitiesDB::QuoteSqlText(value);
            break;
        }
    }
    mdlEditAuto::ChooseCarrierRepresentative(condition);
}

void fillBox53(QWidget *form, const QString &code53, const QString &name53)
{
    SetGrafaText(code53, QStringLiteral("G531"), form);
    auto *box = qobject_cast<QLineEdit *>(grafa(form, QStringLiteral("G53")));
    // The name is cut to what the box holds: with a limit of 30, a name of 42 characters loses its
    // last 12. If the box is missing or is not a line edit, the name is passed whole.
    SetGrafaText(box && box->maxLength() > 0 ? name53.left(box->maxLength()) : name53, QStringLiteral("G53"), form);
}

bool asked(const QString &question, const QString &code, const QString &name)
{
    return MsgBox(question + QStringLiteral("\n\n") + code + QStringLiteral(" - ") + name,
                  MessageSeam::YesNo | MessageSeam::Question)
        == MessageSeam::Yes;
}

// The office of a chosen destination station for box 53 and for the place of delivery.
void offerStationOffice(QWidget *form)
{
    QString code = responseText(QStringLiteral("Код таможни"));
    const QString country = GetGrafaText(QStringLiteral("G17C_ABC2"), form);
    // Item 1 is read only from a response that holds something; otherwise the search goes on with
    // an empty station.
    const QString station = gClfResponse.isEmpty() ? QString() : gClfResponse.item(1).toString();
    QString name, code53, name53;
    // Starts as true, so box 53 is left alone unless the search below clears it.
    bool cancel = true;
    int count = 0;
    mdlEditAuto::FindDestinationCustoms(country, station, code, name, code53, name53, cancel, count);
    if (code.isEmpty()) {
        mdlEditAuto::ReportStationCustomsNotFound(station, country, count);
        return;
    }
    if (code53 != GetGrafaText(QStringLiteral("G531"), form) && !cancel) {
        // Box 53 is filled without a question when the head office answer was kept, when the head
        // office of the code differs from the code, or when the code for box 53 differs from the
        // code found. The user is asked only when none of these holds, that is when all the codes
        // are the same.
        const bool plain = mdlEditAuto::HeadCustomsAnswerKept() || mdlEditAuto::HeadCustomsCode(country, code) != code
            || code53 != code;
        if (plain || asked(QStringLiteral("Указать ТАМОЖНЮ назначения в графе 53"), code, name))
            fillBox53(form, code53, name53);
    }
    // Independent of box 53: a No there, or no change at all, still leads to this question. The
    // code, name, address and phone are written together so that the place of delivery describes
    // one office.
    if (code != GetGrafaText(QStringLiteral("GA3"), form)
        && asked(QStringLiteral("Указать в графе МЕСТА ДОСТАВКИ таможенный орган"), code, name)) {
        SetGrafaText(code, QStringLiteral("GA3"), form);
        SetGrafaText(name, QStringLiteral("GA1"), form);
        SetGrafaText(mdlInfo::GetCustomsAddress(code), QStringLiteral("A_PLACE"), form);
        SetGrafaText(mdlInfo::GetCustomsPhone(code), QStringLiteral("GA2"), form);
        movePast(form, QStringLiteral("RAILWAYST"));
    }
}

void chooseStation(QWidget *form, const QString &field, const QString &spec)
{
    // An object defined for this document kind and box replaces the box's own spec; the caller's
    // spec is used only when there is none.
    const QString object = mdlEditAuto::StationObjectFor(CurrentKind(), field);
    if (!chosen(form, object.isEmpty() ? spec : QStringLiteral(";;") + object))
        return;
    // The office is offered only for a destination station and only if the form has at least one
    // of the boxes that could take it.
    if (mdlEditAuto::IsDestinationStationBox(field)
        && (visible(form, QStringLiteral("GA3")) || visible(form, QStringLiteral("G531"))))
        offerStationOffice(form);
}

void chooseDeliveryPlace(QWidget *form, const QString &spec)
{
    if (!chosen(form, spec))
        return;
    QString code = GetGrafaText(QStringLiteral("GA3"), form);
    // GA3 is read after the choice, so this compares the newly chosen office with box 53. When
    // they are equal, box 53 needs no change and the user is not troubled.
    if (code != GetGrafaText(QStringLiteral("G531"), form)) {
        QString country = GetGrafaText(QStringLiteral("G17C_ABC2"), form);
        QString name = mdlInfo::GetCustomsName(code);
        // Starts as true, so box 53 keeps its office unless ApplyDestinationOfficeChoice clears
        // the flag. The focus moves past GA2 in both cases.
        bool cancelled = true;
        mdlEditAuto::ApplyDestinationOfficeChoice(country, code, name, cancelled);
        if (!cancelled) {
            SetGrafaText(code, QStringLiteral("G531"), form);
            SetGrafaText(name, QStringLiteral("G53"), form);
        }
    }
    movePast(form, QStringLiteral("GA2"));
}

// The rule for the field decides both what is opened and where the focus goes afterwards. Rules
// that need more than one classifier call have their own method; the rest are handled in the
// switch.
void chooseTextBox(QWidget *form, const QString &field, const QString &spec)
{
    const DeclarationChoice rule = mdlEditAuto::DeclarationChoiceFor(field);
    switch (rule) {
    case DeclarationChoice::Contract:
        return chooseInFinance(4);
    case DeclarationChoice::Accounts:
        return chooseInFinance(5);
    case DeclarationChoice::Volumes:
        return EditInTextualList(form);
    case DeclarationChoice::Station:
        return chooseStation(form, field, spec);
    case DeclarationChoice::Carrier:
        return chooseCarrier(form);
    case DeclarationChoice::Forwarder:
        return chooseForwarder(form, spec);
    case DeclarationChoice::DeliveryPlace:
        return chooseDeliveryPlace(form, spec);
    case DeclarationChoice::Currency:
        if (chosen(form, spec)) {
            // The document's currency takes its code from G221, which holds the new value only
            // after the choice; reading it earlier would give the former currency.
            mdlValuta::gValutaDoc().setCode(GetGrafaText(QStringLiteral("G221"), form));
            movePast(form, mdlEditAuto::DeclarationFocusPast(rule));
        }
        return;
    case DeclarationChoice::Warehouse:
        // The spec of the box is not used here: the warehouse list has its own fixed one.
        if (chosen(form, QStringLiteral(";;STORES")))
            movePast(form, mdlEditAuto::DeclarationFocusPast(rule));
        return;
    case DeclarationChoice::NextBox:
        if (chosen(form, spec))
            moveToNextBox(form);
        return;
    case DeclarationChoice::Other:
        if (chosen(form, spec))
            moveToNextBox(form);
        // This fill does not depend on the choice: it also runs when the user left the classifier
        // without choosing, and it comes after the focus has moved on.
        if (const QString follow = mdlEditAuto::FollowUpFillFor(field); !follow.isEmpty())
            mdlEditAuto::AutoFillGrafa(form, follow, false);
        return;
    }
}

void checkTextBoxes(QWidget *form)
{
    if (auto *data = dynamic_cast<DocumentFormData *>(form))
        if (clsFormExtTextBoxes *boxes = data->boxClassTextBoxes())
            boxes->Check();
}

// --- the other forms ---

void chooseWaybill(QWidget *form, const QString &field, PageChoice rule)
{
    // These lists have no spec to look up: the query and caption come from the rule, and the
    // descriptor is filled here and opened directly.
    const mdlEditAuto::WaybillChooser chooser = mdlEditAuto::WaybillChooserFor(rule);
    ClfDescriptor descriptor;
    descriptor.isArcQuery = true;
    descriptor.ClfFields = field;
    descriptor.ClfBody = chooser.sql;
    descriptor.FormCaption = chooser.caption;
    OpenClassifOn(form, FocusedControlOf(form), kChoose, descriptor);
}

void choosePageStation(QWidget *form)
{
    // The spec names no field, so the station list is the same whichever box spelling led here.
    if (!chosen(form, QStringLiteral("DOST")))
        return;
    const QString code = responseText(QStringLiteral("Код таможни"));
    if (code.isEmpty()) {
        MsgBox(QStringLiteral("Не удаётся автоматически определить место доставки для станции назначения"),
               MessageSeam::Information);
        return;
    }
    if (MsgBox(QStringLiteral("Выбранной станции назначения соответствует таможенный орган ") + code
                   + QStringLiteral("\nПоставить его в графу 'Код ОКДТ'?"),
               MessageSeam::YesNo | MessageSeam::Question)
        != MessageSeam::Yes)
        return;
    // Both boxes change only after a Yes. GA1 takes the address of the office here, whereas
    // offerStationOffice puts its name there.
    SetGrafaText(code, QStringLiteral("GA3"), form);
    SetGrafaText(mdlInfo::GetCustomsAddress(code), QStringLiteral("GA1"), form);
}

// The form's hidden list shown under the box; the picked item's text becomes the box's text, a change to save.
void popupList(QWidget *form, QWidget *control, const QStringList &items)
{
    auto *list = form->findChild<QListWidget *>(QStringLiteral("List"));
    auto *popup = form->findChild<clsListPopup *>(QStringLiteral("ListPopup"));
    // The list and its popup are made on first use and found again by object name, so one pair
    // serves all boxes of the form. Renaming either object would create a new one on each call.
    if (!list) {
        list = new QListWidget(form);
        list->setObjectName(QStringLiteral("List"));
        list->hide();
    }
    if (!popup) {
        popup = new clsListPopup(form);
        popup->setObjectName(QStringLiteral("ListPopup"));
        popup->setListControl(list);
    }
    // The list is shared, so the items of the box served before have to go first.
    list->clear();
    list->addItems(items);
    if (auto *line = qobject_cast<QLineEdit *>(control)) {
        // Connected before the popup opens, so that the pick is caught. The first change of the
        // text marks the box as changed and then the connection ends, so later calls do not pile
        // up handlers for the same change.
        QObject::connect(line, &QLineEdit::textChanged, list, [line] { BoundBoxes::setChanged(line, true); },
                         Qt::SingleShotConnection);
    }
    popup->PopupList();
}

void choosePopup(QWidget *form, QWidget *control, const QString &field)
{
    const mdlEditAuto::PopupItems popup =
        mdlEditAuto::PopupItemsFor(field, GetGrafaText(QStringLiteral("UNLOADSIGN"), form));
    // A direct value goes straight into the box with no list shown, and it has priority over the
    // items. With neither a value nor items the command does nothing.
    if (!popup.direct.isEmpty()) {
        if (auto *line = qobject_cast<QLineEdit *>(control)) {
            line->setText(popup.direct);
            BoundBoxes::setChanged(line, true);
        }
        return;
    }
    if (!popup.items.isEmpty())
        popupList(form, control, popup.items);
}

QString pageField(QWidget *control)
{
    // In a grid the field is that of the current column, since the cell editor itself stands for
    // whichever column is being edited.
    if (TDBGrid *grid = gridOf(control))
        return grid->currentDataField();
    return BoundBoxes::column(control);
}

} // namespace

void EditInTextualList(QWidget *form)
{
    QWidget *control = FocusedControlOf(form);
    auto *line = qobject_cast<QLineEdit *>(control);
    if (!line)
        return;
    frmAssistantTextualList assistant(form);
    assistant.setTextMaxLength(line->maxLength());
    assistant.setTextualList(line->text());
    assistant.exec();
    // The box is written only after OK and only if the text differs, so opening and closing the
    // list does not mark the document as changed.
    if (assistant.UserActOk() && line->text() != assistant.TextualList()) {
        line->setText(assistant.TextualList());
        BoundBoxes::setChanged(line, true);
    }
}

void ChooseForBox(QWidget *form, const QString &field)
{
    const int kind = CurrentKind();
    // Kinds 0 to 3 are handled as declarations; other values, negative ones included, go to the
    // page forms.
    if (kind >= 0 && kind <= 3)
        ChooseForDeclarationBox(form, field);
    else
        ChooseForPageBox(form, field);
}

void ChooseForDeclarationBox(QWidget *form, const QString &field)
{
    QWidget *control = FocusedControlOf(form);
    // In a grid the choice ends with the classifier: there are no box rules and the focus stays in
    // the cell.
    if (gridOf(control))
        chosen(form, specFor(field));
    else if (control && isTextBox(control))
        chooseTextBox(form, field.isEmpty() ? BoundBoxes::column(control) : field, specFor(field));
    // Runs after each command, even if nothing was chosen or the focused control takes no choice.
    checkTextBoxes(form);
}

void ChooseForPageBox(QWidget *form, const QString &field)
{
    // Such a form does the whole choice in its own Classif method, so none of the rules below
    // apply to it.
    if (form->inherits("IE15Form")) {
        QMetaObject::invokeMethod(form, "Classif");
        return;
    }
    QWidget *control = FocusedControlOf(form);
    if (!control)
        return;
    // The rule is looked up by this name, which falls back to the column of the focused control.
    // The spec below uses only the field that was passed, so it can be empty while the name is
    // not.
    const QString name = field.isEmpty() ? pageField(control) : field;
    const PageChoice rule = mdlEditAuto::PageChoiceFor(name);
    const QString spec = specFor(field);
    switch (rule) {
    case PageChoice::Consignments:
    case PageChoice::GoodsWaybills:
        return chooseWaybill(form, name, rule);
    case PageChoice::Consignor:
        // The object depends on the document kind and takes the place of the box's spec.
        chosen(form, mdlEditAuto::PageConsignorObject(CurrentKind()));
        return;
    case PageChoice::Consignee:
        chosen(form, mdlEditAuto::PageConsigneeObject(CurrentKind()));
        return;
    case PageChoice::Station:
        return choosePageStation(form);
    case PageChoice::OwnClassifier:
        chosen(form, spec);
        return;
    case PageChoice::Popup:
        return choosePopup(form, control, name);
    case PageChoice::TransportCode:
        if (chosen(form, QStringLiteral("DOST") + spec))
            moveToNextBox(form);
        return;
    case PageChoice::Other: {
        // The shared rows first; a box without one, or left without a choice there, gets its form's own.
        const QString shared = QStringLiteral("DOST") + spec;
        // listed is tested first so that the shared classifier is not opened for a spec it has no
        // row for. If the user leaves the shared one without choosing, the form's own opens next;
        // the focus moves on as soon as either gives a choice.
        if ((listed(form, shared) && chosen(form, shared)) || chosen(form, GetClassifCallerName(form).toUpper() + spec))
            moveToNextBox(form);
        return;
    }
    }
}

} // namespace mdlButtons
