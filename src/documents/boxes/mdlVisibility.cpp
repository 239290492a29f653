/*
 * Decides for each box whether it is shown, hidden or locked, by laying the user's stored letter
 * over built-in default lists, and carries the result to widgets and records. VisibilityContext
 * and FlagPosition turn a kind into a settings key and a place in the flag string; ReadUserFlag
 * and WriteUserFlag work on that place, and GetEffectiveFlag merges the user's letter with
 * DefaultVisibilityFlag. ApplyVisibility takes the merged letters to a form, ClearClosedGrafas to
 * the rows of a recordset. Several functions take the position from the current document even when
 * a kind is passed in, so that document must be set before they run.
 */
#include "documents/boxes/mdlVisibility.h"

#include "documents/boxes/BoxControl.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DocumentKinds.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Field.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/ui/FormControls.h"
#include "shell/settings/ConfigClass.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace mdlVisibility {

namespace {

// Reading, writing, the existence test and the deletion all build their key here, so they work on
// the same place in the settings.
QString keyPath(const QString &context)
{
    return mdlRegistry::GetProgramKeyPath(QStringLiteral("VIS\\") + context);
}

using FieldSet = QSet<QString>;

// The names must be given in upper case, because the look-ups compare them exactly with an
// upper-cased field name.
FieldSet fieldSet(std::initializer_list<const char *> names)
{
    FieldSet set;
    for (const char *name : names)
        set.insert(QString::fromLatin1(name));
    return set;
}

// The data fields closed by default, by kind, for its group and by the 2011 mode.
const FieldSet &closedOfKind(int kind)
{
    static const QHash<int, FieldSet> lists {
        {0, fieldSet({"G081", "M081", "KPP_RECEIV", "A_NLIC", "A_DLIC", "G441", "G442REGNU", "G441D", "G12", "G331",
                      "G34", "G45", "G46", "FOREIGN_PL", "STRANSSIB"})},
        {1, fieldSet({"SENDEROGRN", "SENDERITN", "G021", "M021", "KPP", "G12", "G331", "G45", "G46", "STRANSSIB"})},
        {2, fieldSet({"KPP_RECEIV", "G021", "M021", "G081", "M081", "KPP", "G331"})},
        {3, fieldSet({"A_NLIC", "A_DLIC", "G441", "G442REGNU", "G441D", "G12", "G331", "G34", "G45", "G46",
                      "FOREIGN_PL", "STRANSSIB"})},
        {5, fieldSet({"G05_NTFR", "G05_NTFS", "G05_NTFT", "G222_NTFR", "G222_NTFS", "G222_NTFT", "G35_NTFR",
                      "G35_NTFS", "G35_NTFT", "ONLYONEGDS", "ONLYONEGD2", "ONLYONEGD3", "N_RECEIVER", "G442REGNU",
                      "KODS_PT", "KODS_ABC2", "G40T", "G405", "A_NLIC", "A_DLIC", "ITN_RECEIV", "OGRNR", "ITNR",
                      "INNR", "KPP_RECEIV", "CUSTCODES", "CUSTCODET", "TC_VOLUME", "FOREIGN_PL"})},
        {6, fieldSet({"VALID_DATE", "OGRN", "INN", "KPP", "ITN", "PRECEDDOCCODE", "G40T", "G40"})},
        {7, fieldSet({"VALID_DATE", "G05_NTFR", "G05_NTFS", "G05_NTFT", "G222_NTFR", "G222_NTFS", "G222_NTFT",
                      "G35_NTFR", "G35_NTFS", "G35_NTFT", "ONLYONEGDS", "ONLYONEGD2", "ONLYONEGD3", "N_RECEIVER",
                      "ITN_RECEIV", "INNR", "KPP_RECEIV", "KPP", "CUSTCODES", "CUSTCODET", "TC_VOLUME"})},
        {8, fieldSet({"G05_NTFT", "G222_NTFT", "G35_NTFT", "ONLYONEGD3", "ITN_RECEIV", "CUSTCODET", "GINNT", "GKPPT",
                      "TC_VOLUME", "FOREIGN_PL", "PRECEDDOCCODE", "G40T", "G40", "G405", "G442REGNU", "KODS_PT",
                      "KODS_ABC2"})},
    };
    // A reference is returned, so the empty set for a kind without a list, such as 4, has to
    // outlive the call as well.
    static const FieldSet none;
    const auto it = lists.constFind(kind);
    return it == lists.constEnd() ? none : *it;
}

const FieldSet &closedOfDeclarations()
{
    static const FieldSet set = fieldSet(
        {"G013", "ITN_RECEIV", "NETTO", "GOODSLANGUAGE", "TRANSPORTKINDCODE", "TRANSPORTMARKCODE",
         "TRANSPORTKINDCODE1", "TRANSPORTMARKCODE1", "TRANSPORTKINDCODE2", "TRANSPORTMARKCODE2",
         "PRECEDTRANSPORTKINDCODE", "PRECEDTRANSPORTMARKCODE", "PRECEDTRANSPORTKINDCODE1", "PRECEDTRANSPORTMARKCODE1",
         "PRECEDTRANSPORTKINDCODE2", "PRECEDTRANSPORTMARKCODE2"});
    return set;
}

// Exactly one of the two sets applies at a time: G211 is closed by this list only outside the 2011
// mode, G23 only inside it.
const FieldSet &closedOfDeclarations2011(bool mode2011)
{
    static const FieldSet outside = fieldSet({"G211", "G212", "G212_ABC2", "G213", "G41A", "PRECEDDOCTYPE"});
    static const FieldSet inside = fieldSet({"G23", "G12", "G40T", "G405", "G317A", "G315", "G317"});
    return mode2011 ? inside : outside;
}

const FieldSet &closedOfCarnets()
{
    static const FieldSet set = fieldSet({"TRANSPORTKINDCODE", "TRANSPORTMARKCODE", "TRANSPORTKINDCODE1",
                                          "TRANSPORTMARKCODE1", "TRANSPORTKINDCODE2", "TRANSPORTMARKCODE2"});
    return set;
}

bool isDeclaration(int kind)
{
    return IsTransitDeclarationKind(kind);
}

bool isCarnet(int kind)
{
    return IsTirCarnetKind(kind);
}

// A stored character that fails this test is read as "D" by ReadUserFlag, so a damaged string
// falls back to the design.
bool isKnownLetter(const QString &letter)
{
    return letter == QLatin1String("T") || letter == QLatin1String("F") || letter == QLatin1String("L")
        || letter == QLatin1String("D");
}

// The stored flag string of a box, the context's default string when none is stored.
QString storedFlags(const QString &context, const QString &field, const QString &defaults)
{
    // The value name is trimmed and upper-cased just as in WriteUserFlag; if the two differed, a
    // saved letter would not be found again.
    return Registry().GetValueAsString(HKEY_CURRENT_USER, keyPath(context), field.trimmed().toUpper(), defaults);
}

} // namespace

