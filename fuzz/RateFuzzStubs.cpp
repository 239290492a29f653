// The links of the rate-file readers to the rest of the program that the fuzz build
// leaves out: the message boxes, the status line and the currencies held in memory.
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/text/zavUtilitiesNumbers.h"
#include "reference/currency/mdlValuta.h"
#include "shell/app/UtilitiesDatabaseFiles.h"

int MsgBox(const QString &, int, const QString &)
{
    return 0;
}

namespace Utilities {
void ShowStatus(const QString &) {}
} // namespace Utilities

namespace mdlValuta {
QDate gCoursesDate;
} // namespace mdlValuta

namespace ErrorHandle {
void ShowPendingError(const QString &) {}
} // namespace ErrorHandle

namespace zavUtilities {
bool NormaliseNumericControl(QWidget *, bool, bool &)
{
    return false; // a box of a form: no form in the fuzz build
}
} // namespace zavUtilities
