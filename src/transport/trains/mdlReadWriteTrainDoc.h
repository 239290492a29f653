#pragma once

class QWidget;

namespace mdlReadWrite {

// "Конвертировать из передаточной ведомости": the transport-documents
// database opened afresh, a transfer statement chosen in the journal when
// none is set, and its wagons shown ("Вагоны") modally. True when the list
// was shown.
bool ConvertFromTrainDoc(QWidget *parent = nullptr);

} // namespace mdlReadWrite