void VisibilityContext(int kind, QString &context, QString &defaults)
{
    if (isDeclaration(kind)) {
        context = QStringLiteral("QEN Visibility");
        // Fifteen letters reach the position of kind 4, which is 4 * 3 + 1 = 13. ReadUserFlag also
        // compares stored strings with this default to see that nothing was chosen.
        defaults = QString(15, QLatin1Char('D'));
    } else if (isCarnet(kind)) {
        context = QStringLiteral("MDP TO Visibility");
        defaults = QString(4, QLatin1Char('D'));
    } else if (kind == gcPril6 || kind == gcTir6 || kind == gcPril8 || kind == gcPMtt6) {
        // Each of these kinds has a key of its own, so one letter is enough and FlagPosition gives
        // 1 for them.
        context = kind == gcPril6 ? QStringLiteral("Pril6")
            : kind == gcTir6      ? QStringLiteral("Tir6")
            : kind == gcPril8     ? QStringLiteral("Pril8")
                                  : QStringLiteral("Pmtt6");
        defaults = QStringLiteral("D");
    }
}

// One kind stands for each set, because all declaration kinds share one context and so do all
// carnet kinds. With an index out of range both outputs stay as they were.
bool GetVisibilitySet(int index, QString &context, QString &caption)
{
    struct Set
    {
        int kind;
        const char *caption;
    };
    static const Set sets[] = {
        {gcDeclEx, "Таможня оформления - ТД"},
        {gcTirEx, "Таможня оформления - МДП"},
        {gcPril6, "Таможня назначения - ЭК, ИМ, ВТ, ТС"},
        {gcPMtt6, "Таможня назначения - ТР"},
        {gcTir6, "Таможня назначения - МДП"},
        {gcPril8, "Вывоз товаров"},
    };
    // The bound is tied to the six rows of the table above and has to change together with them.
    if (index < 0 || index > 5)
        return false;
    QString defaults;
    VisibilityContext(sets[index].kind, context, defaults);
    caption = QString::fromUtf8(sets[index].caption);
    return true;
}

