#pragma once

#include "archive/chooser/ChoiceDocFormInstall.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// Documents written into package files of the exchange format and read back
// from them through the package engine, and copies into another archive
// through it. The table PKX_REPORT of the working archive lists, under one
// run label, the documents that went into a package.
namespace mdlZAVFormatExchange {

// "ZAV0" + four base-36 digits of the counter + ".QEN"; empty past "ZZZZ".
QString PackageFileName(int counter);
// The first package name not yet in the folder; false (with the message) when all are taken.
bool NextPackageName(const QString &folder, QString &name);
// "Файлы в формате Zav (ZAV*.QEN)|ZAV*.QEN"
QString PackageFilter();

bool GetPkxExchangeFlags(const QString &valueName, bool &secondFlag);
bool ClearPKXReportTable(const QString &runLabel);
bool InsertIntoPKXReportTable(const QString &runLabel, int kind, const QString &docId, const QString &docN);

bool RunPkxExportTask(int DocId, const QStringList &Nds, bool bReport, bool bThroughPackage,
                      const QString &sPackagePath, const QString &sPackageFileName, const QString &sPath,
                      bool bPKXRunMinimized, bool bPKXRunAsync, QString &sPKXErrorDsc);

// Numbers of header rows that carried an external number before a read, per header table:
// such a row is an older document, never one the read created.
using ExternalSnapshot = QHash<QString, QSet<QString>>;
ExternalSnapshot SnapshotExternalNumbers();

// The documents that arrived under the run label, one line per document; kind and lastNumber
// are those of the last one found. The external numbers of the rows found are cleared.
QString BuildLoadedDocumentList(const QString &runLabel, const QString &separator, int &kind, QString &lastNumber,
                                const ExternalSnapshot &before = {});

bool ToZAVFormat(int &DocId, QStringList Nds, const QString &Folder, bool bQuiet, QString &OutFile, QString &OutError);
bool FromZAVFormat(const QString &FileName = QString());
bool ChoosePackageFile(QString &path, QString &name, const QString &givenFile);

// The wait between two looks for the report rows, in seconds, the interface kept alive (1 unless set).
void setReportWait(double seconds);

} // namespace mdlZAVFormatExchange
