#pragma once

#include <QtGlobal>

class QWidget;

// What a closing declaration hands to the railway train transfer statement
// made for it (TRAINS_VAG rows whose DKD_ID is the declaration's number):
// the reference number of box 7 and, after asking, a forwarder chosen in the form.
namespace TdFormTransfer {

void UpdateTrainTransferStatement(QWidget *form, qint32 expeditorId);

} // namespace TdFormTransfer
