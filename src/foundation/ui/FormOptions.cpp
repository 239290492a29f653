/*
 * Gives the shared form options their starting values, all off or zero.
 */
#include "foundation/ui/FormOptions.h"

bool gSelectTextOnFocus = false;
bool gChecking = false;
qint32 gUserScale = 0;
bool gAlwaysUpCase = false;
