/*
 * Reads the central bank's XML list of rates into the same table that the text bulletins fill.
 * LoadCbrXml gets the checked bytes from ReadRateFileBytes, parses them, takes the list's date
 * into the shared gCoursesDate and then goes through the entries. An entry passes entryFault
 * before it is stored, and those that fail are gathered and told to the user together at the end.
 */
#include "reference/currency/mdlValuta.h"

#include "shell/app/UtilitiesDatabaseFiles.h"

#include "foundation/system/Clock.h"
#include "foundation/text/XmlCore.h"

#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace mdlValuta {
namespace {

QString textOf(xmlNode *node)
{
    // libxml2 returns a copy that belongs to the caller, so it is converted first and then
    // released with xmlFree.
    xmlChar *content = xmlNodeGetContent(node);
    const QString text = content ? QString::fromUtf8(reinterpret_cast<const char *>(content)).trimmed() : QString();
    xmlFree(content);
    return text;
}

QString childText(xmlNode *parent, const char *name)
{
    // Looks at direct children and takes the first of that name. A missing element gives an empty
    // text, which for the code, nominal or rate makes entryFault refuse the entry.
    for (xmlNode *child = parent->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && xmlStrcmp(child->name, BAD_CAST name) == 0)
            return textOf(child);
    return {};
}

// What is wrong with one entry of the list; "" when its code, nominal and rate are sound.
QString entryFault(const QString &numCode, const std::optional<double> &nominal, const std::optional<double> &rate,
                   const QString &nominalText, const QString &rateText)
{
    const auto shown = [](const QString &text) { return QStringLiteral("«") + text.left(20) + QStringLiteral("»"); };
    const QString code = numCode.trimmed();
    // One to three ASCII digits and not zero: "036" passes and is stored as 36, while "0840" is
    // refused. The checks run in the order code, nominal, rate, and the first fault found is the
    // one reported. A nominal of 1.5 is refused because it is not whole.
    const bool digits = !code.isEmpty() && code.size() <= 3
        && std::all_of(code.begin(), code.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
    if (!digits || code.toInt() == 0)
        return QStringLiteral("код ") + shown(numCode);
    if (!nominal || *nominal != std::floor(*nominal))
        return QStringLiteral("номинал ") + shown(nominalText);
    if (!rate)
        return QStringLiteral("курс ") + shown(rateText);
    return QString();
}

} // namespace

// The central bank's list: <ValCurs Date="dd.mm.yyyy"><Valute><NumCode/><CharCode/><Nominal/><Value/></Valute>...
// Parsed without the network; a list with a DTD is no list of the bank. An entry whose code,
// nominal or rate is not a plain positive decimal is left out and told, the others are read.
int LoadCbrXml(const QString &path, RateTable &table)
{
    table = RateTable(kRateTableSize);
    const std::optional<QByteArray> bytes = ReadRateFileBytes(path);
    if (!bytes)
        return 0;
    Utilities::ShowStatus(QStringLiteral("Загрузка из файла ") + QFileInfo(path).fileName());
    XmlCore::ParseFailure failure;
    const XmlCore::DocPtr doc = XmlCore::parseMemory(*bytes, &failure);
    Utilities::ShowStatus(QString());
    xmlNode *root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    // A document refused for its DTD passes this test and is reported below as not being the
    // bank's list, rather than as damaged.
    if (!root && failure.code != XmlCore::kDtdRefused) {
        TellRateFileFault(path, QStringLiteral("повреждён или загружен не полностью."));
        return 0;
    }
    if (!root || xmlStrcmp(root->name, BAD_CAST "ValCurs") != 0) {
        TellRateFileFault(path, QStringLiteral("не является списком курсов валют ЦБ РФ."));
        return 0;
    }
    // The date has to be known before the loop, because the records take it. If the attribute is
    // missing or unreadable, gCoursesDate keeps its earlier value, and today stands in when that
    // is not valid.
    if (xmlChar *attr = xmlGetProp(root, BAD_CAST "Date")) {
        const QDate date = QDate::fromString(QString::fromUtf8(reinterpret_cast<const char *>(attr)).trimmed(),
                                             QStringLiteral("dd.MM.yyyy"));
        xmlFree(attr);
        if (date.isValid())
            gCoursesDate = date;
    }
    int count = 0;
    QStringList refused;
    for (xmlNode *node = root->children; node && count < kRateTableSize; node = node->next) {
        if (node->type != XML_ELEMENT_NODE || xmlStrcmp(node->name, BAD_CAST "Valute") != 0)
            continue;
        const QString numCode = childText(node, "NumCode");
        const QString charCode = childText(node, "CharCode").left(3);
        const QString nominalText = childText(node, "Nominal");
        const QString rateText = childText(node, "Value");
        const std::optional<double> nominal = PlainPositiveDecimal(nominalText, kMostNominal);
        const std::optional<double> rate = PlainPositiveDecimal(rateText, kMostRate);
        if (const QString fault = entryFault(numCode, nominal, rate, nominalText, rateText); !fault.isEmpty()) {
            refused.append((charCode.isEmpty() ? numCode.left(20) : charCode) + QStringLiteral(": ") + fault);
            continue;
        }
        // The count moves on for accepted entries alone, so the table is filled without gaps and
        // its first count records are the valid ones. The nominal and rate can be dereferenced
        // here because entryFault has refused the entries that lack them.
        XmlRateRecord &record = table[count++];
        record.NumCode = numCode.trimmed().toInt();
        record.CharCode = charCode;
        record.Nominal = *nominal;
        record.Okurs = *rate;
        record.Data = gCoursesDate.isValid() ? gCoursesDate : Clock::today();
    }
    TellRefusedRates(path, count, refused);
    return count;
}

} // namespace mdlValuta
