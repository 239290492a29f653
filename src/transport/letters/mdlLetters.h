#pragma once

#include <QString>
#include <QVariant>

// Letters of the transport-document exchange: one consignment each, an
// invoice with its shipping documents (an SMGS, a CMR, a baggage statement,
// an internal railway waybill or an export shipping instruction).
namespace mdlReadWrite {

struct PostLetterInfo
{
    qint32 LetterId = 0;
    QString FileName;
    QString No;        // five characters
    QString InvoiceNd; // twenty-three characters
    qint32 CmrId = -1;
    qint32 SmgsId = -1;
    qint32 BaggageId = -1;
    qint32 IntRwbId = -1;
    qint32 ExpInstId = -1;
};

void ClearLetterInfo(PostLetterInfo &letter);
// The record of letter.LetterId through the stored query "Письмо"; false when it gives no row.
bool LoadLetter(PostLetterInfo &letter);
// The document made from the letter (docType 0: a declaration by its number)
// recorded once, and the letter marked used.
void SetLetterResultDoc(const QString &fileName, int docType, const QVariant &docId);

// "Конвертировать из письма (инвойса и накладных)": the letters chosen in the
// journal make one new declaration in one archive transaction; once it is
// written, each letter is marked and gets its result row, and the
// declaration opens.
void ConvertFromLetter();

} // namespace mdlReadWrite
