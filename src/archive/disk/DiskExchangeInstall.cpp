#include "archive/disk/DiskExchangeInstall.h"

#include "archive/disk/mdlReadWriteDiskFiles.h"
#include "shell/app/mdlMain.h"

void installDiskExchange()
{
    mdlMain::Services().initDiskFilesInfo = [] { mdlReadWrite::InitDiskFilesInfo(); };
}
