#include "exchange/converter/mdlZavConvGeneral.h"

#include "exchange/converter/clsZavConvXsl.h"
#include "exchange/xml/mdlXMLUtilsCommon.h"
#include "foundation/system/AppFolders.h"
#include "foundation/text/zavUtilitiesPaths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QFileInfo>

namespace mdlZavConvGeneral {

QString GetXsdSchemesDir(const QString &Base)
{
    const QString base = Base.isEmpty() ? AppFolders::programDir() : Base;
    return zavUtilities::EnsureTrailingBackslash(base) + QStringLiteral("XSD_SCHEMES/");
}

QString GetXslSchemesDir(const QString &Base)
{
    return GetXsdSchemesDir(Base) + QStringLiteral("XSL_SCHEMES");
}

namespace {

// The scheme files of the folder, ".xsd" in any case, in name order. A listing is kept while the folder
// keeps its time (a file added, removed or renamed changes it): a load of many files asks for each.
QStringList schemeFiles(const QString &dir)
{
    struct Listing
    {
        QDateTime modified;
        QStringList names;
    };
    static QHash<QString, Listing> known;
    const QDateTime modified = QFileInfo(dir).lastModified();
    if (const auto found = known.constFind(dir); found != known.constEnd() && modified.isValid() && found->modified == modified)
        return found->names;
    QStringList names;
    for (const QString &name : QDir(dir).entryList(QDir::Files, QDir::Name))
        if (name.endsWith(QStringLiteral(".xsd"), Qt::CaseInsensitive))
            names.append(name);
    known.insert(dir, {modified, names});
    return names;
}

// The name of the schema's first element directly under xsd:schema; "" when it has none. A schema
// read is kept while its file keeps its time and size (a load of many files asks for each); one that
// does not load is told every time.
QString rootTableOfSchema(const QString &path)
{
    struct Root
    {
        QDateTime modified;
        qint64 size;
        QString name;
    };
    static QHash<QString, Root> known;
    const QFileInfo info(path);
    if (const auto found = known.constFind(path);
        found != known.constEnd() && found->modified == info.lastModified() && found->size == info.size())
        return found->name;
    const mdlXMLUtilsCommon::DocPtr doc = mdlXMLUtilsCommon::LoadXmlFile(path);
    if (!doc)
        return QString();
    xmlNode *element = mdlXMLUtilsCommon::SelectSingleNode(xmlDocGetRootElement(doc.get()),
                                                           QStringLiteral("/xsd:schema/xsd:element"));
    const QString name = element ? mdlXMLUtilsCommon::GetXmlNodeValue(element, QStringLiteral("name"), false).toString()
                                 : QString();
    known.insert(path, {info.lastModified(), info.size(), name});
    return name;
}

} // namespace

QString GuessSchemeForTable(const QString &TableName)
{
    if (TableName.isEmpty())
        return QString();
    const QString dir = GetXsdSchemesDir(QString());
    const QStringList files = schemeFiles(dir);
    for (const QString &name : files) {
        // The base is the name up to its first dot after the first character.
        const QString base = name.left(std::max<qsizetype>(1, name.indexOf(QLatin1Char('.'), 1)));
        const auto file = std::find_if(files.begin(), files.end(), [&](const QString &other) {
            return other.compare(base + QStringLiteral(".xsd"), Qt::CaseInsensitive) == 0;
        });
        if (file == files.end())
            continue;
        if (rootTableOfSchema(dir + *file).compare(TableName, Qt::CaseInsensitive) == 0)
            return base;
    }
    return QString();
}

QString GuessSchemeForFile(const QString &FileName)
{
    // A file that parses is told by its root without building its tree (a load of many files asks for
    // each, and the converter parses it again); any other is parsed whole by the loader, which reports it.
    QFile file(FileName);
    if (file.open(QIODevice::ReadOnly))
        if (const QString root = XmlCore::rootNameIfWellFormed(file.readAll()); !root.isEmpty())
            return GuessSchemeForTable(root);
    const mdlXMLUtilsCommon::DocPtr doc = mdlXMLUtilsCommon::LoadXmlFile(FileName);
    xmlNode *root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    return root ? GuessSchemeForTable(XmlCore::nodeName(root)) : QString();
}

QString GetSchemeKeyField(const QString &SchemeId)
{
    return SchemeId.compare(QStringLiteral("qnpi"), Qt::CaseInsensitive) == 0 ? QStringLiteral("DECLGUID")
                                                                               : QStringLiteral("ND");
}

bool IsConvAvailable(const QString &SrcLike, const QString &DstLike)
{
    clsZavConvXsl &list = ZavConvXsl();
    list.FirstConv();
    return list.FindConv(SrcLike, DstLike);
}

} // namespace mdlZavConvGeneral
