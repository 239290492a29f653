#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace mdlVerifying {

// What the check before writing asks of the archive exchange and the box
// rules; filled at start-up by their owners. Without the number boxes of a
// kind nothing of them is checked; without the rules' checks a required box
// is checked here and uniqueness is taken as given.
struct VerifyingLinks
{
    // The data field of the document number and of the sheet number of a kind ("" or "-1": none).
    std::function<QString(int kind)> journalNumberField;
    std::function<QString(int kind)> journalSheetField;
    // False, with a message that names the box, when the box is empty.
    std::function<bool(QWidget *form, QWidget *box)> checkRequiredGrafa;
    // False when another document of the archive holds the same numbers.
    std::function<bool(QWidget *form, const QList<QWidget *> &boxes)> checkUniqueControls;
};

VerifyingLinks &verifyingLinks();

} // namespace mdlVerifying
