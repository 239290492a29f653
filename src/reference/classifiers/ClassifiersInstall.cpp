#include "reference/classifiers/ClassifiersInstall.h"

#include "documents/kinds/mdlGoodsItems.h"
#include "foundation/ui/FormHooks.h"
#include "reference/classifiers/mdlClassificatorCommon.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/databases/ProgramDatabases.h"

#include <QWidget>

namespace {

using namespace mdlClassificatorCommon;

// The sample goods item: from the current declaration or from all of them.
bool chooseSample(const mdlGoods::SampleRequest &request, qint16 &g32, QString &nd)
{
    QStringList values {QString(), QString()};
    if (!SelectClassifValuesAlt(request.title, request.currentCaption, request.allCaption, gArchiveDb.get(),
                                request.currentSql, request.allSql, QStringLiteral("G32;ND"), QStringLiteral("G312"), 0,
                                values)
        || values.first().isEmpty())
        return false;
    g32 = qint16(values.first().toInt());
    if (!values.at(1).isEmpty())
        nd = values.at(1);
    return true;
}

} // namespace

void installClassifiers()
{
    mdlGoods::SetSamplePicker(chooseSample);

    FormHooks &forms = formHooks();
    forms.CheckByClassif = [](QWidget *form, QWidget *control) { CheckByClassif(form, control, false); };
    forms.CallClassifByName = [](QWidget *form, bool valuesFromForm, bool returnValues, const QString &objectName) {
        FindAndCallClassifOn(form, FocusedControlOf(form), (valuesFromForm ? ValuesFromForm : 0) | (returnValues ? ReturnValues : 0),
                             objectName);
    };
}
