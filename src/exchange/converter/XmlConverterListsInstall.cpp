/*
 * Plugs the converter's scheme and transformation lookups into two dialogs as function members.
 * The dialogs get them only after installXmlConverterLists has run, and each call asks the lists
 * anew, since no answer is kept here.
 */
#include "exchange/converter/XmlConverterListsInstall.h"

#include "archive/export/XmlConverterLists.h"
#include "exchange/converter/clsZavConvXsl.h"
#include "exchange/converter/mdlZavConvGeneral.h"
#include "exchange/converter/mdlZavConvXsd.h"
#include "archive/numbering/frmNewDoc.h"

namespace {

// The scheme ids of the declaration program begin with the letters of "kvlb".
const QString kDeclarationSchemes = QStringLiteral("kv*");

QList<XmlConverterLists::Transformation> transformationsFrom(const QString &srcLike, int versionLink)
{
    QList<XmlConverterLists::Transformation> found;
    // The walk moves the position of a shared list, so it is rewound first. NextConv has to step
    // past each match, or FindConv would keep returning the same entry.
    clsZavConvXsl &list = ZavConvXsl();
    list.FirstConv();
    while (list.FindConv(srcLike, QString(), versionLink)) {
        found.append({list.ConvName(), list.ConvCaption()});
        if (!list.NextConv())
            break;
    }
    return found;
}

} // namespace

void installXmlConverterLists()
{
    XmlConverterLists &lists = xmlConverterLists();
    lists.schemeIdByJournal = [](int docId) { return mdlZavConvXsd::GetSchemeIdByJournal(docId); };
    lists.transformationsFrom = transformationsFrom;

    frmNewDoc::services().isConvAvailable = [](int docId) { return ConverterSchemes::IsConvAvailable(docId); };
}

namespace ConverterSchemes {

bool HasConverterScheme(int docId)
{
    return !mdlZavConvXsd::GetSchemeIdByJournal(docId).isEmpty();
}

bool IsConvAvailable(int docId)
{
    const QString scheme = mdlZavConvXsd::GetSchemeIdByJournal(docId);
    // A kind without a scheme is answered at once, before the converter is asked with an empty id.
    return !scheme.isEmpty() && mdlZavConvGeneral::IsConvAvailable(kDeclarationSchemes, scheme);
}

} // namespace ConverterSchemes
