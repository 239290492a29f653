/*
 * Adds to the shared page form what four document pages do differently when a box is left, a
 * button or check box is clicked, or loading has finished. Each constructor hands its layout table
 * to PageDocForm, and the destination pages then look up controls by name and connect their
 * clicks. boxLeft sorts a box by its control array and sends it to the shared field rules or to
 * the general lost-focus handling, with extra steps for office and country codes. The two
 * afterLoad methods carry the transport kind in opposite directions between header and goods,
 * writing through the session whose document the form shows.
 */
#include "forms/pages/PageForms.h"
#include "forms/pages/PageFormsInstall.h"

#include "documents/boxes/GrafaUtilities.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DocumentForms.h"
#include "documents/session/DocumentSession.h"
#include "forms/commands/mdlButtonsEdit.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/ui/zavUtilitiesAdd.h"
#include "foundation/ui/FormOptions.h"
#include "foundation/ui/mdlFormUtilities.h"
#include "rules/filling/mdlEditAutoFill.h"
#include "rules/offices/DestinationCustoms.h"
#include "rules/twins/TwinCodes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// The control array of a box: "tCustom" of "tCustom_5".
QString familyOf(const QWidget *box)
{
    // The pattern is anchored at the end and needs digits, so a single control such as
    // "chkGTDInCust" keeps its whole name.
    static const QRegularExpression element(QStringLiteral("_[0-9]+$"));
    return box->objectName().remove(element);
}

