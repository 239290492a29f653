#pragma once

#include <QString>

// Page lists of the print dialogs: page numbers and ranges separated by
// commas ("1,3-5"); expanded, every number in the order given, duplicates
// included ("1,3,4,5").
namespace zavUtilities {

enum PageListResult { PageListOk = 0, PageAboveMaximum = 1, PageNumberWrong = 2 };

// Page numbers are whole numbers of at most five digits (-32768 .. 32767);
// a larger one is a wrong number. maxPage 0 or below: no maximum.
int ExpandPageList(const QString &pages, QString &list, int maxPage, bool showMessage, bool allowZero,
                   bool allowNegative);

// page is among the numbers of the list (no maximum, zero and negative numbers
// refused); false when the list is wrong.
bool PageInList(const QString &pages, int page);

// The list with page added: joined to the last range when it follows it.
QString AddPageToList(const QString &pages, int page);

} // namespace zavUtilities
