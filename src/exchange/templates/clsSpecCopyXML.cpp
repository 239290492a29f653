/*
 * Supplies the field values of an exported customs document that come from a rule rather than
 * straight from a column. GenerateFieldValueOnExport builds a key from the root, record and field
 * names, passes it without its root to the declaration rules or the carnet rules, then tidies text
 * results. An invalid QVariant means that there is no value. A document id takes another path: it
 * is written into the XML here and stored back in the database, so exporting a field can change
 * source rows. The key lists and the rule branches are separate, so a new rule needs its key in
 * both.
 */
#include "exchange/templates/clsSpecCopyXML.h"

#include "archive/disk/mdlReadWriteXmlBuffers.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/ui/mdlAPIUtils.h"
#include "reference/currency/ValutaClass.h"
#include "reference/info/mdlInfo.h"
#include "reference/currency/mdlValuta.h"
#include "transport/links/mdlMxrRegNum.h"

#include <QRegularExpression>

namespace {

// The root names are in capitals because RuleKey and RuleKeys upper-case a name before it is
// compared with them.
const QString kEsadRoot = QStringLiteral("ESADOUT_CU");
const QString kTirRoot = QStringLiteral("CUTIR_CARNET");
const QString kContainerRoot = QStringLiteral("ED_CONTAINER");
const QString kPassportCode = QStringLiteral("21");

// The rule keys, as the templates name their records and fields.
const QStringList &esadKeys()
{
    static const QStringList keys {
        QStringLiteral("ESADOUT_CU.DOCUMENTID"),
        QStringLiteral("ESADOUT_CUPRECEDINGDOCUMENT.G40CODE"),
        QStringLiteral("ESADOUT_CUPRECEDINGDOCUMENT.G40DATE"),
        QStringLiteral("ESADOUT_CUPRECEDINGDOCUMENT.G40NUMBER"),
        QStringLiteral("IDENTITYCARD.G505CODE"),
        QStringLiteral("IDENTITYCARD.G505NAME"),
        QStringLiteral("IDENTITYCARD.G505SERIES"),
        QStringLiteral("IDENTITYCARD.G505DATE"),
        QStringLiteral("IDENTITYCARD.G505NUM"),
        QStringLiteral("ESADOUT_CUPRESENTEDDOCUMENT.DOCCODE"),
    };
    return keys;
}

const QStringList &tirKeys()
{
    static const QStringList keys {
        QStringLiteral("CUTIR_CARNET.DOCUMENTID"),
        QStringLiteral("CUTIR_CARNET.TRANSITDIRECTIONCODE"),
        QStringLiteral("CUTIR_CARNET.CUSTOMSPROCEDURE"),
        QStringLiteral("CUTIR_CARNET.G15C_NAME"),
        QStringLiteral("CUTIR_CARNET.G17C_NAME"),
        QStringLiteral("TIRIDENTIFIER.MDPLETTERS"),
        QStringLiteral("TIRSHIPMENT.CONTAINERINDICATOR"),
        QStringLiteral("CARRIER.DRIVERTYPE"),
        QStringLiteral("GUARANTEEREFERENCE.G52DOC"),
        QStringLiteral("IDENTITYCARD.DRIVERIDCARDCODE"),
        QStringLiteral("IDENTITYCARD.DRIVERIDCARDNAME"),
        QStringLiteral("IDENTITYCARD.DRIVERIDCARDDATE"),
        QStringLiteral("CUTIR_CARNET.G15C_ABC2"),
        QStringLiteral("CUTIR_CARNET.G17C_ABC2"),
        QStringLiteral("CUPRESENTEDDOCUMENTS.TIRDOCCODE"),
        QStringLiteral("CUTIR_CARNET.CURRENCYCODE"),
        QStringLiteral("TIRGOODS.CURRENCYRATE"),
    };
    return keys;
}

// A missing column and a null both give an invalid QVariant, so callers can rely on isValid().
// Rules that must tell the two cases apart pass present, which stays true for a column holding
// null.
QVariant columnOf(const Recordset &rs, const QString &name, bool *present = nullptr)
{
    const bool has = rs.hasField(name);
    if (present)
        *present = has;
    if (!has)
        return QVariant();
    const QVariant v = rs.value(name);
    return v.isNull() ? QVariant() : v;
}

QString textOf(const Recordset &rs, const QString &name) { return columnOf(rs, name).toString(); }

// The date at the end of a text "number от date"; invalid when it has none.
QVariant trailingDate(const QString &text)
{
    QString rest = text;
    const QVariant date = mdlReadWrite::SplitDocDate(rest, QVariant());
    return date.typeId() == QMetaType::QDate ? date : QVariant();
}

// Presented-document codes are five characters in the album: the codes by box line keep their leading zero.
QVariant lineDocCode(int line)
{
    switch (line) {
    case 1: return QStringLiteral("01999");
    case 2: return QStringLiteral("02999");
    case 4: return QStringLiteral("04999");
    case 6: return QStringLiteral("06999");
    case 7: return QStringLiteral("07999");
    default: return QVariant();
    }
}

// A text element as it stands: no capitals, no line-break changes, written even when empty.
void addTextElement(xmlDocPtr doc, xmlNodePtr parent, const QString &name, const QString &text)
{
    mdlXMLUtilsCommon::XmlWriteOptions options;
    options.skipEmpty = false;
    options.tabsToBlanks = false;
    mdlXMLUtilsCommon::WriteXmlValue(doc, parent, text, DbTypes::Text, name, options);
}

} // namespace

