#include "reference/currency/mdlValuta.h"

#include "shell/app/UtilitiesDatabaseFiles.h"

#include "foundation/system/Clock.h"
#include "foundation/text/mdlDecimalInString.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

namespace mdlValuta {
namespace {

struct XmlDocFree
{
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};

QString textOf(xmlNode *node)
{
    xmlChar *content = xmlNodeGetContent(node);
    const QString text = content ? QString::fromUtf8(reinterpret_cast<const char *>(content)).trimmed() : QString();
    xmlFree(content);
    return text;
}

QString childText(xmlNode *parent, const char *name)
{
    for (xmlNode *child = parent->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && xmlStrcmp(child->name, BAD_CAST name) == 0)
            return textOf(child);
    return {};
}

double numberOf(const QString &text)
{
    const QString normal = QString(text).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = normal.toDouble(&ok);
    return ok ? value : mdlDecimalInString::ExtractNumber(mdlDecimalInString::NormaliseDecimal(text));
}

} // namespace

// The central bank's list: <ValCurs Date="dd.mm.yyyy"><Valute><NumCode/><CharCode/><Nominal/><Value/></Valute>...
// Parsed without the network, a DTD or entity substitution.
int LoadCbrXml(const QString &path, RateTable &table)
{
    table = RateTable(kRateTableSize);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    Utilities::ShowStatus(QStringLiteral("Загрузка из файла ") + QFileInfo(path).fileName());
    const QByteArray bytes = file.readAll();
    std::unique_ptr<xmlDoc, XmlDocFree> doc(xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr,
                                                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    Utilities::ShowStatus(QString());
    xmlNode *root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root)
        return 0;
    if (xmlChar *attr = xmlGetProp(root, BAD_CAST "Date")) {
        const QDate date = QDate::fromString(QString::fromUtf8(reinterpret_cast<const char *>(attr)).trimmed(),
                                             QStringLiteral("dd.MM.yyyy"));
        xmlFree(attr);
        if (date.isValid())
            gCoursesDate = date;
    }
    int count = 0;
    for (xmlNode *node = root->children; node && count < kRateTableSize; node = node->next) {
        if (node->type != XML_ELEMENT_NODE || xmlStrcmp(node->name, BAD_CAST "Valute") != 0)
            continue;
        XmlRateRecord &record = table[count++];
        bool numeric = false;
        const int code = childText(node, "NumCode").toInt(&numeric);
        record.NumCode = numeric && code > 0 && code < 1000 ? code : 0;
        record.CharCode = childText(node, "CharCode").left(3);
        const double nominal = numberOf(childText(node, "Nominal"));
        record.Nominal = nominal > 0 ? nominal : 1;
        record.Okurs = numberOf(childText(node, "Value"));
        if (!(record.Okurs > 0))
            record.NumCode = 0; // never written
        record.Data = gCoursesDate.isValid() ? gCoursesDate : Clock::today();
    }
    return count;
}

} // namespace mdlValuta
