#pragma once

#include "foundation/db/DataControl.h"

#include <QLabel>
#include <QPointer>

// The label beside a grid that shows the position of the current record and
// the number of records: "Запись 5 : Всего 12". The count is taken at
// InitInfo; RefreshInfo shows the position again after the data control moved.
class clsRecCountInfo
{
public:
    void InitObjects(QLabel *lblInfo, DataControl *oData);
    void InitInfo();
    void RefreshInfo();
    void ShowInfo(int lCurrentRecord, int lRecordCount);

private:
    QPointer<QLabel> m_label;
    DataControl *m_data = nullptr;
    int m_count = 0;
};
