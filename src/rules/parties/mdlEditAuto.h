#pragma once

#include <QString>

class QWidget;

// The parties of a document (consignor, consignees, carrier, principal) into
// the firms directory.
namespace mdlEditAuto {

// From the boxes of an open document window, asking before each change;
// dontCheck is the questions' check box "Не проверять архив фирм", handed to
// every question of the run and back.
void SaveFirmsAttrib(QWidget *form, bool &dontCheck);
// From the archive row of a document just read from a file, asking nothing.
void SaveFirmsAttribOfImported(int kind, const QString &nd);

} // namespace mdlEditAuto
