#pragma once

#include <QString>

namespace Utilities {

// The value of header column field of declaration nd as text: the text of the
// declaration form's box bound to it while the form is loaded and shows that
// very document, else the column as the archive holds it. The empty text for
// an empty number or column name, a column QENPRIM does not have (nothing is
// asked of the archive then), a document that is not there, or a failure
// (shown with "при копировании из ВТТ (Основной лист)").
QString CopyFromMainSheet(const QString &nd, const QString &field);

} // namespace Utilities
