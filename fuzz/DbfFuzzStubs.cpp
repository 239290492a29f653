// The two links of the reader to the rest of the program that the fuzz
// build leaves out: the settings store and the writing of cells.
#include "platform/dbf/DbfCodePage.h"
#include "platform/dbf/DbfFieldCodec.h"

CodePage::Page DbfCodePage::readSetting()
{
    return CodePage::Page::Cp866;
}

bool DbfFieldCodec::encode(const QVariant &, const DbfColumn &, CodePage::Page, char *, QString *)
{
    return false;
}