// Case is ignored because the layout tables and the callers spell the same array differently,
// "tQEN" and "tQen" for example.
bool isOneOf(const QString &family, std::initializer_list<const char *> families)
{
    for (const char *f : families)
        if (family.compare(QLatin1String(f), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The session of the document the form shows.
DocumentSession *sessionOf(const PageDocForm &form)
{
    // The current session may belong to another document, so the numbers are compared first.
    // Callers get null on a mismatch and must check it before they write, or a value would land in
    // the wrong document.
    DocumentSession *session = CurrentDocument::Session();
    return session && session->nd() == form.ND() ? session : nullptr;
}

// The column name is put in upper case, so comparisons with it need upper-case literals such as
// "GA3".
QString fieldOf(const QWidget *box) { return BoundBoxes::column(box).toUpper(); }

} // namespace

// --- the destination pages ---

DestinationPageForm::DestinationPageForm(const QString &name, const QString &caption,
                                         const TdFormLayout::Table &page, const char *deliveredFrame)
    : PageDocForm(name, caption, page)
{
    // The base constructor has already run here, so control() can find the frames of the page.
    List1 = new QListWidget(control(QStringLiteral("Frame1")));
    List1->setObjectName(QStringLiteral("List1"));
    List1->hide();
    if (QWidget *frame = control(QString::fromLatin1(deliveredFrame))) {
        cmdDeliveredSame = new QPushButton(QStringLiteral("= Заявлено"), frame);
        cmdDeliveredSame->setObjectName(QStringLiteral("cmdDeliveredSame"));
        // The button is 100 wide and starts 110 before the right edge, which leaves a margin of
        // 10. The place is worked out once, from the width the frame has now.
        cmdDeliveredSame->setGeometry(frame->width() - 110, 2, 100, 20);
        connect(cmdDeliveredSame, &QPushButton::clicked, this, &DestinationPageForm::cmdDeliveredSame_Click);
    }
}

void DestinationPageForm::Form_Activate()
{
    PageDocForm::Form_Activate();
}

void DestinationPageForm::cmdDeliveredSame_Click()
{
    // Each pair on its own: a box the page lacks leaves its pair out.
    for (const auto &[from, to] : deliveredPairs()) {
        // The declared side must be a line edit because its text is read directly. An empty
        // declared box is copied too and empties the delivered one.
        auto *declared = qobject_cast<QLineEdit *>(FindGrafa(from));
        QWidget *delivered = FindGrafa(to);
        if (declared && delivered)
            writeBox(delivered, declared->text());
    }
}

void DestinationPageForm::customsBoxLeft(QLineEdit *box)
{
    // Both branches take the trimmed code; the last two arguments name the field for the office's
    // name and the one for its address, and an empty string stands where that box has none to
    // fill.
    const QString field = fieldOf(box);
    if (field == QLatin1String("GA3"))
        mdlButtons::FillDestCustomsAddress(this, box->text().trimmed(), QString(), QStringLiteral("GA1"));
    else if (field == QLatin1String("KODT_OTPR"))
        mdlButtons::FillDestCustomsAddress(this, box->text().trimmed(), QStringLiteral("TAM_OTPR"), QString());
    // An error still pending after the fill is dropped here, so it doesn't reach the code that
    // runs after the box is left.
    PendingError::clear();
}

// --- Pril6Form ---

Pril6Form::Pril6Form()
    : DestinationPageForm(QStringLiteral("Pril6Form"), QStringLiteral("Таможня назначения - ТД"),
                          PageForms::Pril6Page().table(), "Frame2_14")
{
    // The signal is clicked, which Qt doesn't emit for setChecked(), so setting the box from code
    // doesn't start the handler.
    if (auto *check = findChild<QCheckBox *>(QStringLiteral("chkOnlyOneGds")))
        connect(check, &QCheckBox::clicked, this, &Pril6Form::chkOnlyOneGds_Click);
}

int Pril6Form::DocId() const
{
    // "М" (Cyrillic) in TransitCase is the transit declaration of kind 14.
    const Recordset *header = DataMain.recordset.get();
    // The row and the column are tested before the value is read. Without a header, a current row
    // or the TransitCase column the answer falls back to 9.
    const bool international = header && header->hasCurrent() && header->hasField(QStringLiteral("TransitCase"))
        && header->value(QStringLiteral("TransitCase")).toString() == QStringLiteral("М");
    return international ? 14 : 9;
}

QList<QPair<QString, QString>> Pril6Form::deliveredPairs() const
{
    return {{QStringLiteral("G33"), QStringLiteral("G33_DELIV")},
            {QStringLiteral("G312"), QStringLiteral("G312_DELIV")},
            {QStringLiteral("G35"), QStringLiteral("G35_DELIV")},
            {QStringLiteral("G42"), QStringLiteral("G42_DELIV")}};
}

void Pril6Form::boxLeft(QWidget *box)
{
    const QString family = familyOf(box);
    // These arrays go to the shared leaving rules and stop there. Everything below is for the
    // other boxes and ends in the general lost-focus handling.
    if (isOneOf(family, {"tQen", "tGoods", "tCarrier", "tDate"})) {
        PageDocForm::boxLeft(box);
        return;
    }
    if (isOneOf(family, {"tCountry", "tCurrency"}))
        mdlEditAuto::OnLostFocusTwinCodes(box);
    // An office box first has its dependent fields filled, and GA3 is then also checked as the
    // office of delivery. Unlike on the TIR page, tCustom boxes don't pass through
    // PageDocForm::boxLeft here.
    if (auto *line = qobject_cast<QLineEdit *>(box); line && isOneOf(family, {"tCustom"})) {
        customsBoxLeft(line);
        if (fieldOf(line) == QLatin1String("GA3"))
            checkDestinationOffice(line->text().trimmed());
    }
    zavUtilitiesAdd::OnControlLostFocus(box);
}

// The place of delivery is checked against the country, the station and the office of destination.
void Pril6Form::checkDestinationOffice(const QString &deliveryCode)
{
    // The check needs gChecking switched on and this form active, so leaving a box because another
    // form took over doesn't start it.
    if (!gChecking || this != mdlFormUtilities::ActiveForm())
        return;
    const auto text = [this](const char *field) { return GrafaUtilities::GetGrafaText(QLatin1String(field), this).trimmed(); };
    mdlEditAuto::CheckDestinationCustoms(text("G17C_ABC2"), text("RAILWAYST"), deliveryCode, text("DREAM_G531"));
    PendingError::clear();
}

void Pril6Form::chkOnlyOneGds_Click()
{
    auto *check = findChild<QCheckBox *>(QStringLiteral("chkOnlyOneGds"));
    // Clicks before the first activation, clicks while the handler itself clears the box, and
    // unticking are all ignored.
    if (!IsActivated || m_clearingOneGoods || !check || !check->isChecked())
        return;
    // What was typed is offered for saving before the goods are counted. The count goes on
    // whatever OnSave answers.
    OnSave();
    DocumentSession *session = sessionOf(*this);
    // A session of another document counts as 0 goods. With 0 or 1 the tick stays and the user is
    // reminded of the totals; from 2 on the tick is taken back.
    const int count = session ? session->goodsCount() : 0;
    if (count < 2) {
        MsgBox(QStringLiteral("Не забудьте заполнить\r\n-- общее количество товаров в партии,\r\n-- общий вес товаров,\r\n"
                              "-- общую стоимость товаров."),
               MessageSeam::OkOnly | MessageSeam::Information);
        return;
    }
    m_clearingOneGoods = true;
    check->setChecked(false);
    // The save above ran while the box was still ticked, so the cleared state is marked as a
    // change of its own.
    BoundBoxes::setChanged(check, true);
    m_clearingOneGoods = false;
    MsgBox(QStringLiteral("Перед включением режима декларирования партии одним товаром с наибольшим весом\r\n"
                          "удалите все товары, кроме одного."),
           MessageSeam::OkOnly | MessageSeam::Exclamation);
}

// --- Tir6Form ---

Tir6Form::Tir6Form()
    : DestinationPageForm(QStringLiteral("Tir6Form"), QStringLiteral("Таможня назначения - МДП"),
                          PageForms::Tir6Page().table(), "Frame2_16")
{
    // The boxes are numbered 0 to 2 and a missing one is skipped. The lambda captures i by value,
    // so each box reports its own index.
    for (int i = 0; i < 3; ++i)
        if (auto *check = findChild<QCheckBox *>(QStringLiteral("chkOnlyOneGds_%1").arg(i)))
            connect(check, &QCheckBox::clicked, this, [this, i] { chkOnlyOneGds_Click(i); });
}

// The pairs are listed in full because the names don't follow one pattern: G33 goes with
// G33_DELIV, but G221_BUK goes with G221_DBUK.
QList<QPair<QString, QString>> Tir6Form::deliveredPairs() const
{
    return {{QStringLiteral("G33"), QStringLiteral("G33_DELIV")},       {QStringLiteral("G312"), QStringLiteral("G312_DELIV")},
            {QStringLiteral("G35"), QStringLiteral("G35_DELIV")},       {QStringLiteral("G221"), QStringLiteral("G221_DELIV")},
            {QStringLiteral("G221_BUK"), QStringLiteral("G221_DBUK")}, {QStringLiteral("G42"), QStringLiteral("G42_DELIV")}};
}

void Tir6Form::boxLeft(QWidget *box)
{
    const QString family = familyOf(box);
    auto *line = qobject_cast<QLineEdit *>(box);
    // The fill comes first and doesn't end the method: a tCustom box still goes on to the shared
    // leaving rules below.
    if (line && isOneOf(family, {"tCustom"}))
        customsBoxLeft(line);
    if (isOneOf(family, {"tQen", "tGoods", "tCarrier", "tTransporter", "tCustom", "tDate"}))
        PageDocForm::boxLeft(box);
    else
        zavUtilitiesAdd::OnControlLostFocus(box);
}

void Tir6Form::chkOnlyOneGds_Click(int Index)
{
    auto *check = findChild<QCheckBox *>(QStringLiteral("chkOnlyOneGds_%1").arg(Index));
    if (!IsActivated || !check)
        return;
    // Unticking offers to work out the totals again; ticking just shows the reminder below and
    // doesn't look at the number of goods.
    if (!check->isChecked()) {
        mdlEditAuto::AskRecalcTotals(this);
        return;
    }
    MsgBox(QStringLiteral("Обратите внимание, что партия в адрес одной таможни назначения\r\n"
                          "должна быть представлена только одним товаром.\r\n\r\n"
                          "Не забудьте заполнить\r\n-- общее количество товаров в партии,\r\n"
                          "-- общий вес товаров партии,\r\n-- общую стоимость товаров в партии."),
           MessageSeam::OkOnly | MessageSeam::Information);
}

// --- the export pages ---

Pril8Form::Pril8Form()
    : PageDocForm(QStringLiteral("Pril8Form"), QStringLiteral("Вывоз товаров"), PageForms::Pril8Page().table())
{
}

void Pril8Form::afterLoad()
{
    // One transport kind for all goods: taken from the first goods item when the header has none.
    DocumentSession *session = sessionOf(*this);
    // The box may be null; the header value is set all the same, and the box is tested again
    // before its text is changed.
    auto *g26 = qobject_cast<QLineEdit *>(FindGrafa(QStringLiteral("G26")));
    const Recordset *header = DataMain.recordset.get();
    const Recordset *goods = Data1.recordset.get();
    if (!session || !header || !header->hasCurrent() || !header->value(QStringLiteral("G26")).toString().isEmpty()
        || !goods || !goods->hasCurrent())
        return;
    const QString kind = goods->value(QStringLiteral("VIDTRANS")).toString();
    if (kind.isEmpty())
        return;
    // The session gets the value as well as the box. With an empty G26 and "20" in VIDTRANS of the
    // row in Data1, both end up with "20"; a G26 already filled is never replaced.
    session->setHeaderValue(QStringLiteral("G26"), kind);
    if (g26)
        g26->setText(kind);
}

void Pril8Form::boxLeft(QWidget *box)
{
    if (isOneOf(familyOf(box), {"tQEN", "tGoods", "tDate"}))
        PageDocForm::boxLeft(box);
    else
        zavUtilitiesAdd::OnControlLostFocus(box);
}

GTD_OUTForm::GTD_OUTForm()
    : PageDocForm(QStringLiteral("GTD_OUTForm"), QStringLiteral("Форма заполнения"), PageForms::GtdOutPage().table())
{
}

void GTD_OUTForm::afterLoad()
{
    // The transport kind per goods item: every item takes the header's when none has one.
    DocumentSession *session = sessionOf(*this);
    const Recordset *header = DataMain.recordset.get();
    if (!session || !session->goods() || !header || !header->hasCurrent())
        return;
    // The walk moves through a clone, so moveFirst() and moveNext() aren't called on the session's
    // own goods recordset.
    auto rows = session->goods()->clone();
    QString joined;
    QList<Recordset::Bookmark> items;
    for (bool more = rows->moveFirst(); more && rows->hasCurrent(); more = rows->moveNext()) {
        // Joining the kinds is a test for "none has one": items with "", "" and "20" give "20",
        // and then no item is changed, not even the empty ones.
        joined += rows->value(QStringLiteral("VIDTRANS")).toString();
        items << rows->bookmark();
    }
    const QString kind = header->value(QStringLiteral("G26")).toString();
    if (!joined.isEmpty() || kind.isEmpty())
        return;
    // Writing waits until the walk is over, because the decision needs every row. The bookmarks
    // gathered on the way tell the session which item to write.
    for (Recordset::Bookmark item : std::as_const(items))
        session->setGoodsValue(item, QStringLiteral("VIDTRANS"), kind);
    if (auto *box = qobject_cast<QLineEdit *>(FindGrafa(QStringLiteral("VIDTRANS"))))
        box->setText(kind);
    PendingError::clear();
}

void GTD_OUTForm::boxLeft(QWidget *box)
{
    // The consignor's and consignee's country codes keep their twins in step.
    if (isOneOf(familyOf(box), {"tExporter"}))
        mdlEditAuto::OnLostFocusTwinCodes(box);
    // A tExporter box isn't in this list, so after its twin codes it ends in the general handling
    // below.
    if (isOneOf(familyOf(box), {"tQEN", "tGoods", "tDate"}))
        PageDocForm::boxLeft(box);
    else
        zavUtilitiesAdd::OnControlLostFocus(box);
}

void installPageForms()
{
    // Each entry is a factory under the same name the constructor gives its form; no form is built
    // until a factory is called, and each call makes a new one.
    DocumentForms::Register(QStringLiteral("Pril6Form"), [] { return new Pril6Form; });
    DocumentForms::Register(QStringLiteral("Tir6Form"), [] { return new Tir6Form; });
    DocumentForms::Register(QStringLiteral("Pril8Form"), [] { return new Pril8Form; });
    DocumentForms::Register(QStringLiteral("GTD_OUTForm"), [] { return new GTD_OUTForm; });
}
