// The rules that run when a box of a document form is left.
#include "forms/commands/mdlButtonsEdit.h"

#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/session/DocumentBinder.h"
#include "forms/commands/mdlButtonsDocForm.h"
#include "foundation/text/StringUtilities.h"
#include "foundation/text/mdlXmlViewText.h"
#include "foundation/text/zavUtilitiesDates.h"
#include "foundation/text/zavUtilitiesStrings.h"
#include "foundation/ui/mdlStatusLine.h"
#include "reference/info/mdlInfo.h"
#include "foundation/ui/FormOptions.h"
#include "foundation/ui/frmAskParams.h"
#include "foundation/ui/zavUtilitiesAdd.h"
#include "reference/commodity/mdlRJDeclarations.h"
#include "shell/settings/ConfigClass.h"

#include "foundation/ui/BoundBoxes.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/zavUtilitiesNumbers.h"
#include "foundation/ui/mdlFormUtilities.h"
#include "reference/currency/mdlValuta.h"
// the box checks: goods number, repeated entry, unique numbers
#include "forms/commands/BoxChecks.h"
#include "rules/numbers/RegNumbers.h"
#include "rules/numbers/TransportNumbers.h"
#include "rules/totals/mdlEditAutoTotals.h"
#include "rules/totals/mdlTotal.h"
#include "rules/filling/mdlEditAutoFill.h"

#include "rules/twins/TwinCodes.h"
#include "rules/filling/mdlEditAutoRequest.h"
#include "rules/offices/DestinationCustoms.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QMetaObject>

#include <optional>

namespace mdlButtons {

namespace {

// The data field of a box: its bound column, or the property the box finder reads; upper case.
QString boxField(const QWidget *box)
{
    const QString bound = BoundBoxes::column(box);
    return (bound.isEmpty() ? box->property("dataField").toString() : bound).toUpper();
}

// The form's box of the field, through the form's own box finder.
QLineEdit *formBox(QWidget *form, const QString &field)
{
    QWidget *box = nullptr;
    QMetaObject::invokeMethod(form, "FindGrafa", Q_RETURN_ARG(QWidget *, box), Q_ARG(QString, field));
    return qobject_cast<QLineEdit *>(box);
}

// A box the user may fill: not closed, not excluded, not read-only (on another page it still counts).
bool isEditable(const QLineEdit *box)
{
    return box && !box->isHidden() && box->isEnabled() && !box->isReadOnly();
}

// A changed currency of box 22 may become the currency of the invoice value of every goods item.
void offerInvoiceCurrency(QWidget *form, const QString &code)
{
    QLineEdit *invoiceCurrency = formBox(form, QStringLiteral("InvcCostCode"));
    if (!isEditable(invoiceCurrency))
        return;
    if (MsgBox(QStringLiteral("Заполнить во всех товарах одинаковый код валюты стоимости?"),
               MessageSeam::YesNo | MessageSeam::Question)
        != MessageSeam::Yes)
        return;
    invoiceCurrency->setText(code);
    BoundBoxes::setChanged(invoiceCurrency, true);
    QWidget *box = invoiceCurrency;
    SpreadToAllGoods(form, box, true);
}

} // namespace

void OnLostFocusG221(QWidget *Box)
{
    auto *box = qobject_cast<QLineEdit *>(Box);
    QWidget *form = box ? mdlFormUtilities::FormOf(box) : nullptr;
    if (!form || form != mdlFormUtilities::ActiveForm())
        return;
    const QString field = boxField(box);
    const bool changed = BoundBoxes::changed(box);
    mdlEditAuto::OnLostFocusTwinCodes(box);
    if (field == QLatin1String("G221")) {
        mdlValuta::gValutaDoc().setCode(box->text().trimmed());
        bool replaced = false;
        zavUtilities::NormaliseNumericControl(box, false, replaced);
        BoundBoxes::setChanged(box, changed || replaced); // writing the text back keeps the box unsaved
    }
    if ((field == QLatin1String("G221") || field == QLatin1String("G221_BUK")) && changed)
        offerInvoiceCurrency(form, box->text().trimmed());
    ErrorHandle::ShowPendingError(QStringLiteral("OnLostFocusG221"));
}

} // namespace mdlButtons

