#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class ChoiceDocForm;
class QWidget;

// The journal chooser as the main window and the documents run it: the choice
// of one document (opening), of the marked numbers for a purpose, of a
// selection with its values and of the documents of a file set on disk.
namespace ChoiceDocFormRuns {

// The journal chooser, shown modally. The caller sets the kind, the starting number and the purpose;
// afterwards choice is the chosen number (empty: none) and kind the journal the user ended in.
struct DocumentChoice
{
    int kind = -1;
    QString choice;
    int purpose = 0;
    bool isGtd = false;
};
void ChooseDocument(DocumentChoice &request);
QStringList ChooseDocumentNds(int purpose, int docId, bool isGtd);

// The chosen number (empty when cancelled), the journal the user ended in, the marked numbers and
// their values of fieldNames (every field when none are named).
struct DocumentSelection
{
    int kind = -1;
    int purpose = 0;
    bool isGtd = false;
    QStringList fieldNames;
    QString choice;
    QStringList selectedNd;
    QList<QVariantMap> selectedValues;
};
void ChooseDocumentSelection(DocumentSelection &selection);
// The same in a chooser the caller made (and connected).
void ChooseDocumentSelection(ChoiceDocForm &form, DocumentSelection &selection);
// The window the choosers stand over.
QWidget *ChooserParent();

// The disk reader's chooser: the chosen numbers, database, file title and extension; false when none.
struct DiskChoice
{
    QStringList numbers;
    QString database;
    QString fileTitle;
    QString fileExtension;
};
bool ChooseDocumentsOnDisk(int sourceKind, DiskChoice &choice);

} // namespace ChoiceDocFormRuns
