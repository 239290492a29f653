#pragma once

#include "platform/printprocessor/PrintFileError.h"
#include "platform/printprocessor/ReportExpression.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

// A report file: an INI file (code page 1251) that tells
// whether the blank is drawn and lists the page bands; see resources/print/README.md.
struct ReportField
{
    QString name; // the form's field; an item field gets "_" and its place on the sheet
    ReportExpression value;
    int line = 0;
};

struct ReportBand
{
    QString name;
    QString page;         // the form's page this band fills
    int records = 0;      // the recordset whose records are the band's items; 0: one sheet, no items
    std::optional<ReportExpression> find; // criteria of FindFirst/FindNext instead of MoveNext
    int from = 1;         // the first item of the recordset this band takes
    int perPage = 1;      // items per sheet
    int limit = 0;        // at most this many items (0: all)
    bool keepEmpty = false; // one sheet even without items
    std::optional<ReportExpression> when; // the band prints only when this is true
    QVector<ReportField> fields; // once per sheet
    QVector<ReportField> items;  // once per item
    int line = 0;
};

struct ReportFile
{
    QString path;
    bool blank = false;   // draw the blank's lines and captions
    bool adjust = false;  // the form adjustment instead of a printout
    QVector<ReportBand> bands;
};

namespace ReportFiles {

std::optional<ReportFile> read(const QString &path, PrintFileError *error);
std::optional<ReportFile> parse(const QByteArray &bytes, const QString &path, PrintFileError *error);

} // namespace ReportFiles
