/*
 * Cuts a tail off a string in place; a negative Length, like zero, takes it all.
 */
#include "foundation/text/mdlXmlViewText.h"

#include <algorithm>

namespace mdlXmlView {

QString CurtailAddrPart(int Length, QString &Text)
{
    const qsizetype cut = Length <= 0 ? Text.size() : std::min<qsizetype>(Length, Text.size());
    const QString part = Text.right(cut);
    Text.chop(cut);
    return part;
}

} // namespace mdlXmlView