// newGuid is called once per generated document id, so exporting the same document again gives it
// a new id.
clsSpecCopyXML::clsSpecCopyXML() : newGuid([] { return mdlAPIUtils::CreateGuidString(false).toUpper(); }) {}

// Joins the three names with dots in capitals: ESADout_CU, IdentityCard and G505Num give
// "ESADOUT_CU.IDENTITYCARD.G505NUM". The rules compare text exactly, so a change of order or case
// here would stop them from matching.
QString clsSpecCopyXML::RuleKey(const QString &root, const QString &record, const QString &field)
{
    return (mdlXMLUtilsCommon::LocalXmlName(root) + QLatin1Char('.') + mdlXMLUtilsCommon::LocalXmlName(record) + QLatin1Char('.')
            + mdlXMLUtilsCommon::LocalXmlName(field))
        .toUpper();
}

// The returned keys carry record and field but not the root, the same form esadValue and tirValue
// compare. A root other than the two known ones gives an empty list.
QStringList clsSpecCopyXML::RuleKeys(const QString &rootName)
{
    const QString root = mdlXMLUtilsCommon::LocalXmlName(rootName).toUpper();
    if (root == kEsadRoot)
        return esadKeys();
    if (root == kTirRoot)
        return tirKeys();
    return {};
}

// Works out a declaration value from the G40 and G505 texts or the line number. The caller sets
// type to Text beforehand, so a branch changes it just for dates and numbers. DOCUMENTID has no
// branch on purpose: the invalid result at the end is what makes the caller generate an id.
QVariant clsSpecCopyXML::esadValue(const QString &key, Recordset &source, int &type)
{
    const QString g40 = textOf(source, QStringLiteral("G40"));
    const QString g505 = textOf(source, QStringLiteral("G505"));
    if (key == QLatin1String("ESADOUT_CUPRECEDINGDOCUMENT.G40CODE"))
        return mdlMxr::GetRegNumCustoms(g40);
    if (key == QLatin1String("ESADOUT_CUPRECEDINGDOCUMENT.G40DATE")) {
        type = DbTypes::Date;
        // Text that does not parse as dd.MM.yyyy gives an invalid QDate, which is turned into "no
        // value" instead of being passed on as a date.
        const QDate d = QDate::fromString(mdlMxr::GetRegNumDate(g40), QStringLiteral("dd.MM.yyyy"));
        return d.isValid() ? QVariant(d) : QVariant();
    }
    if (key == QLatin1String("ESADOUT_CUPRECEDINGDOCUMENT.G40NUMBER"))
        return mdlMxr::GetRegNumSerial(g40);
    if (key == QLatin1String("IDENTITYCARD.G505CODE")) {
        // The code is held as text but declared Integer, so the caller returns it before the
        // capitals and length steps.
        type = DbTypes::Integer;
        return kPassportCode;
    }
    if (key == QLatin1String("IDENTITYCARD.G505NAME"))
        return mdlReadWrite::RussianPassportName();
    if (key == QLatin1String("IDENTITYCARD.G505DATE")) {
        type = DbTypes::Date;
        return trailingDate(g505);
    }
    if (key == QLatin1String("IDENTITYCARD.G505NUM"))
        return g505.isEmpty() ? QVariant() : QVariant(g505);
    if (key == QLatin1String("ESADOUT_CUPRESENTEDDOCUMENT.DOCCODE"))
        return lineDocCode(columnOf(source, QStringLiteral("LineNumber")).toInt());
    return QVariant();
}

