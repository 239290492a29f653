/*
 * Puts PrintQEN::MakeBackSideText into the form grids' hook, dropping its bool result.
 */
#include "printing/PrintingInstall.h"

#include "printing/catalogue/PrintQEN.h"

#include "documents/kinds/TdFormGridsHooks.h"

void installPrinting()
{
    tdFormGridsHooks().MakeBackSideText = [](bool rebuild) { PrintQEN::MakeBackSideText(rebuild); };
}
