/*
 * Connects the form code of the foundation layer, which knows only the ClassifierCalls interface,
 * to the routines of mdlClassificatorCommon.
 */
#include "reference/classifiers/ClassifiersInstall.h"

#include "foundation/ui/ClassifierCalls.h"
#include "reference/classifiers/mdlClassificatorCommon.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/databases/ProgramDatabases.h"

#include <QWidget>

namespace {

using namespace mdlClassificatorCommon;

// The classifier call as the foundation's form routines reach it.
class ReferenceClassifierCalls : public ClassifierCalls
{
public:
    void checkBox(QWidget *form, QWidget *control) override { CheckByClassif(form, control, false); }
    void callByName(QWidget *form, bool valuesFromForm, bool returnValues, const QString &objectName) override
    {
        // The two switches become one bit mask; with both off it is 0.
        FindAndCallClassifOn(form, FocusedControlOf(form),
                             (valuesFromForm ? ValuesFromForm : 0) | (returnValues ? ReturnValues : 0), objectName);
    }
};

} // namespace

void installClassifiers()
{
    // Static because only its address is handed over, so the object has to outlive this call.
    static ReferenceClassifierCalls calls;
    setClassifierCalls(&calls);
}
