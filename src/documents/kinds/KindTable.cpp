/*
 * Maps a document kind number to the tables, columns, date field and title used for it. The rows
 * sit in one constant table built on the first call, and find scans it from the top, so a kind
 * number must appear once to be reachable. Numbers with no row, such as 4, 12 or 13, give null.
 */
#include "documents/kinds/KindTable.h"

#include <array>

namespace KindTable {

namespace {

// Shared by kinds 5 to 8; kind 10 spells out its own list, which has G_LIST_NO in place of
// W_LIST_NO.
constexpr const char *kTirRegistration = "MDPLETTERS, N_MDP, W_LIST_NO, CUST_REG_N";

const std::array<KindInfo, 14> &rows()
{
    // The array size must equal the number of rows: a missing row would leave a default entry of
    // kind -1 that find(-1) would return. Kinds sharing a table are told apart by the column in
    // the fourth value, as 9 and 14 are by TransitCase.
    static const std::array<KindInfo, 14> table {{
        {0, "QENPRIM", "QENDOP", "TypeQEN", "ND", "G542", "G07", "Last_QENPRIM", "Транзитная декларация - ЭК"},
        {1, "QENPRIM", "QENDOP", "TypeQEN", "ND", "G542", "G07", "Last_QENPRIM", "Транзитная декларация - ИМ"},
        {2, "QENPRIM", "QENDOP", "TypeQEN", "ND", "G542", "G07", "Last_QENPRIM", "Транзитная декларация - ТР"},
        {3, "QENPRIM", "QENDOP", "TypeQEN", "ND", "G542", "G07", "Last_QENPRIM", "Транзитная декларация - ВТ, ТС"},
        {5, "jTIR_XX", "jGDS_XX", "JournalType", "ND", "G542", kTirRegistration, "Last_TIR_XX",
         "Транзитная декларация - МДП - ЭК"},
        {6, "jTIR_XX", "jGDS_XX", "JournalType", "ND", "G542", kTirRegistration, "Last_TIR_XX",
         "Транзитная декларация - МДП - ИМ"},
        {7, "jTIR_XX", "jGDS_XX", "JournalType", "ND", "G542", kTirRegistration, "Last_TIR_XX",
         "Транзитная декларация - МДП - ТР"},
        {8, "jTIR_XX", "jGDS_XX", "JournalType", "ND", "G542", kTirRegistration, "Last_TIR_XX",
         "Транзитная декларация - МДП - ВТ, ТС"},
        {9, "jPRIL6", "jPGDS6", "TransitCase", "ND", "G542", "G07", "Last_PRIL6",
         "Таможня назначения - ТД - ЭК, ИМ, ВТ, ТС"},
        {10, "jTIR6", "jGDS6", "", "ND", "G542", "MDPLETTERS, N_MDP, G_LIST_NO, CUST_REG_N", "Last_TIR6",
         "Таможня назначения - МДП"},
        {11, "jPRIL8", "jPGDS8", "", "ND", "G542", "G07", "Last_PRIL8", "Вывоз товаров"},
        {14, "jPRIL6", "jPGDS6", "TransitCase", "ND", "G542", "G07", "Last_PRIL6", "Таможня назначения - ТД - ТР"},
        {15, "I15_HEADER", "I15_CARGO", "", "IE015ID", "DH_DATE", "IE015ID", "Last_I15_HEADER",
         "Транзитная декларация - КПС \"Калининградский Транзит\""},
        {100, "QENPRIM", "QENDOP", "", "ND", "G542", "G07", "", ""},
    }};
    return table;
}

} // namespace

const KindInfo *find(int kind)
{
    // Iterating by reference matters, because the address handed out must point into the static
    // table, which lives until the program ends.
    for (const KindInfo &row : rows())
        if (row.kind == kind)
            return &row;
    return nullptr;
}

} // namespace KindTable