// Positions count from 1. Declaration kinds lie three letters apart, so kind 0 has position 1 and
// kind 2 has position 7; carnet kinds follow each other from gcTirEx, which has position 1.
int FlagPosition(int kind)
{
    if (isDeclaration(kind))
        return kind * 3 + 1;
    if (isCarnet(kind))
        return kind - gcTirEx + 1;
    if (kind == gcPril6 || kind == gcTir6 || kind == gcPril8 || kind == gcPMtt6)
        return 1;
    return -1;
}

int GetFlagPosition()
{
    return FlagPosition(CurrentDocument::DocId());
}

// Returns "D" whenever there is no usable choice: an empty field name, a kind without a context,
// position -1, or a letter that is not known. Callers can therefore treat "D" as "ask the
// defaults".
QString ReadUserFlag(const QString &field, int position, int kind)
{
    const QString designed = QStringLiteral("D");
    if (field.trimmed().isEmpty())
        return designed;
    QString context;
    QString defaults;
    VisibilityContext(kind, context, defaults);
    if (context.isEmpty() || position == -1)
        return designed;
    const QString value = storedFlags(context, field, defaults);
    // A string equal to the default holds no choice at all, and one shorter than the position, say
    // three letters for position 4, holds none for this kind.
    if (value == defaults || value.size() < position || position < 1)
        return designed;
    const QString letter = value.mid(position - 1, 1).toUpper();
    return isKnownLetter(letter) ? letter : designed;
}

// Changes one letter and keeps those of the other kinds that share the string. The letter is
// stored as given, without a check. An empty name, a position below 1 or a kind without a context
// stores nothing.
void WriteUserFlag(const QString &letter, const QString &field, int position, int kind)
{
    if (field.trimmed().isEmpty() || position < 1)
        return;
    QString context;
    QString defaults;
    VisibilityContext(kind, context, defaults);
    if (context.isEmpty())
        return;
    QString value = storedFlags(context, field, defaults);
    // A short string is first filled with "D" up to the place before the position, so "T" with
    // letter "F" at position 4 becomes "TDDF". A string that is long enough has just that letter
    // replaced.
    if (value.size() < position)
        value = value.leftJustified(position - 1, QLatin1Char('D')) + letter;
    else
        value.replace(position - 1, 1, letter);
    Registry().PutString(HKEY_CURRENT_USER, keyPath(context), field.trimmed().toUpper(), value);
}

// The position is that of the current document, while kind only picks the context, so kind should
// be the current document's kind.
QString GetUserFlag(const QString &field, int kind)
{
    const int position = GetFlagPosition();
    return position == -1 ? QStringLiteral("D") : ReadUserFlag(field, position, kind);
}

// Gives only "F" or "D": the lists can close a box but neither force it open nor lock it. The name
// is upper-cased but not trimmed.
QString DefaultVisibilityFlag(const QString &field, int kind)
{
    const QString name = field.toUpper();
    bool closed = closedOfKind(kind).contains(name);
    // The lists add up. A field missing from its kind's own list can still be closed by the list
    // common to declarations or by the one for the 2011 mode.
    if (!closed && isDeclaration(kind))
        closed = closedOfDeclarations().contains(name) || closedOfDeclarations2011(ConfigClass::CU2011()).contains(name);
    // NETWEIGHT is closed for carnets only while the 2011 mode is off.
    if (!closed && isCarnet(kind))
        closed = closedOfCarnets().contains(name) || (!ConfigClass::CU2011() && name == QLatin1String("NETWEIGHT"));
    return closed ? QStringLiteral("F") : QStringLiteral("D");
}

