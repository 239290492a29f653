/*
 * Connects the document chooser to the Excel copy window: installExcelCopy puts copyFromExcel into
 * the shared hooks, and each call of that hook repacks the request as an ExcelTarget and returns
 * what CopyData reports.
 */
#include "archive/excel/ExcelCopyInstall.h"

#include "archive/excel/ExcelTransfer.h"
#include "archive/excel/frmExcelCopy.h"
#include "documents/kinds/DocumentChooserHooks.h"

namespace {

bool copyFromExcel(const DocumentChooserHooks::ExcelCopyRequest &request)
{
    ExcelCopy::ExcelTarget target;
    target.parentForm = request.window;
    target.db = request.db;
    target.table = request.table;
    target.outRs = request.rows;
    for (const auto &[field, value] : request.constants)
        target.constParams.emplace_back(field, value);
    target.excludedFields = request.excludedFields;
    return frmExcelCopy::CopyData(target);
}

} // namespace

void installExcelCopy()
{
    documentChooserHooks().CopyFromExcel = copyFromExcel;
}
