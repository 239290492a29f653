#include "platform/printprocessor/PrintRequests.h"

namespace PrintRequestNames {

const QStringList &all()
{
    static const QStringList names = {
        QStringLiteral("GetJoinedAddr"), QStringLiteral("RefCurrency"), QStringLiteral("GetFieldVal"),
        QStringLiteral("GetFieldValFmt"), QStringLiteral("GetRefVal"), QStringLiteral("UCase"),
        QStringLiteral("GetFieldValWithZero"), QStringLiteral("GetMemoVal"), QStringLiteral("DtsCargoesOnPage"),
        QStringLiteral("GetRegString"), QStringLiteral("IsFieldVisible"), QStringLiteral("FindFirst"),
        QStringLiteral("FindNext"), QStringLiteral("MoveFirst"), QStringLiteral("MoveLast"),
        QStringLiteral("MoveNext"), QStringLiteral("MovePrevious"), QStringLiteral("IsEOF"),
        QStringLiteral("IsBOF"), QStringLiteral("GetRecordCount"), QStringLiteral("GetPages"),
        QStringLiteral("SetStatus"), QStringLiteral("GetINI"), QStringLiteral("GetLYDName"),
        QStringLiteral("GetTmpLYD"), QStringLiteral("KillTmpLYD"), QStringLiteral("FileExists"),
        QStringLiteral("GetPage"), QStringLiteral("GetBreak"), QStringLiteral("GetDocTitle"),
        QStringLiteral("GetReportId"), QStringLiteral("GetToWin"), QStringLiteral("GetDirectToPrn"),
        QStringLiteral("GetStepNumber"), QStringLiteral("CheckTime"), QStringLiteral("GetFieldProperty"),
        QStringLiteral("FieldExists"), QStringLiteral("GetNSIInfo"), QStringLiteral("GetSysDir"),
        QStringLiteral("GetPathToRpt"), QStringLiteral("CalcGTD"), QStringLiteral("GetND"),
        QStringLiteral("NumberToString"), QStringLiteral("RemakeText"), QStringLiteral("Like"),
        QStringLiteral("Round"), QStringLiteral("GetHostId"), QStringLiteral("GetDES32Path"),
    };
    return names;
}

bool isRequest(const QString &name) { return all().contains(name); }

} // namespace PrintRequestNames
