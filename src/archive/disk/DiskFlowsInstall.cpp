#include "archive/disk/DiskFlowsInstall.h"

#include "archive/disk/mdlReadWriteRead.h"

#include "shell/app/MainWindowServices.h"

void installDiskFlows()
{
    MainServices().ReadDocsFromDisk = [](const MainWindowServices::DiskChoice &choice) {
        mdlReadWrite::ReadDocsFromDisk(choice.numbers, choice.database, choice.fileTitle, choice.fileExtension);
    };
}
