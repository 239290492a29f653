#pragma once

#include <QString>

// The letter settings (MAIN\LETTER, MAIN\LETTER_CUSTOM): whether letters of
// the transport-document exchange are worked with, the folder of the letter
// exchange with the customs database and the letter converted last. Read
// with the configuration, written when the settings are saved.
extern bool gAllowMail;       // "Разрешить почту"
extern QString gLetterOutDir; // the exchange folder, with a trailing backslash when set
extern bool gTtsExchange;     // the exchange with the customs database; off at every start

namespace mdlLetters {

void LoadAllowMail();
void SaveAllowMail();
void LoadLetterOutDir();
// Only while gTtsExchange is set.
void SaveLetterOutDir();

// "Последнее преобразованное в ВТТ письмо": the name of the letter converted last.
QString LastConvertedLetter();
void SetLastConvertedLetter(const QString &fileName);

} // namespace mdlLetters
