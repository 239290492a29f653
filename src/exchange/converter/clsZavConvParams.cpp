/*
 * Answers path lookups in the stored list through ConvList::atPath.
 */
#include "exchange/converter/clsZavConvParams.h"

#include "platform/converter/ConvParamList.h"

QVariant clsZavConvParams::GetParam(const QString &ParamName) const
{
    return ConvList::atPath(m_params, ParamName);
}
