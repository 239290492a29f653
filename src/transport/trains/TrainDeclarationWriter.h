#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the train windows need of the main window to write declarations to
// disk: grouping numbers by the journal of each declaration and the disk
// write of one group in the current journal. The main window implements it
// and registers itself while it lives.
class TrainDeclarationWriter
{
public:
    virtual ~TrainDeclarationWriter() = default;

    // Splits the numbers by the declaration journal each belongs to (-1: not found).
    virtual void GroupNdsByJournal(const QStringList &Nds, QList<QStringList> &Groups, QList<int> &Journals) = 0;
    // Writes the declarations of the current journal; ReuseSettings takes the settings of the
    // previous group, MoreFollow says that more groups follow. False when it failed or was cancelled.
    virtual bool WriteToDisk(const QStringList &Nds, bool ReuseSettings, bool MoreFollow) = 0;
};

// The writer of the program, null while there is no main window.
TrainDeclarationWriter *trainDeclarationWriter();
void setTrainDeclarationWriter(TrainDeclarationWriter *writer);
