/*
 * Runs the input tips of the country and customs-office boxes. ShowCountryTips or ShowCustomsTips
 * opens the frame and starts a search of its kind, the matching Find function puts the first
 * fitting name into the label, and AcceptTip or ResolveCustomsBox writes the tip into the boxes.
 * They share one program-wide record of the kind and the found row, which HideTips resets. The
 * Find functions do nothing unless a search of their own kind is open, so a Show function must
 * come first.
 */
#include "reference/tips/mdlClassificatorTips.h"

#include "reference/info/CustomsCodeMasks.h"
#include "reference/info/mdlInfo.h"
#include "reference/tips/frmCustomsChoice.h"

#include "documents/boxes/BoxControl.h"

#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/Database.h"
#include "foundation/db/StatementCache.h"
#include "foundation/errors/PendingError.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/ui/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QWidget>

#include <algorithm>

namespace mdlClassificatorTips {

namespace {

// The margin kept between the frame and the box or the form's lower edge, in twips.
constexpr int kMarginTwips = 100;

// None means that no search is open; both Find functions and ResolveCustomsBox then return at
// once.
enum class Kind { None, Country, Customs };

// The one tips search of the program and the row of the tip it stands on.
struct TipsSearch
{
    Kind kind = Kind::None;
    QVariantMap row;
};

TipsSearch &tips()
{
    static TipsSearch search;
    return search;
}

// rowOf pairs these names with the result columns by position, so their order must be that of the
// SELECT lists below.
const QStringList kCountryColumns {QStringLiteral("KRNAIM"), QStringLiteral("KOD"), QStringLiteral("ABC2")};
const QStringList kOfficeColumns {QStringLiteral("Counter"), QStringLiteral("NAM1T"), QStringLiteral("NamT"),
                                  QStringLiteral("CODE"), QStringLiteral("KODT")};

// Countries in force, in the classifier's order, whose short name begins with the text.
const QString kCountrySql = QStringLiteral(
    "SELECT KRNAIM, KOD, ABC2 FROM [oksmt now] WHERE JET_UCASE(KRNAIM) LIKE ?1 ESCAPE '\\' LIMIT 1");
// Offices in force from the text on, in the order of their short names; the
// first one tells whether any begins with the text (m).
const QString kOfficesFromSql = QStringLiteral(
    "SELECT Counter, NAM1T, NamT, CODE, KODT, JET_UCASE(NAM1T) LIKE ?2 ESCAPE '\\' AS m FROM KTAM1"
    " WHERE NAM1T >= ?1 AND (DATAS IS NULL OR DATAS >= JET_DATE()) ORDER BY NAM1T, Counter");
// Built from the constant above and must stay below it, because constants of one source file are
// initialised in the order of their definition.
const QString kFirstOfficeSql = kOfficesFromSql + QStringLiteral(" LIMIT 1");

// Null while the reference database is absent or closed; callers test it before each search.
Database *reference()
{
    return gReferenceDb && gReferenceDb->isOpen() ? gReferenceDb.get() : nullptr;
}

// A prefix pattern of LIKE in which the typed "%", "_" and "\" stay characters.
QString prefixPattern(const QString &text)
{
    QString out;
    out.reserve(text.size() + 1);
    for (const QChar c : text) {
        // The escape sign must itself be escaped too. Typed "50%" becomes "50\%%": the first "%"
        // is a plain character, the last one the wildcard.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('%');
}

// Reads as many columns as there are names, from column 0 on; the extra match column m of the
// office query is therefore left out.
QVariantMap rowOf(SqliteStatement &st, const QStringList &columns)
{
    QVariantMap row;
    for (int i = 0; i < columns.size(); ++i)
        row.insert(columns.at(i), st.value(i));
    return row;
}

// The offices of the group that begins with the upper-cased text, in order; at most limit of them (0: all).
QList<QVariantMap> officesFrom(Database &db, const QString &upper, int limit)
{
    QList<QVariantMap> rows;
    StatementCache::Lease st(db.statements(), db.handle(), limit == 1 ? kFirstOfficeSql : kOfficesFromSql);
    // A statement that cannot be prepared or bound gives an empty list, which callers can't tell
    // from no match; they clear the pending error themselves.
    if (!st->isValid() || !st->bindAll({upper, prefixPattern(upper)}))
        return rows;
    // Column 5 is m. The rows start at the text and are sorted by short name, so those beginning
    // with it stand together at the front and the first row with m = 0 ends the group.
    while (st->step() && st->value(5).toInt() != 0) {
        rows << rowOf(*st, kOfficeColumns);
        if (limit > 0 && rows.size() >= limit)
            break;
    }
    return rows;
}

QWidget *child(QWidget *form, const char *name)
{
    return form ? form->findChild<QWidget *>(QString::fromLatin1(name)) : nullptr;
}

QLabel *tipsLabel(QWidget *form)
{
    return qobject_cast<QLabel *>(child(form, "TipsLabel"));
}

bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// The tip in the label, the frame grown to show the whole of it.
void setLabel(QWidget *form, const QString &text)
{
    QLabel *label = tipsLabel(form);
    if (!label)
        return;
    label->setText(text);
    const QSize needed = label->sizeHint();
    // Label and frame only grow, so a short tip after a long one keeps the larger size.
    label->resize(std::max(label->width(), needed.width()), std::max(label->height(), needed.height()));
    if (QWidget *frame = label->parentWidget()) {
        // The label's left offset serves as the margin on the right and below. QRect::right() is
        // the last pixel inside, hence the + 1: with x = 4 and width 100 it is 103, and the frame
        // needs 103 + 1 + 4 = 108.
        const int margin = label->x();
        frame->resize(std::max(frame->width(), label->geometry().right() + 1 + margin),
                      std::max(frame->height(), label->geometry().bottom() + 1 + margin));
    }
    label->repaint();
}

void writeBox(QWidget *box, const QString &text)
{
    if (!box)
        return;
    QString value = text;
    // The text is cut to the length the box accepts: with a limit of 3, "1234" is written as
    // "123".
    if (auto *line = qobject_cast<QLineEdit *>(box); line && line->maxLength() > 0 && value.size() > line->maxLength())
        value.truncate(line->maxLength());
    BoxControl::setText(box, value);
    // The value comes from the program and not from typing, so the box is marked as changed here.
    BoundBoxes::setChanged(box, true);
}

// Under the box, or above it when the form has no room below.
void placeFrame(QWidget *form, QWidget *frame, QWidget *box)
{
    QWidget *parent = frame->parentWidget();
    if (!parent || !box)
        return;
    // The position is taken in the coordinates of the frame's parent, because move() expects
    // those. mapTo needs that parent to be an ancestor of the box, and the form to contain the
    // parent.
    const QPoint at = box->mapTo(parent, QPoint(0, 0));
    const int margin = Twips::toPixels(kMarginTwips);
    int top = at.y() + box->height() + Twips::toPixels(5);
    const int left = at.x() + Twips::toPixels(100);
    // The form's height is measured from the form's own top, so the parent's offset within the
    // form is added before the comparison. With top 300, parentTop 50, a frame of 40 and a margin
    // of 7, the form needs 397 pixels, or the frame goes above the box.
    const int parentTop = parent->mapTo(form, QPoint(0, 0)).y();
    if (top + parentTop + frame->height() + margin > form->height())
        top = at.y() - frame->height() - margin;
    frame->move(left, top);
}

void openTips(QWidget *form, QWidget *box, Kind kind)
{
    // A blank box or a form without the frame leaves the current search untouched, which is why
    // the Show functions check the kind before they go on to search.
    if (!box || blank(BoxControl::text(box)))
        return;
    QWidget *frame = child(form, "FrameTips");
    if (!frame)
        return;
    placeFrame(form, frame, box);
    frame->show();
    if (kind == Kind::Customs)
        frame->raise();
    // Replaces any earlier search, of the other kind too, and starts with an empty row.
    tips() = TipsSearch {kind, {}};
}

} // namespace

// Looks for the first capital from "А" to "Я" and drops what stands before it if a blank precedes
// it. In "276 ГЕРМ" it is found at 4 after the blank at 3, which leaves "ГЕРМ". "Германия" has it
// at 0 and stays whole. The capital must not be the last character either: "276 Г" is searched for
// as it is.
QString SearchText(const QString &typed)
{
    int at = -1;
    for (int i = 0; i < typed.size(); ++i) {
        const char16_t c = typed.at(i).unicode();
        if (c >= u'А' && c <= u'Я') {
            at = i;
            break;
        }
    }
    const bool afterCode = at > 0 && at < typed.size() - 1 && typed.at(at - 1) == QLatin1Char(' ');
    return (afterCode ? typed.mid(at) : typed).toUpper();
}

QVariantMap CurrentTip()
{
    return tips().row;
}

QVariantMap FindOffice(Database &db, const QString &typed)
{
    const QList<QVariantMap> found = officesFrom(db, SearchText(typed), 1);
    return found.isEmpty() ? QVariantMap() : found.first();
}

void ShowCountryTips(QWidget *form, QWidget *box)
{
    openTips(form, box, Kind::Country);
    if (tips().kind == Kind::Country)
        FindCountryTip(form, box);
}

void ShowCustomsTips(QWidget *form, QWidget *box)
{
    openTips(form, box, Kind::Customs);
    if (tips().kind == Kind::Customs)
        FindCustomsTip(form, box);
}

void FindCountryTip(QWidget *form, QWidget *box)
{
    Database *db = reference();
    if (!box || !db || tips().kind != Kind::Country)
        return;
    // The old row goes first, so that a failed or empty search can't leave codes of the previous
    // country for AcceptTip.
    tips().row.clear();
    const QString search = SearchText(BoxControl::text(box));
    StatementCache::Lease st(db->statements(), db->handle(), kCountrySql);
    if (st->isValid() && st->bindAll({prefixPattern(search)}) && st->step())
        tips().row = rowOf(*st, kCountryColumns);
    // A failed look-up counts as no tip; its error is dropped so that it doesn't surface in a
    // later operation.
    PendingError::clear();
    setLabel(form, tips().row.value(QStringLiteral("KRNAIM")).toString());
}

void FindCustomsTip(QWidget *form, QWidget *box)
{
    Database *db = reference();
    if (!box || !db || tips().kind != Kind::Customs)
        return;
    const QString search = SearchText(BoxControl::text(box));
    tips().row = FindOffice(*db, BoxControl::text(box));
    PendingError::clear();
    const QString shown = tips().row.value(QStringLiteral("NamT")).toString();
    // With no match, or once the whole full name is typed, there is nothing left to suggest.
    // HideTips also ends the search, so further calls do nothing until ShowCustomsTips opens a new
    // one. The country search differs: it empties the label and stays open.
    if (tips().row.isEmpty() || shown.toUpper() == search) {
        setLabel(form, QString());
        HideTips(form);
        return;
    }
    setLabel(form, shown);
}

// The name comes from the label and the codes from the current row. KOD and ABC2 exist only in
// country rows; an office row would put empty text into the code boxes.
void AcceptTip(QWidget *form, QWidget *box, QWidget *codeBox, QWidget *abc2Box)
{
    QLabel *label = tipsLabel(form);
    if (!label || label->text().isEmpty() || !box)
        return;
    writeBox(box, label->text());
    if (codeBox)
        writeBox(codeBox, tips().row.value(QStringLiteral("KOD")).toString());
    if (abc2Box)
        writeBox(abc2Box, tips().row.value(QStringLiteral("ABC2")).toString());
}

void HideTips(QWidget *form)
{
    QWidget *frame = child(form, "FrameTips");
    if (frame && !frame->isHidden())
        frame->hide();
    // The search is reset even when the form has no frame or it is already hidden.
    tips() = TipsSearch {};
}

namespace {

// The line of an office in the choice: its name and code, and its customs house when it has one.
QString officeLine(const QVariantMap &office)
{
    const QString codeField = mdlInfo::CustomsCodeField();
    const QString code = office.value(QStringLiteral("CODE")).toString();
    QString line = office.value(QStringLiteral("NamT")).toString() + QStringLiteral(" (")
        + office.value(codeField).toString() + QLatin1Char(')');
    const QString head = mdlEditAuto::HeadCustomsCode(QString(), code);
    // The head code is worked out from CODE whichever code field is shown. An empty head, or one
    // equal to the office's own code, adds no customs house to the line.
    if (!head.isEmpty() && head != code) {
        const QString headShown = codeField == QLatin1String("KODT") ? mdlInfo::ConvertCustomsCode(head) : head;
        line += QStringLiteral(" таможни ") + mdlInfo::GetCustomsName(head) + QStringLiteral(" (") + headShown
            + QLatin1Char(')');
    }
    return line;
}

// The office the user picks among those sharing the tip's short name; the tip's own when there is no choice.
QVariantMap chooseOffice(QWidget *form, const QVariantMap &tip)
{
    Database *db = reference();
    // The short name of the tip is used as a prefix again, so offices whose short name merely
    // begins with it are in the group too; limit 0 reads them all.
    const QList<QVariantMap> group = db ? officesFrom(*db, tip.value(QStringLiteral("NAM1T")).toString().toUpper(), 0)
                                        : QList<QVariantMap>();
    PendingError::clear();
    if (group.size() < 2)
        return tip;
    frmCustomsChoice choice(QApplication::activeWindow());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const QVariantMap &office : group)
        choice.addOffice(officeLine(office), office.value(QStringLiteral("Counter")).toLongLong());
    QApplication::restoreOverrideCursor();
    // The form's IsLostFocus property is false just while the choice is open and is set to true
    // afterwards, whatever it was before.
    form->setProperty("IsLostFocus", false);
    choice.showModal();
    form->setProperty("IsLostFocus", true);
    // Closing the window without accepting gives 0, as does having no selected line; the loop then
    // matches nothing and the tip's own office is returned.
    const qint64 chosen = choice.result() == QDialog::Accepted ? choice.selectedCounter() : 0;
    for (const QVariantMap &office : group)
        if (chosen != 0 && office.value(QStringLiteral("Counter")).toLongLong() == chosen)
            return office;
    return tip;
}

} // namespace

void ResolveCustomsBox(QWidget *form, QWidget *nameBox, QWidget *codeBox)
{
    QLabel *label = tipsLabel(form);
    // The empty label matters as well as the row: nothing may be written when no tip is shown. The
    // form is known to be set from here on, as chooseOffice requires.
    if (!form || !label || label->text().isEmpty() || tips().kind != Kind::Customs || tips().row.isEmpty())
        return;
    const QVariantMap office = chooseOffice(form, tips().row);
    // The chosen office replaces the first match, so CurrentTip returns what was written into the
    // boxes.
    tips().row = office;
    writeBox(nameBox, office.value(QStringLiteral("NamT")).toString());
    writeBox(codeBox, office.value(mdlInfo::CustomsCodeField()).toString());
}

} // namespace mdlClassificatorTips
