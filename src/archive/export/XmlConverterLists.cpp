/*
 * Holds the one shared list object, created on first use.
 */
#include "archive/export/XmlConverterLists.h"

XmlConverterLists &xmlConverterLists()
{
    static XmlConverterLists lists;
    return lists;
}
