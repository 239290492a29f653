/*
 * Keeps two boxes that hold the same country or currency, one as digits and one as letters, in
 * agreement. Control enters when a changed box loses focus: the static pair table names the twin
 * field, the form is searched for its box, and the code look-up supplies the text that is then
 * written. A country box of the transit declaration may afterwards also fill a name box. Errors
 * travel through the shared PendingError state, so steps either clear it or report it before the
 * next one relies on it.
 */
#include "rules/twins/TwinCodes.h"

#include "reference/info/mdlInfo.h"

#include "documents/boxes/GrafaClass.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DocumentKinds.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/ui/mdlFormUtilities.h"

#include <QLineEdit>

namespace mdlEditAuto {

namespace {

const QString kPlace = QStringLiteral("OnLostFocusTwinCodes");

bool same(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool isOneOf(const QString &field, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (same(field, QLatin1String(name)))
            return true;
    return false;
}

QString fieldOf(const QWidget *box) { return BoundBoxes::column(box).trimmed(); }

// A box that is not a QLineEdit reads as an empty text, so callers need no check of the widget's
// type.
QString textOf(const QWidget *box)
{
    auto *line = qobject_cast<const QLineEdit *>(box);
    return line ? line->text() : QString();
}

// isHidden looks at the box's own flag, so a box on a tab page that is not in front still counts
// as shown.
bool shown(const QWidget *box) { return box && !box->isHidden(); }

int formKind(const QWidget *form)
{
    // The form's own DocId property wins; the current document's kind is the fallback, also for a
    // null form.
    const QVariant kind = form ? form->property("DocId") : QVariant();
    return kind.isValid() ? kind.toInt() : CurrentDocument::DocId();
}

// Reports what a step left pending; true when it failed.
bool failed()
{
    if (!PendingError::isSet())
        return false;
    ErrorHandle::ShowError(kPlace);
    // Cleared after the report, so the next step does not take this error for its own.
    PendingError::clear();
    return true;
}

// The country of dispatch or destination gets the name of the code left, on the declaration only.
void fillCountryName(QWidget *form, QWidget *box, const QString &field, int kind)
{
    if (!IsTransitDeclarationKind(kind) || !isOneOf(field, {"G15C", "G17C", "G15C_ABC2", "G17C_ABC2"}))
        return;
    bool currency = false;
    // Role 2 means the field holds letters: G15C_ABC2 gives true, G15C gives false. The look-up
    // needs this to know how to read the code.
    const bool letters = TwinCodeRole(field, false, currency) == 2;
    QString other;
    const QString name = mdlInfo::GetCountryName(textOf(box).trimmed(), letters, other).trimmed();
    if (failed() || name.isEmpty())
        return;
    const bool dispatch = isOneOf(field, {"G15C", "G15C_ABC2"});
    auto *target = qobject_cast<QLineEdit *>(GrafaClass(form).FindGrafa(dispatch ? QStringLiteral("G15")
                                                                                 : QStringLiteral("G17B")));
    // An equal name is not written again, so the target is not marked as changed for nothing.
    if (!target || target->text() == name)
        return;
    target->setText(name);
    BoundBoxes::setChanged(target, true);
}

} // namespace

const QList<TwinCodePair> &TwinCodeFields()
{
    // Order matters because G182_ABC2 stands in two rows: a look-up by the letter field stops at
    // G182, and the G182_212 row is reached only from its numeric field.
    static const QList<TwinCodePair> pairs {
        {QStringLiteral("G221"), QStringLiteral("G221_BUK"), TwinCurrency},
        {QStringLiteral("G221_DELIV"), QStringLiteral("G221_DBUK"), TwinCurrency},
        {QStringLiteral("CNTRYDRIVE"), QStringLiteral("DRIVE_ABC2"), TwinCountry},
        {QStringLiteral("G15C"), QStringLiteral("G15C_ABC2"), TwinCountry},
        {QStringLiteral("G17C"), QStringLiteral("G17C_ABC2"), TwinCountry},
        {QStringLiteral("G17A"), QStringLiteral("G17A_ABC2"), TwinCountry},
        {QStringLiteral("G182"), QStringLiteral("G182_ABC2"), TwinCountry},
        {QStringLiteral("G182_212"), QStringLiteral("G182_ABC2"), TwinCountry},
        {QStringLiteral("G212"), QStringLiteral("G212_ABC2"), TwinCountry},
        {QStringLiteral("TC_COUNTRY"), QStringLiteral("TC_ABC2"), TwinCountry},
        {QStringLiteral("KODS_PT"), QStringLiteral("KODS_ABC2"), TwinCountry},
        {QStringLiteral("G34"), QStringLiteral("G34_ABC2"), TwinCountry},
    };
    return pairs;
}

QString TwinFieldOf(const QString &dataField, int docId, bool &isCurrency)
{
    for (const TwinCodePair &pair : TwinCodeFields()) {
        const bool numeric = same(dataField, pair.numeric);
        if (!numeric && !same(dataField, pair.letter))
            continue;
        isCurrency = pair.kind == TwinCurrency;
        const QString twin = numeric ? pair.letter : pair.numeric;
        // Here G182_ABC2 first yields G182 and G212_ABC2 yields G212; both are then redirected to
        // the one combined box.
        if (IsDestinationPagesKind(docId) && (same(twin, QLatin1String("G182")) || same(twin, QLatin1String("G212"))))
            return QStringLiteral("G182_212");
        return twin;
    }
    return QString();
}

int TwinCodeRole(const QString &dataField, bool swap, bool &isCurrency)
{
    const QList<TwinCodePair> &pairs = TwinCodeFields();
    for (const TwinCodePair &pair : pairs) {
        // Written for every row passed, so after a failed search it holds the kind of the last
        // row, unlike in TwinFieldOf.
        isCurrency = pair.kind == TwinCurrency;
        int role = same(dataField, pair.numeric) ? 1 : same(dataField, pair.letter) ? 2 : 0;
        if (role == 0)
            continue;
        // With swap, 3 - role turns 1 into 2 and 2 into 1.
        return swap ? 3 - role : role;
    }
    return 0;
}

bool SyncTwinPair(QWidget *box1, QWidget *box2, int direction)
{
    // The visibility test is on the box to be written; the box it follows may be hidden. shown
    // also accepts null.
    if ((direction != 1 && direction != 2) || !shown(direction == 1 ? box1 : box2) || !box1 || !box2)
        return false;
    bool currency = false;
    const int role = TwinCodeRole(fieldOf(box1), false, currency);
    if (role == 0)
        return false;
    QWidget *numericBox = role == 1 ? box1 : box2;
    QWidget *letterBox = role == 1 ? box2 : box1;
    // From here direction speaks of numeric (1) and letter (2) instead of box1 and box2. If box1
    // holds letters and box2 must follow, 2 becomes 1 and the numeric box, which is box2, is
    // written.
    if (role == 2)
        direction = 3 - direction;
    QString numeric = textOf(numericBox);
    QString letter = textOf(letterBox);
    const bool changed = mdlInfo::SyncCodeAndAbc(numeric, letter, direction, currency);
    // A failed look-up is dropped without a message; the boxes then change only if the call
    // reported a change.
    PendingError::clear();
    if (!changed)
        return false;
    const QString noun = currency ? QStringLiteral("валюты") : QStringLiteral("страны");
    if (direction == 1)
        return ConfirmTwinReplace(numericBox, numeric, QStringLiteral("Цифровой код ") + noun);
    return ConfirmTwinReplace(letterBox, letter, QStringLiteral("Буквенный код ") + noun);
}

bool ConfirmTwinReplace(QWidget *box, const QString &newText, const QString &caption)
{
    auto *line = qobject_cast<QLineEdit *>(box);
    // Equal texts leave before the question, so a box that is already empty never asks to be
    // emptied.
    if (!line || newText == line->text())
        return false;
    if (newText.isEmpty()
        && MsgBox(QStringLiteral("Очистить ") + caption + QLatin1Char('?'), MessageSeam::OkCancel | MessageSeam::Question)
            != MessageSeam::OK)
        return false;
    line->setText(newText);
    BoundBoxes::setChanged(line, true);
    return true;
}

void OnLostFocusTwinCodes(QWidget *box)
{
    // Drops an error left by earlier work, which failed() would otherwise report as this
    // routine's.
    PendingError::clear();
    QWidget *form = box ? mdlFormUtilities::FormOf(box) : nullptr;
    if (!form || !BoundBoxes::changed(box) || form != mdlFormUtilities::ActiveForm())
        return;
    const QString field = fieldOf(box);
    const int kind = formKind(form);
    bool currency = false;
    const QString twin = TwinFieldOf(field, kind, currency);
    if (failed())
        return;
    if (!twin.isEmpty()) {
        if (QWidget *other = GrafaClass(form).FindGrafa(twin))
            SyncTwinPair(box, other, 2);
        // Reports an error of the box search; the country name is still tried afterwards.
        failed();
    }
    if (currency)
        return;
    fillCountryName(form, box, field, kind);
    failed();
}

} // namespace mdlEditAuto