// A user's "T" reopens a box that the defaults close, and a user's "F" or "L" overrides a designed
// "D". If the current document has no position either, the user's letter reads as "D" and the
// default decides.
QString GetEffectiveFlag(const QString &field, int kind, int position)
{
    if (position == -1)
        position = GetFlagPosition();
    const QString user = ReadUserFlag(field, position, kind);
    const QString designed = DefaultVisibilityFlag(field, kind);
    return user != QLatin1String("D") && user != designed ? user : designed;
}

// A locked box counts as visible here, since only "F" gives False.
bool GetVisibilityFlag(const QString &field, bool defaultValue)
{
    const QString flag = GetEffectiveFlag(field, CurrentDocument::DocId());
    if (flag == QLatin1String("D"))
        return defaultValue;
    return flag != QLatin1String("F");
}

// The enabled state is tested first, so a disabled box gives "L" whatever visible says, and "F"
// results only from an enabled but hidden one.
QString FlagLetter(bool visible, bool enabled)
{
    if (!enabled)
        return QStringLiteral("L");
    return visible ? QStringLiteral("T") : QStringLiteral("F");
}

bool IsClosedFlag(const QString &letter)
{
    return letter == QLatin1String("F");
}

// A position of -1 asks for that of the current kind. If the kind has none, nothing is stored.
void SaveVisibilityFlag(const QString &field, bool visible, bool enabled, int position)
{
    const int kind = CurrentDocument::DocId();
    if (position == -1)
        position = FlagPosition(kind);
    if (position == -1)
        return;
    WriteUserFlag(FlagLetter(visible, enabled), field, position, kind);
}

// "D" and unknown letters leave the control as it is. "T" touches only the visibility, so it does
// not unlock a control that is disabled.
void ApplyVisibilityFlag(const QString &letter, QWidget *control)
{
    if (!control)
        return;
    if (letter == QLatin1String("T")) {
        control->setVisible(true);
    } else if (letter == QLatin1String("F")) {
        control->setVisible(false);
        // Only text boxes are emptied on hiding; a check box keeps its state.
        if (BoxControl::kindOf(control) == BoxControl::TextBox)
            BoxControl::setText(control, QString());
    } else if (letter == QLatin1String("L")) {
        control->setVisible(true);
        control->setEnabled(false);
    }
}

// Kind and position are worked out once and passed down, which spares GetEffectiveFlag asking for
// the current document again at each box. A kind without a position leaves the form untouched.
void ApplyVisibility(QWidget *form)
{
    const int kind = CurrentDocument::DocId();
    const int position = FlagPosition(kind);
    if (position == -1)
        return;
    for (QWidget *control : FormControls::of(form)) {
        const int type = BoxControl::kindOf(control);
        if (type != BoxControl::TextBox && type != BoxControl::CheckBox)
            continue;
        const QString field = BoxControl::dataField(control);
        // Controls without a data field have no name to look a flag up by and are passed over.
        if (!field.isEmpty())
            ApplyVisibilityFlag(GetEffectiveFlag(field, kind, position), control);
    }
}

// Adds to the collection without clearing it, so a caller may gather from several recordsets. The
// position is the current document's, whatever kind is given.
void CollectClosedFields(const Recordset &fields, int kind, QSet<QString> &collection)
{
    const int position = GetFlagPosition();
    for (const QString &name : fields.fieldNames()) {
        if (IsClosedFlag(GetEffectiveFlag(name, kind, position)))
            collection.insert(name.toUpper());
    }
}

