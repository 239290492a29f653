#include "reference/classifiers/ClassifiersInstall.h"

#include "documents/kinds/mdlGoodsItems.h"
#include "foundation/ui/ClassifierCalls.h"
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

// The classifier call as the foundation's form routines reach it.
class ReferenceClassifierCalls : public ClassifierCalls
{
public:
    void checkBox(QWidget *form, QWidget *control) override { CheckByClassif(form, control, false); }
    void callByName(QWidget *form, bool valuesFromForm, bool returnValues, const QString &objectName) override
    {
        FindAndCallClassifOn(form, FocusedControlOf(form),
                             (valuesFromForm ? ValuesFromForm : 0) | (returnValues ? ReturnValues : 0), objectName);
    }
};

} // namespace

void installClassifiers()
{
    mdlGoods::SetSamplePicker(chooseSample);
    static ReferenceClassifierCalls calls;
    setClassifierCalls(&calls);
}
