/*
 * Shows the wagons of a transfer statement: the id kept in ConfigClass is used if there is one,
 * otherwise the journal chooser asks for it, and the transport database is open just for that
 * time.
 */
#include "transport/trains/mdlReadWriteTrainDoc.h"

#include "archive/chooser/ChoiceDocFormInstall.h"
#include "documents/session/DocumentHost.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/errors/PendingError.h"
#include "shell/settings/ConfigClass.h"
#include "transport/trains/TrainDocVagonsForm.h"

namespace mdlReadWrite {

bool ConvertFromTrainDoc(QWidget *parent)
{
    // Without its own file the firms database stands in, as everywhere.
    QENDeclarations::ReopenTranspDatabase(false);
    PendingError::clear();
    if (ConfigClass::TrainDocId() == 0) {
        ChoiceDocFormRuns::DocumentChoice request;
        // With no document host, -1 stands for the current kind.
        request.kind = documentHost() ? documentHost()->DocId() : -1;
        request.purpose = 33;
        request.isGtd = false;
        ChoiceDocFormRuns::ChooseDocument(request);
        bool number = false;
        const qint32 id = request.choice.trimmed().toInt(&number);
        // A cancelled or non-numeric choice leaves the id at 0, and the list is not shown.
        if (number && id > 0)
            ConfigClass::TrainDocId(id);
    }
    const bool shown = ConfigClass::TrainDocId() != 0;
    if (shown)
        TrainDocVagonsForm::ShowForm(parent);
    QENDeclarations::CloseTranspDatabase();
    return shown;
}

} // namespace mdlReadWrite