namespace {

// Runs a database step until it succeeds or the user skips (true) or stops (false) it.
bool runStep(const std::function<bool()> &step)
{
    for (;;) {
        // An error left over from earlier code or from the previous attempt must not be taken for
        // a failure of this one.
        PendingError::clear();
        if (step())
            return true;
        const int answer = ErrorHandle::HandleDbError(QStringLiteral("при очистке закрытых граф"));
        if (answer == ErrorHandle::Retry)
            continue;
        // Skip counts as success, so a chain of steps goes on with the next one.
        if (answer == ErrorHandle::Skip)
            return true;
        // The user has already answered for this error, so it is not passed on to the caller.
        PendingError::clear();
        return false;
    }
}

// The columns of a recordset closed for the kind, by index. Every opening of a document asks
// for its goods columns (some 250, a settings look-up each), so the answer is kept for the
// same columns, kind and flag position until the settings change.
QList<int> closedIndexes(const Recordset &recordset, int kind)
{
    // A single answer is kept for all callers, so a call with other columns, another kind or
    // another position replaces it.
    struct Kept
    {
        // The starting values -1 stand for no real request, so the first look-up does not take the
        // empty list for an answer.
        quint64 generation = ~quint64(0);
        int kind = -1;
        int position = -1;
        QStringList names;
        QList<int> indexes;
    };
    static Kept kept;
    const quint64 generation = RegistryStore::instance().generation();
    const int position = GetFlagPosition();
    QStringList names = recordset.fieldNames();
    // The names are compared in order as well, because the kept answer consists of column indexes
    // and would point at other columns if the order changed.
    if (generation == kept.generation && kind == kept.kind && position == kept.position && names == kept.names)
        return kept.indexes;
    QSet<QString> closed;
    CollectClosedFields(recordset, kind, closed);
    QList<int> indexes;
    for (int i = 0; i < names.size(); ++i) {
        if (closed.contains(names.at(i).toUpper()))
            indexes.append(i);
    }
    // The names are moved away here, so they must not be used after this line.
    kept = {generation, kind, position, std::move(names), indexes};
    return indexes;
}

} // namespace

// Walks the rows by position and edits just those with something left in a closed column. The
// recordset stays on the last row it moved to; the caller has to restore the position if it needs
// the old one.
bool ClearClosedGrafas(Recordset &recordset, int kind)
{
    const QList<int> indexes = closedIndexes(recordset, kind);
    if (indexes.isEmpty() || recordset.recordCount() == 0)
        return false;
    // A row whose closed columns are empty already is not written again: opening a document writes nothing.
    const int rows = recordset.recordCount();
    for (int position = 0; position < rows; ++position) {
        if (recordset.isNullAt(position, indexes))
            continue;
        // The steps are joined by &&, so after a stop nothing later runs on the row: move, start
        // editing, empty the columns, store.
        const bool ok = runStep([&] { return recordset.setAbsolutePosition(position); })
            && runStep([&] { return recordset.edit(); }) && runStep([&] {
            for (int index : indexes)
                zavUtilitiesDB::ClearFieldValue(Field(&recordset, index));
            // ClearFieldValue reports through the pending error here, so the step turns that into
            // its result.
            return !PendingError::isSet();
        }) && runStep([&] { return recordset.editMode() == Recordset::EditNone || recordset.update(); });
        // Stopping ends the whole run. The half-edited row is given up, while rows stored before
        // it stay changed.
        if (!ok) {
            if (recordset.editMode() != Recordset::EditNone)
                recordset.cancelUpdate();
            return false;
        }
    }
    return false;
}

// The order matters: GetVisibilitySet fills the context from which the key is built.
bool HasUserVisibility(int index)
{
    QString context;
    QString caption;
    return GetVisibilitySet(index, context, caption) && Registry().SubKeyExists(HKEY_CURRENT_USER, keyPath(context));
}

// Deletes the whole key of the context, so for a set shared by several kinds, such as the
// declarations, the choices for all of them go at once.
void RestoreDefaultVisibility(int index)
{
    QString context;
    QString caption;
    if (!GetVisibilitySet(index, context, caption)) {
        MsgBox(QStringLiteral("Нет информации о настройках видимости."), MessageSeam::Exclamation);
        return;
    }
    const QString question = QStringLiteral("Восстановить исходные настройки видимости граф при заполнении '")
        + caption + QStringLiteral("'?");
    // The second button is preset, so pressing Enter without reading does not delete anything.
    if (MsgBox(question, MessageSeam::YesNo | MessageSeam::Question | MessageSeam::DefaultButton2) != MessageSeam::Yes)
        return;
    // The message follows only a successful deletion; otherwise the function ends silently.
    if (Registry().DeleteKey(HKEY_CURRENT_USER, keyPath(context)))
        MsgBox(QStringLiteral("Настройки видимости восстановлены."), MessageSeam::Information);
}

} // namespace mdlVisibility
