#pragma once

#include "platform/converter/ConvParamList.h"

#include <QString>

#include <memory>

class QWidget;
class clsXMLConverterService;
class frmZavConvState;

// Loads XML files one after the other into this program through one prepared
// converter call: one unit (every document new), one parameter list whose
// transformation, file and scheme each file overwrites, one progress window
// shown from creation to release. Each file is one archive transaction.
class clsZavConvBatchLoad
{
public:
    clsZavConvBatchLoad();
    ~clsZavConvBatchLoad();
    clsZavConvBatchLoad(const clsZavConvBatchLoad &) = delete;
    clsZavConvBatchLoad &operator=(const clsZavConvBatchLoad &) = delete;

    void setParentWinHandle(QWidget *window);
    // Loads one file into the scheme's journal through the transformation
    // that suits it: the new document's number and kind; false (reported, the
    // cancel code silently) when nothing was loaded.
    bool LoadFile(const QString &SrcFileName, const QString &DestSchemeId, QString &ResultDocId, int &ResultJournalId);

private:
    bool selectTransform(const QString &file, const QString &scheme);

    std::unique_ptr<frmZavConvState> m_state;
    ConvParamList m_params;
    std::unique_ptr<clsXMLConverterService> m_unit;
};
