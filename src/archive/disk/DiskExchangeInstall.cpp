/*
 * Fills the disk viewer's hooks with the list of set files and the translation of grid captions,
 * which the viewer then gets through callbacks.
 */
#include "archive/disk/DiskExchangeInstall.h"

#include "archive/dbf/DbWiewForm.h"
#include "archive/disk/DiskSetFiles.h"
#include "archive/disk/mdlReadWriteDiskFiles.h"
#include "foundation/grid/TDBGrid.h"
#include "shell/app/UtilitiesShell.h"

namespace {

// The files of every journal's set, journal by journal, as the disk viewer lists them.
QList<DbWiewForm::DiskSetFile> diskViewerFiles()
{
    QList<DbWiewForm::DiskSetFile> files;
    for (int journal : DiskSetFiles::Journals()) {
        const QList<DiskSetFiles::FileInfo> set = DiskSetFiles::JournalFiles(journal);
        // Entry 0 is passed over because the files count from 1: a list of 5 gives 4 files, an
        // empty one none.
        for (int i = 1; i < set.size(); ++i)
            files.append({set[i].docName, set[i].defName, set[i].defExt});
    }
    return files;
}

} // namespace

void installDiskExchange()
{
    DbWiewForm::Hooks viewer;
    viewer.diskSetFiles = diskViewerFiles;
    viewer.setGridCaptions = [](TDBGrid &grid, const QString &fileName) {
        // The data source is dereferenced below, so a grid without one keeps its captions.
        if (grid.DataSource())
            Utilities::TranslateGridCaptions(grid, *grid.DataSource(), fileName);
    };
    DbWiewForm::setHooks(std::move(viewer));
}
