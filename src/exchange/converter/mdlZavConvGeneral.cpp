#include "exchange/converter/mdlZavConvGeneral.h"

#include "exchange/converter/clsZavConvXsl.h"
#include "foundation/system/AppFolders.h"
#include "foundation/text/zavUtilitiesPaths.h"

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

bool IsConvAvailable(const QString &SrcLike, const QString &DstLike)
{
    clsZavConvXsl &list = ZavConvXsl();
    list.FirstConv();
    return list.FindConv(SrcLike, DstLike);
}

} // namespace mdlZavConvGeneral
