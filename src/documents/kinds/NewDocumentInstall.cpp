/*
 * Stores two callbacks in the shared main-window services; nothing is created or checked until the
 * window calls them.
 */
#include "documents/kinds/NewDocumentInstall.h"

#include "documents/kinds/mdlGoodsNewDocument.h"
#include "documents/kinds/mdlVerifying.h"
#include "shell/app/MainWindowServices.h"

void installNewDocument()
{
    MainWindowServices &s = MainServices();
    s.NewDocument = [] { return mdlGoods::NewDocument(); };
    s.CheckCompleteness = [] { mdlVerifying::CheckCompleteness(); };
}