// --- the page forms ---

namespace mdlButtons {

namespace {

const QString kNoNumber = QStringLiteral("Не указан номер документа.");
const QString kNoType = QStringLiteral("Не указан тип документа.");

QString trimmedText(QWidget *form, const QString &field)
{
    QLineEdit *box = formBox(form, field);
    return box ? box->text().trimmed() : QString();
}

bool focusIsOn(QWidget *form, const QString &field)
{
    QWidget *next = QApplication::focusWidget();
    return next && next == formBox(form, field);
}

int formKind(QWidget *form)
{
    const QVariant kind = form->property("DocId");
    return kind.isValid() ? kind.toInt() : CurrentDocument::DocId();
}

void warn(const QString &text) { MsgBox(text, MessageSeam::OkOnly | MessageSeam::Exclamation); }

// The type box and the number box of a document named on the page.
struct DocumentPair
{
    QString typeField;      // the type the first rule of the number box reads
    QString typeFocusField; // the type box of the focus exception and of the other rules
    QString numberField;
    bool typeNeedsVisible = false;
};

std::optional<DocumentPair> pairOfKind(int kind)
{
    if (IsDestinationPagesKind(kind) || kind == gcTir6)
        return DocumentPair {QStringLiteral("TA_DOC"), QStringLiteral("TA_DOC"), QStringLiteral("N_GTD")};
    if (kind == gcTirTr) {
        const QString type = ConfigClass::CU2011() ? QStringLiteral("PrecedDocCode") : QStringLiteral("G40T");
        return DocumentPair {type, QStringLiteral("G40T"), QStringLiteral("G40"), true};
    }
    if (kind == gcPril8)
        return DocumentPair {QStringLiteral("G53T"), QStringLiteral("G53T"), QStringLiteral("G07_NMDP")};
    return std::nullopt;
}

// A document's type without its number, or a number without its type, is named as the box is left.
void checkDocumentPair(QWidget *form, QWidget *box, const QString &field, bool formActive)
{
    const std::optional<DocumentPair> pair = pairOfKind(formKind(form));
    if (!pair)
        return;
    const bool isNumber = field == pair->numberField.toUpper();
    const bool isType = field == pair->typeField.toUpper() || field == pair->typeFocusField.toUpper();
    if (isType && !isNumber) {
        if (!formActive || (pair->typeNeedsVisible && !box->isVisible()))
            return;
        const bool type = !static_cast<QLineEdit *>(box)->text().trimmed().isEmpty();
        const bool number = !trimmedText(form, pair->numberField).isEmpty();
        if (type && !number && !focusIsOn(form, pair->numberField))
            warn(kNoNumber);
        else if (!type && number)
            warn(kNoType);
    } else if (isNumber) {
        const bool number = !static_cast<QLineEdit *>(box)->text().trimmed().isEmpty();
        if (number && trimmedText(form, pair->typeField).isEmpty() && !focusIsOn(form, pair->typeFocusField))
            warn(kNoType);
        else if (!number && !trimmedText(form, pair->typeFocusField).isEmpty())
            warn(kNoNumber);
    }
}

void checkUnloadSign(const QLineEdit *box)
{
    QWidget *next = QApplication::focusWidget();
    if (next && next->objectName() == QLatin1String("List1"))
        return;
    static const QStringList accepted {QString(), QStringLiteral(" "), QStringLiteral("P"), QStringLiteral("p"),
                                       QStringLiteral("N"), QStringLiteral("n"), QStringLiteral("frmWriting")};
    if (!accepted.contains(box->text()))
        warn(QStringLiteral("Неверное значение в поле 'Признак разгрузки'. Воспользуйтесь классификатором (F4)."));
}

// A changed INN of the driver is typed a second time.
void confirmDriverInn(QWidget *form, const QLineEdit *box)
{
    const QString text = box->text();
    if (!gChecking || text.trimmed().isEmpty() || text == form->property(InnDriverMemoProperty).toString())
        return;
    QString again;
    InputBox(again, QString(), QStringLiteral("Подтвердите, пожалуйста, введенный код ИНН"), QStringLiteral("ИНН"),
             box->maxLength() > 0 && box->maxLength() < 32767 ? box->maxLength() : 0);
    if (again.isEmpty() || again == text)
        form->setProperty(InnDriverMemoProperty, text);
    else
        warn(QStringLiteral("При вводе кода ИНН допущена ошибка"));
}

qint32 boxMaxLength(const QLineEdit *box) { return box->maxLength() < 32767 ? box->maxLength() : 0; }

// The carnet's series, number and sheet number: typed twice when checking, the number and the sheet unique together.
void checkCarnetBox(QWidget *form, QLineEdit *box, const QString &field, bool changed)
{
    const QString hint = mdlStatusLine::GetControlHint(form, box, true).trimmed();
    const bool series = field == QLatin1String("MDPLETTERS");
    if (series)
        Utilities::CheckTirSeries(trimmedText(form, QStringLiteral("N_MDP")), box->text());
    if (gChecking && changed)
        mdlEditAuto::ConfirmBoxByReentry(box, hint, boxMaxLength(box),
                                         series ? QString(boxMaxLength(box), QLatin1Char('?')) : QString());
    if (series)
        return;
    QLineEdit *partner = formBox(form, QStringLiteral("N_MDP"));
    if (field == QLatin1String("N_MDP")) {
        partner = formBox(form, QStringLiteral("W_LIST_NO"));
        if (!partner)
            partner = formBox(form, QStringLiteral("G_LIST_NO"));
    }
    if (mdlEditAuto::CheckUniqueControls(form, {box, partner}) && field == QLatin1String("N_MDP"))
        Utilities::CheckTirSeries(box->text(), trimmedText(form, QStringLiteral("MDPLETTERS")));
}

// Box 7 of the export page holds the registration number whose date is the date of box G542.
bool numberDatesTheDocument(int kind) { return kind == gcPril8; }

// A date box that holds nothing: its text reads as no number but 0 ("  .  .    ").
bool readsAsZero(const QString &text)
{
    for (const QChar ch : text)
        if (ch.isDigit() && ch != QLatin1Char('0'))
            return false;
    return true;
}

// The date of the registration number in box 7 into the date box G542: at once when that box is
// empty or the user is going into it, after a question when it holds another date.
void fillDateOfNumber(QWidget *form, const QLineEdit *number)
{
    QLineEdit *dateBox = formBox(form, QStringLiteral("G542"));
    const QDate date = Utilities::DateFromDocumentNumber(number->text().trimmed());
    if (!dateBox || !date.isValid())
        return;
    const QString text = date.toString(QStringLiteral("dd.MM.yyyy"));
    if (dateBox->text().trimmed() == text)
        return;
    if (!readsAsZero(dateBox->text()) && !focusIsOn(form, QStringLiteral("G542"))
        && MsgBox(QStringLiteral("Заполнить автоматически дату оформления ") + text + QStringLiteral("?"),
                  MessageSeam::YesNo | MessageSeam::Question)
               != MessageSeam::Yes)
        return;
    dateBox->setText(text);
    BoundBoxes::setChanged(dateBox, true);
}

// The box checks a page form runs on leaving; false for a field they do not check.
bool runBoxCheck(QWidget *form, QLineEdit *box, const QString &field, bool changed, bool formActive)
{
    if (field == QLatin1String("G32")) {
        mdlEditAuto::CheckGoodsNumberBox(box);
    } else if (field == QLatin1String("MDPLETTERS") || field == QLatin1String("N_MDP")
               || field == QLatin1String("W_LIST_NO") || field == QLatin1String("G_LIST_NO")) {
        if (formActive)
            checkCarnetBox(form, box, field, changed);
    } else if (field == QLatin1String("N_BLANK")) {
        if (gChecking)
            mdlEditAuto::CheckUniqueControls(form, {box});
    } else if (field == QLatin1String("G07")) {
        if (mdlEditAuto::CheckUniqueControls(form, {box}) && changed && numberDatesTheDocument(CurrentDocument::DocId()))
            fillDateOfNumber(form, box);
    } else if (field == QLatin1String("G3161")) {
        if (gChecking)
            Utilities::CheckContainerNumbers(box->text());
    } else if (field == QLatin1String("RAILWAYST")) {
        // The station of a destination page is checked against its place of delivery and office.
        if (IsDestinationPagesKind(CurrentDocument::DocId()) && gChecking && formActive)
            mdlEditAuto::CheckDestinationCustoms(trimmedText(form, QStringLiteral("G17C_ABC2")), box->text().trimmed(),
                                                 trimmedText(form, QStringLiteral("GA3")),
                                                 trimmedText(form, QStringLiteral("DREAM_G531")));
    } else {
        return false;
    }
    return true;
}

// The code boxes of the page forms whose twin follows them.
bool isTwinCodeField(const QString &field)
{
    static const QStringList fields {QStringLiteral("TC_COUNTRY"), QStringLiteral("TC_ABC2"), QStringLiteral("KODS_PT"),
                                     QStringLiteral("KODS_ABC2"),  QStringLiteral("G15C"),    QStringLiteral("G15C_ABC2"),
                                     QStringLiteral("G17C"),       QStringLiteral("G17C_ABC2"), QStringLiteral("G221_DELIV"),
                                     QStringLiteral("G221_DBUK")};
    return fields.contains(field);
}

// The total that a changed box adds to, recomputed when the form has its box and the user agrees.
void offerTotalOf(QWidget *form, const QString &field)
{
    const QString total = mdlEditAuto::TotalFieldName(field, QString());
    if (total.isEmpty() || !formBox(form, total) || !mdlEditAuto::AskRecalcTotal(field))
        return;
    mdlEditAuto::AutoFillOnRequest(form, total);
}

// The boxes of a page form whose change offers a total again; false for any other field.
bool runTotalRule(QWidget *form, QLineEdit *box, const QString &field, bool changed)
{
    static const QStringList totals {QStringLiteral("G222_NTFR"), QStringLiteral("G222_NTFS"), QStringLiteral("G222_NTFT"),
                                     QStringLiteral("G35_NTFR"),  QStringLiteral("G35_NTFS"),  QStringLiteral("G35_NTFT"),
                                     QStringLiteral("G05_NTFR"),  QStringLiteral("G05_NTFS"),  QStringLiteral("G05_NTFT"),
                                     QStringLiteral("G35")};
    if (field == QLatin1String("N_RECEIVER")) {
        if (changed)
            mdlEditAuto::AskRecalcTotals(form);
    } else if (totals.contains(field)) {
        if (changed)
            offerTotalOf(form, field);
    } else if (field == QLatin1String("G221") || field == QLatin1String("G221_BUK")) {
        mdlEditAuto::OnLostFocusTwinCodes(box);
        if (box->text().size() == 3 && changed && !gEditAutoActive && !IsDestinationPagesKind(formKind(form)))
            offerTotalOf(form, field);
    } else if (field == QLatin1String("G42")) {
        QLineEdit *currency = formBox(form, QStringLiteral("G221"));
        if (changed && currency && !currency->text().trimmed().isEmpty() && currency->isEnabled()
            && !currency->isHidden())
            offerTotalOf(form, field);
    } else {
        return false;
    }
    return true;
}

void runFieldRule(QWidget *form, QLineEdit *box, const QString &field, bool changed, bool formActive)
{
    if (runBoxCheck(form, box, field, changed, formActive) || runTotalRule(form, box, field, changed))
        return;
    if (field == QLatin1String("G33")) {
        if (formActive && !box->text().trimmed().isEmpty() && gChecking)
            mdlRJDeclarations::CheckTnvedCode(box->text().trimmed(), true, QDate::currentDate());
        // A new commodity code gives its unit of measure.
        if (changed)
            mdlEditAuto::AutoFillOnRequest(form, QStringLiteral("G317C"));
    } else if (field == QLatin1String("UNLOADSIGN")) {
        checkUnloadSign(box);
    } else if (field == QLatin1String("CNTRYDRIVE")) {
        if (gChecking && !gEditAutoActive && box->text().trimmed().size() < 3)
            warn(QStringLiteral("Поле 'Код страны перевозчика' должно быть обязательно заполнено."));
        mdlEditAuto::OnLostFocusTwinCodes(box);
    } else if (isTwinCodeField(field)) {
        mdlEditAuto::OnLostFocusTwinCodes(box);
    } else if (field == QLatin1String("INN_DRIVER")) {
        confirmDriverInn(form, box);
    } else if (field == QLatin1String("REG_TIME")) {
        zavUtilities::NormaliseTimeControl(box);
        BoundBoxes::setChanged(box, changed || BoundBoxes::changed(box));
    } else {
        checkDocumentPair(form, box, field, formActive);
    }
}

} // namespace

void DocFieldLostFocus(QWidget *Form, QWidget *Box)
{
    auto *box = qobject_cast<QLineEdit *>(Box);
    if (!Form || !box)
        return;
    const bool changed = BoundBoxes::changed(box);
    QWidget *committed = box;
    DocumentBinder::commitActiveControl(Form, committed);
    BoundBoxes::setChanged(box, changed || BoundBoxes::changed(box));
    const QString field = boxField(box);
    const bool formActive = Form == mdlFormUtilities::ActiveForm();
    if (CurrentDocument::DocId() == gcPril8 && (field == QLatin1String("G222_OUT") || field == QLatin1String("G222"))) {
        // The total of the declaration is the total exported until the user says otherwise.
        QLineEdit *exported = formBox(Form, QStringLiteral("G222"));
        if (changed && !gEditAutoActive && field == QLatin1String("G222_OUT") && exported
            && exported->text().trimmed().isEmpty()) {
            exported->setText(box->text());
            BoundBoxes::setChanged(exported, true);
        }
    } else {
        runFieldRule(Form, box, field, changed, formActive);
    }
    PendingError::clear();
    zavUtilitiesAdd::OnControlLostFocus(box);
    ErrorHandle::ShowPendingError();
}

} // namespace mdlButtons