// Works out a carnet value, on the same terms as esadValue: type changes only for values that are
// not text, and an unmatched key, DOCUMENTID among them, falls through to an invalid result.
QVariant clsSpecCopyXML::tirValue(const QString &key, Recordset &source, int &type)
{
    // The album asks the carnet's procedure and direction, which no column holds: the direction is its journal's regime.
    if (key == QLatin1String("CUTIR_CARNET.CUSTOMSPROCEDURE"))
        return QStringLiteral("МДП");
    if (key == QLatin1String("CUTIR_CARNET.TRANSITDIRECTIONCODE")) {
        static const QStringList regimes {QStringLiteral("ЭК"), QStringLiteral("ИМ"), QStringLiteral("ТР"), QStringLiteral("ПР")};
        // JournalType is an index into regimes counted from 0, so 2 gives "ТР". The range check is
        // needed because at() must not be called outside the list; 4 or -1 gives no value.
        const int journal = columnOf(source, QStringLiteral("JournalType")).toInt();
        return journal >= 0 && journal < regimes.size() ? QVariant(regimes.at(journal)) : QVariant();
    }
    if (key == QLatin1String("CUTIR_CARNET.G15C_NAME") || key == QLatin1String("CUTIR_CARNET.G17C_NAME")) {
        // The column name comes from the key: "G15C_NAME" is cut to "G15C" and becomes
        // "G15C_ABC2". An empty country code counts as RU, as in the ABC2 rule below, so that name
        // and code agree.
        QString letters = textOf(source, key.section(QLatin1Char('.'), 1).left(4) + QStringLiteral("_ABC2"));
        if (letters.isEmpty())
            letters = QStringLiteral("RU");
        QString other;
        const QString name = mdlInfo::GetCountryName(letters, true, other);
        return name.isEmpty() ? QVariant() : QVariant(name);
    }
    if (key == QLatin1String("TIRIDENTIFIER.MDPLETTERS")) {
        const QString letters = textOf(source, QStringLiteral("MdpLetters"));
        return letters.isEmpty() ? QStringLiteral("--") : letters;
    }
    if (key == QLatin1String("TIRSHIPMENT.CONTAINERINDICATOR")) {
        type = DbTypes::Integer;
        bool present = false;
        const QVariant v = columnOf(source, QStringLiteral("G3161"), &present);
        // The indicator is 0 only when the column exists and is null or blank. A source without
        // G3161 counts as having a container and gives 1.
        return !present || !v.toString().trimmed().isEmpty() ? 1 : 0;
    }
    if (key == QLatin1String("CARRIER.DRIVERTYPE")) {
        const int n = columnOf(source, QStringLiteral("DRIVERTYPE")).toInt();
        // Pads to two digits, so 1 becomes "01" and 12 stays "12". Zero, which a missing or null
        // column also gives, means no type.
        return n == 0 ? QVariant() : QVariant(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    }
    if (key == QLatin1String("GUARANTEEREFERENCE.G52DOC")) {
        QStringList parts;
        // Empty parts are left out before joining, so a document without a date gets no trailing
        // blank. A missing date converts to an invalid QDate, whose text is empty.
        for (const QString &t : {textOf(source, QStringLiteral("G52DOC")),
                                 columnOf(source, QStringLiteral("G52DATE")).toDate().toString(QStringLiteral("dd.MM.yyyy"))})
            if (!t.isEmpty())
                parts << t;
        return parts.isEmpty() ? QVariant() : QVariant(parts.join(QLatin1Char(' ')));
    }
    bool present = false;
    const QString pass = columnOf(source, QStringLiteral("DRIVERPASS"), &present).toString();
    // The identity card rules below share this test. A source without DRIVERPASS still gets the
    // card's code and name; a column that is present but empty suppresses both.
    const bool card = !present || !pass.isEmpty();
    if (key == QLatin1String("IDENTITYCARD.DRIVERIDCARDCODE")) {
        if (!card)
            return QVariant();
        type = DbTypes::Integer;
        return kPassportCode;
    }
    if (key == QLatin1String("IDENTITYCARD.DRIVERIDCARDNAME"))
        return card ? QVariant(mdlReadWrite::RussianPassportName()) : QVariant();
    if (key == QLatin1String("IDENTITYCARD.DRIVERIDCARDDATE")) {
        type = DbTypes::Date;
        return trailingDate(pass);
    }
    if (key == QLatin1String("CUTIR_CARNET.G15C_ABC2") || key == QLatin1String("CUTIR_CARNET.G17C_ABC2")) {
        const QString code = textOf(source, key.section(QLatin1Char('.'), 1));
        return code.isEmpty() ? QStringLiteral("RU") : code;
    }
    if (key == QLatin1String("CUPRESENTEDDOCUMENTS.TIRDOCCODE"))
        return QStringLiteral("02015");
    if (key == QLatin1String("CUTIR_CARNET.CURRENCYCODE"))
        return mdlValuta::gValutaUSD().ABR(false);
    if (key == QLatin1String("TIRGOODS.CURRENCYRATE")) {
        type = DbTypes::Float;
        QString code;
        const QString abr = textOf(source, QStringLiteral("G221_BUK"));
        if (abr.isEmpty())
            return QVariant();
        const double rate = mdlValuta::GetCourseByAbr(abr, code);
        // An empty code after the lookup is taken as "no rate", so the number in rate is then
        // dropped rather than exported.
        return code.isEmpty() ? QVariant() : QVariant(rate);
    }
    return QVariant();
}

// Shortens text to the width its XML field takes; a width of 0 means no cut. The vehicle numbers
// are limited only below version 3: a VINID of 25 characters is cut to 20 at version 2 and kept
// whole at version 3.
QString clsSpecCopyXML::cutToField(QString value, const QString &xmlFieldName) const
{
    const QString name = xmlFieldName.toUpper();
    const bool oldAlbum = iVersionValue < 3;
    int width = 0;
    if (name.contains(QLatin1String("ORGANIZATIONNAME")))
        width = 150;
    else if (name.contains(QLatin1String("STREETHOUSE")))
        width = 35;
    else if (name.endsWith(QLatin1String("FORMNUMBER")))
        width = 8;
    else if (name.endsWith(QLatin1String("VINID")) || name.endsWith(QLatin1String("BODYID")) || name.endsWith(QLatin1String("CHASSISID")))
        width = oldAlbum ? 20 : 0;
    else if (name.endsWith(QLatin1String("ENGINEID")))
        width = oldAlbum ? 25 : 0;
    return width > 0 ? value.left(width) : value;
}

// Entry point for one special field. fieldType is reset to Text first, because the rules set it
// only when the value is something else.
QVariant clsSpecCopyXML::GenerateFieldValueOnExport(xmlDocPtr doc, xmlNodePtr recordNode, Recordset &source,
                                                    const QString &dbFieldName, const QString &xmlFieldName, int &fieldType)
{
    fieldType = DbTypes::Text;
    xmlNodePtr root = xmlDocGetRootElement(doc);
    if (!root || !recordNode)
        return QVariant();
    const QString rootName = QString::fromUtf8(reinterpret_cast<const char *>(root->name));
    const QString fullKey = RuleKey(rootName, QString::fromUtf8(reinterpret_cast<const char *>(recordNode->name)), dbFieldName);
    // Drops the root part, leaving "RECORD.FIELD" for the rules. The full key is still needed to
    // choose the rule set and, later, where an id is stored.
    const QString key = fullKey.section(QLatin1Char('.'), 1);
    QVariant value;
    if (fullKey.startsWith(kEsadRoot + QLatin1Char('.')))
        value = esadValue(key, source, fieldType);
    else if (fullKey.startsWith(kTirRoot + QLatin1Char('.')))
        value = tirValue(key, source, fieldType);
    PendingError::clear();
    // Dates and numbers leave here unchanged; capitals, line breaks and widths concern text alone.
    if (fieldType != DbTypes::Text)
        return value;
    // Must stand before the general test for an invalid value, or no id would be generated. It
    // also serves roots without rules of their own, such as ED_CONTAINER. The element is already
    // written by then, so the result is a valid but empty string instead of the id.
    if (!value.isValid() && fullKey.endsWith(QLatin1String("DOCUMENTID"))) {
        generateDocumentId(fullKey, doc, recordNode, source);
        return QString();
    }
    if (!value.isValid())
        return value;
    QString text = value.toString();
    if (bUpperCase)
        text = text.toUpper();
    static const QRegularExpression breaks(QStringLiteral("[ ]*\\r\\n[ ]*"));
    // A line break and the blanks around it become one blank, before the cut, so the width counts
    // the final text. A lone line feed does not match and stays.
    text.replace(breaks, QStringLiteral(" "));
    return cutToField(text, xmlFieldName);
}

// Writes a new id into the record, then stores it where the root demands: AllDocuments for a
// declaration, otherwise a column of the source row.
void clsSpecCopyXML::generateDocumentId(const QString &key, xmlDocPtr doc, xmlNodePtr record, Recordset &source)
{
    const QString id = newGuid();
    addTextElement(doc, record, QStringLiteral("cat_ru:DocumentID"), id);
    const QString nd = textOf(source, QStringLiteral("ND"));
    if (key.startsWith(kEsadRoot + QLatin1Char('.'))) {
        // The declaration's id goes to its row of AllDocuments, the value bound.
        if (dbArchive && !nd.isEmpty()
            && !dbArchive->execute(QStringLiteral("UPDATE AllDocuments SET XML_GTD_DOCID = ? WHERE ND = ?"), {id, nd}))
            ErrorHandle::ShowPendingError(QStringLiteral("GenDocIdOnExport"));
        PendingError::clear();
        return;
    }
    const QString column = key.startsWith(kContainerRoot + QLatin1Char('.')) ? QStringLiteral("XML_CONTAINER_DOCID")
                                                                             : QStringLiteral("DOCGUID");
    // When the source cannot take the id, it stays in the XML alone, and ED_DOCS is not updated
    // either.
    if (!source.hasField(column) || !source.isUpdatable())
        return;
    // The earlier id has to be read and written as the reference before the edit below replaces it
    // in the same column.
    if (bED2Mode && !textOf(source, column).isEmpty())
        addTextElement(doc, record, QStringLiteral("cat_ru:RefDocumentID"), textOf(source, column));
    if (source.edit() && source.setValue(column, id))
        source.update();
    // For DOCGUID the id is also copied to the ED_DOCS row matched by DOC_ID. This does not depend
    // on whether the edit above succeeded.
    if (column == QLatin1String("DOCGUID") && source.hasField(QStringLiteral("DOC_ID")))
        if (Database *firms = AppDatabases::firms();
            firms && !firms->execute(QStringLiteral("UPDATE ED_DOCS SET DOCGUID = ? WHERE DocID = ?"), {id, source.value(QStringLiteral("DOC_ID"))}))
            ErrorHandle::ShowPendingError(QStringLiteral("GenDocIdOnExport"));
    PendingError::clear();
}

// Answers false whatever the record, so this processor leaves none out.
bool clsSpecCopyXML::SkipRecordOnExport(xmlDocPtr, xmlNodePtr, const QString &, const QString &, Recordset &) { return false; }
