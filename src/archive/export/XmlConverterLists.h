#pragma once

#include <QList>
#include <QString>

#include <functional>

// What the export dialog asks of the XML converter's lists (filled at
// start-up by the exchange library). An empty entry means "no converter":
// no scheme and no transformation.
struct XmlConverterLists
{
    struct Transformation
    {
        QString name;
        QString caption;
    };

    // The scheme id of a journal's documents; "" when none.
    std::function<QString(int docId)> schemeIdByJournal;
    // Every transformation whose input matches srcLike and whose version
    // link is versionLink, in list order.
    std::function<QList<Transformation>(const QString &srcLike, int versionLink)> transformationsFrom;
};

XmlConverterLists &xmlConverterLists();
