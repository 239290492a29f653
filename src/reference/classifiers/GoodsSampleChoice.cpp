/*
 * Asks for a sample item by offering two statements, one for the current declaration and one for
 * all, and writes the choice back only when it was confirmed with a non-empty first value.
 */
#include "reference/classifiers/GoodsSampleChoice.h"

#include "reference/classifiers/mdlClassificatorCommon.h"
#include "shell/databases/ProgramDatabases.h"

bool ChooseSampleGoods(mdlGoods::GoodsSample &sample)
{
    const mdlGoods::SampleRequest request = mdlGoods::MakeSampleRequest(sample.g32, sample.nd);
    QStringList values {QString(), QString()};
    if (!mdlClassificatorCommon::SelectClassifValuesAlt(request.title, request.currentCaption, request.allCaption,
                                                        gArchiveDb.get(), request.currentSql, request.allSql,
                                                        QStringLiteral("G32;ND"), QStringLiteral("G312"), 0, values)
        || values.first().isEmpty())
        return false;
    sample.g32 = qint16(values.first().toInt());
    // An empty second value leaves sample.nd as it was.
    if (!values.at(1).isEmpty())
        sample.nd = values.at(1);
    return true;
}
