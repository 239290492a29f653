#pragma once

#include <QString>

// What the writer of customs XML folders asks the program at its fixed points,
// and what the loading of customs XML files does after each file.
namespace mdlReadWrite {

void OnXmlWriteStart();
// The disk-exchange folder (gDiskPath).
QString GetDiskPath();
void SetDiskPath(const QString &path);
// The program offers no place of its own: the writer stops when its folder cannot be used.
bool ChooseXmlWritePlace();
// Every journal may be written.
bool CheckXmlWriteJournal(int journal);
// Fills the workplace buffers for the documents to write; true.
bool PrepareXmlWriteData();
void OnXmlWriteDone();
// "Запись на диск завершена" after a write that succeeded; an empty status line in every case.
void OnXmlWriteFinished(bool succeeded);
// The writer asks the user itself about the *.xml files already in the folder.
bool AnswerExistingXmlFiles();

// The declaration number "########/######/??#####" of a file named
// <office>_<date>_<number>[_...]; empty when the name holds none.
QString GetDtNumberFromFileName(const QString &fileName);
// Journal 11 only: box 7 and the document date from the number, where box 7 is still empty.
void SaveDtNumberFromXml(const QString &dtNumber, const QString &nd, int journalId);
// The sample values of the box templates into the loaded document's header and goods rows.
void ApplySampleValues(int journalId, const QString &nd, bool onlyEmpty);

} // namespace mdlReadWrite
