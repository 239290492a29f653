#pragma once

#include "foundation/text/XmlCore.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class IConvApp;
class QWidget;
class clsXMLConverterService;

// The transfers through the XML converter: from a unit (this program's or a
// sibling's) into a text buffer, from a buffer or a file into this program,
// from this program into a file; the choice of the transformation and the
// preparation of a sibling's unit. Each transfer shows its progress window
// and never fails to its caller: a failure is reported (the cancel code
// passes silently) and the caller learns of it from an empty result. A load
// into this program is one archive transaction: a failed or cancelled
// transfer leaves no part of a document.
namespace mdlZavConvGeneral {

// Unit is an IConvApp * or a ProgID text; DocId a document list (its row 0
// is taken), a key value, or empty for the unit's own choice. Buffer: the XML
// text, unset when nothing came.
void TransferToBuffer(QWidget *ParentHwnd, const QVariant &Unit, const QString &SchemeId, const QVariant &DocId,
                      const QString &XslPath, QVariant &Buffer);
// NewDocId: the archive number of the new document (unset when none);
// LoadedJournalId its kind, unchanged when nothing was loaded.
void TransferFromBuffer(const QString &XmlText, const QString &SchemeId, const QString &XslPath,
                        const QString &DestSchemeId, QWidget *ParentHwnd, QVariant &NewDocId, int &LoadedJournalId);
void TransferFromFile(const QString &FileName, const QString &XslPath, const QString &DestSchemeId,
                      QWidget *ParentHwnd, QVariant &NewDocId, int &LoadedJournalId);
// True when the converter reported the transfer done.
bool TransferToFile(const QVariant &DocId, const QString &FileName, const QString &XslPath, const QString &SchemeId,
                    QWidget *ParentHwnd);

// The document of the unit as an XML document; none when nothing came or it does not parse.
XmlCore::DocPtr UnloadToDom(QWidget *ParentHwnd, const QVariant &SrcUnit, const QString &SchemeId,
                            const QVariant &DocId, const QString &XslPath);
// The main window's saving of a document into a file; an empty scheme or file name is reported.
// True when the converter reported the transfer done.
bool UnloadFile(const QVariant &DocId, const QString &SchemeId, const QString &FileName);
// The file loaded into the journal of its scheme: the new document's number
// ("" when none) and its kind (-1 when none).
QString LoadFileToJournal(const QString &FileName, int &LoadedJournalId);

// The transformation (a section name of conv.ini) the user takes among those
// that match the patterns (and suit the file, when one is named); "" when none.
QString ChooseTransformation(const QString &SrcLike, const QString &DstLike, const QString &FileName = QString());
// The transformation into the current journal's scheme: DestSchemeId and the stylesheet's path.
bool ChooseLoadScheme(const QString &SrcSchemeId, QString &DestSchemeId, QString &XslPath);
// The candidates (every stylesheet of the transformation folder when none are
// given) whose input elements the file has in a namespace the stylesheet declares.
QStringList FilterTransformationsForFile(const QString &FileName, const QStringList &Candidates = QStringList());

std::unique_ptr<clsXMLConverterService> NewConverterUnit();
// The unit of the value: the object it holds, else one made for its ProgID
// (owned then by owned); null when none can be had.
void PrepareSourceUnit(const QVariant &UnitOrProgId, std::unique_ptr<IConvApp> &owned, IConvApp *&Unit);
// A sibling's unit by its ProgID, once it is ready (30 seconds at most); none when it cannot be had.
std::unique_ptr<IConvApp> CreateSourceUnit(const QString &ProgId);
// Asks the unit until it is ready or the seconds are over (once with 0).
bool WaitUnitReady(IConvApp *Unit, int Seconds);
QString GetUnitName(IConvApp *Unit);

} // namespace mdlZavConvGeneral