// --- the customs office of a page form ---

namespace mdlButtons {

namespace {

bool shown(const QWidget *box) { return box && !box->isHidden(); }

int lengthOf(const QLineEdit *box) { return box && box->maxLength() < 32767 ? box->maxLength() : 0; }

// The address parts as one text for comparing: empty parts left out, punctuation and blanks as one blank.
QString joinedParts(const QStringList &parts)
{
    QStringList present;
    for (const QString &part : parts)
        if (!part.isEmpty())
            present << part;
    const QString joined = present.join(QChar(0));
    return StringUtilities::CollapseBlanks(
        zavUtilities::FilterCharacters(joined, StringUtilities::DefaultPunctuation + QChar(0), QStringLiteral(" ")),
        false);
}

// "адрес места доставки" from the box's hint "Адрес места доставки."; the fallback in quotes.
QString subjectOf(QWidget *form, QWidget *box, const QString &fallback)
{
    QString hint = mdlStatusLine::GetControlHint(form, box, true).trimmed();
    PendingError::clear();
    if (hint.isEmpty())
        return QLatin1Char('"') + fallback + QLatin1Char('"');
    if (hint.endsWith(QLatin1Char('.')))
        hint.chop(1);
    return hint.left(1).toLower() + hint.mid(1);
}

// The address boxes of the structured address; any of them may be missing.
struct AddressBoxes
{
    QLineEdit *country, *postal, *region, *city, *street;
};

// What the classifier proposes for the parts: the first characters for the postal code and the
// region, pieces cut from the end for the street and the city; a box not shown keeps its text.
QStringList proposedParts(const AddressBoxes &boxes, const QString &address, const QString &country)
{
    QString rest = address;
    const QString street = mdlXmlView::CurtailAddrPart(lengthOf(boxes.street), rest);
    const QString city = mdlXmlView::CurtailAddrPart(lengthOf(boxes.city), rest);
    const auto part = [](QLineEdit *box, const QString &proposed) {
        return !box ? QString() : shown(box) ? proposed : box->text().trimmed();
    };
    return {part(boxes.country, country), part(boxes.postal, address.left(lengthOf(boxes.postal))),
            part(boxes.region, address.left(lengthOf(boxes.region))), part(boxes.city, city),
            part(boxes.street, street)};
}

QStringList currentParts(const AddressBoxes &boxes)
{
    QStringList parts;
    for (QLineEdit *box : {boxes.country, boxes.postal, boxes.region, boxes.city, boxes.street})
        parts << (box ? box->text().trimmed() : QString());
    return parts;
}

} // namespace

void FillDestCustomsAddress(QWidget *Form, const QString &CustomsCode, const QString &NameField,
                            const QString &AddressField)
{
    if (!Form || Form != mdlFormUtilities::ActiveForm())
        return;
    const AddressBoxes parts {formBox(Form, QStringLiteral("Dest_CountryCode")), formBox(Form, QStringLiteral("Dest_PostalCode")),
                              formBox(Form, QStringLiteral("Dest_Region")), formBox(Form, QStringLiteral("Dest_City")),
                              formBox(Form, QStringLiteral("Dest_StreetHouse"))};
    bool ask = false;
    QLineEdit *nameBox = NameField.isEmpty() ? nullptr : formBox(Form, NameField);
    QString name;
    bool fillName = false;
    if (shown(nameBox)) {
        name = mdlInfo::GetCustomsName(CustomsCode).trimmed();
        const QString current = nameBox->text().trimmed();
        fillName = !name.isEmpty() && current.toUpper() != name.toUpper();
        ask = fillName && !current.isEmpty();
    }
    QLineEdit *addressBox = AddressField.isEmpty() ? nullptr : formBox(Form, AddressField);
    QString address;
    QString country;
    bool fillAddress = false;
    if (addressBox) {
        address = mdlInfo::GetCustomsAddress(CustomsCode).trimmed();
        country = mdlInfo::GetCustomsCountry(CustomsCode);
        const QString current = shown(addressBox) ? addressBox->text().trimmed() : address;
        const QString now = joinedParts(currentParts(parts));
        const bool partsDiffer = now != joinedParts(proposedParts(parts, address, country));
        if (!address.isEmpty() && current.isEmpty() && now.isEmpty()) {
            fillAddress = true;
        } else if (!address.isEmpty() && (current.toUpper() != address.toUpper() || partsDiffer)) {
            fillAddress = true;
            ask = true;
        }
    }
    PendingError::clear();
    if (!fillName && !fillAddress)
        return;
    if (ask) {
        QStringList subjects;
        QStringList values;
        if (fillName) {
            subjects << subjectOf(Form, nameBox, QStringLiteral("наименование таможни"));
            values << name;
        }
        if (fillAddress) {
            subjects << subjectOf(Form, addressBox, QStringLiteral("адрес таможни"));
            values << address;
        }
        const QString text = QStringLiteral("Заполнить ") + subjects.join(QStringLiteral(" и "))
            + QStringLiteral("\r\nзначением из классификатора\r\nпо коду поста ") + CustomsCode
            + QStringLiteral("?\r\n\r\n") + values.join(QStringLiteral("\r\n"));
        if (MsgBox(text, MessageSeam::YesNo | MessageSeam::Question) != MessageSeam::Yes)
            return;
    }
    const auto write = [](QLineEdit *box, const QString &value) {
        if (!box)
            return;
        box->setText(value);
        BoundBoxes::setChanged(box, true);
    };
    if (fillName)
        write(nameBox, name);
    if (!fillAddress)
        return;
    write(addressBox, address);
    const QStringList proposed = proposedParts(parts, address, country);
    QLineEdit *const boxes[] {parts.country, parts.postal, parts.region, parts.city, parts.street};
    bool anyPart = false;
    for (int i = 1; i < 5; ++i) {
        anyPart = anyPart || boxes[i];
        if (shown(boxes[i]))
            write(boxes[i], proposed.at(i));
    }
    if (anyPart)
        MsgBox(QStringLiteral("Исправьте поля адреса, которые автоматически заполнены фрагментами текста адреса (грубо)."),
               MessageSeam::OkOnly | MessageSeam::Information);
    write(parts.country, country);
    PendingError::clear();
}

} // namespace mdlButtons
