#pragma once

#include <QString>

// One row of the table of kinds: where the kind keeps its rows.
struct KindInfo
{
    int kind = -1;
    const char *headerTable = "";
    const char *goodsTable = "";
    const char *kindColumn = "";
    const char *keyColumn = "ND";
    const char *dateColumn = "G542";
    const char *registrationFields = "G07";
    const char *lastNumberName = "";
    const char *title = "";
};

namespace KindTable {

// The row of a kind, or null for numbers outside the table.
const KindInfo *find(int kind);

} // namespace KindTable
