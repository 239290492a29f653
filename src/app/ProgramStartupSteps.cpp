/*
 * Turns start-up and shutdown requests into direct calls of the subsystems that do the work. The
 * class keeps no state of its own: run() picks the work by the step it is given, and the caller
 * decides the order of the steps. Only the order of calls within one step or one closing method is
 * fixed here.
 */
#include "app/ProgramStartupSteps.h"

#include "archive/backup/mdlReserv.h"
#include "archive/disk/mdlReadWriteDiskFiles.h"
#include "exchange/edpi/mdlEdMonitor.h"
#include "documents/boxes/mdlGrafaTemplates.h"
#include "exchange/viewer/mdlZAVXMLViewer.h"
#include "exchange/templates/mdlVRKDocsAndXML.h"
#include "printing/catalogue/ReportCatalogue.h"
#include "printing/host/JEPReportClass.h"
#include "printing/host/mdlJEP.h"
#include "reference/classifiers/mdlClassificatorCommon.h"
#include "reference/stations/ImportStationsGdstan.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/app/mdlMain.h"
#include "shell/links/clsZAVFinance.h"
#include "transport/links/mdlRolvex.h"
#include "transport/stores/mdlStores.h"

#include <QFileInfo>

bool ProgramStartupSteps::run(Step step)
{
    // True says that the step has a case here, not that its work succeeded; a value without a case
    // falls out of the switch and gives false.
    switch (step) {
    case Step::PrintEngine:
        mdlJEP::InitPrintEngine();
        return true;
    case Step::Backup:
        mdlReserv::BackupIfDue(Utilities::WorkingArchivePath(), true);
        return true;
    case Step::BoxSamples:
        mdlGrafaTemplates::MigrateSamples2009();
        return true;
    case Step::StationsImport:
        // at start-up only a changed file is imported
        mdlInfo::ImportStationsGdstan(true, true);
        return true;
    case Step::DiskFiles:
        mdlReadWrite::InitDiskFilesInfo();
        return true;
    case Step::XmlSchemas:
        // The album's schemas reach the system-data folder; the viewer loads those of the document types.
        mdlVRKDocsAndXML::CopyCustomsAlbum();
        mdlZAVXMLViewer::StartXmlViewer();
        return true;
    case Step::StoresList:
        mdlStores::CheckStoresList();
        return true;
    }
    return false;
}

void ProgramStartupSteps::removeLeftovers()
{
    mdlReserv::RemoveLeftovers();
}

bool ProgramStartupSteps::printFolderUsable()
{
    // The null test comes first, so a missing gReports answers false instead of being called
    // through.
    return gReports && gReports->JEP_OK();
}

void ProgramStartupSteps::reloadReports()
{
    InitReports();
}

void ProgramStartupSteps::closeLinks()
{
    mdlEdMonitor::CloseEdPiClient();
}

// Frees the print engine that the PrintEngine step of run() set up.
void ProgramStartupSteps::closeBeforeDatabases()
{
    mdlClassificatorCommon::CloseClassifDescriptors();
    mdlJEP::FreePrintEngine();
}

// Also releases the XML viewer that the XmlSchemas step started.
void ProgramStartupSteps::closeAfterDatabases()
{
    ZAVFinance().FreeFinance();
    mdlRolvex::CloseTrainState();
    mdlZAVXMLViewer::ReleaseXmlViewer();
}

void installStartupSteps()
{
    // Static because only its address is handed over; a repeated call passes the same object
    // again.
    static ProgramStartupSteps steps;
    mdlMain::setStartupSteps(&steps);
}
