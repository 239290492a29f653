/*
 * Writes the current record's position and a stored record count into a label. InitObjects comes
 * first, then InitInfo counts the records; RefreshInfo reuses that count, so InitInfo has to run
 * again after records are added or removed.
 */
#include "foundation/grid/clsRecCountInfo.h"

#include "foundation/db/zavUtilitiesDBRecords.h"

namespace {

const QString kEmptyTable = QStringLiteral("Таблица не содержит записей");

} // namespace

void clsRecCountInfo::InitObjects(QLabel *lblInfo, DataControl *oData)
{
    m_label = lblInfo;
    m_data = oData;
    m_count = 0;
}

void clsRecCountInfo::InitInfo()
{
    Recordset *rs = m_data ? m_data->recordset.get() : nullptr;
    if (!rs || !rs->isOpen() || rs->isEmpty()) {
        m_count = 0;
        ShowInfo(0, 0);
        return;
    }
    m_count = zavUtilitiesDB::CountDataRecords(*m_data);
    RefreshInfo();
}

void clsRecCountInfo::RefreshInfo()
{
    Recordset *rs = m_data ? m_data->recordset.get() : nullptr;
    // Without a current record there is no position to show, so the label keeps its previous text.
    if (!rs || !rs->isOpen() || rs->isBOF() || rs->isEOF())
        return;
    ShowInfo(rs->absolutePosition() + 1, m_count);
}

void clsRecCountInfo::ShowInfo(int lCurrentRecord, int lRecordCount)
{
    if (!m_label)
        return;
    if (lRecordCount < 1)
        m_label->setText(kEmptyTable);
    else
        m_label->setText(QStringLiteral("Запись %1 : Всего %2").arg(lCurrentRecord).arg(lRecordCount));
    // Draws the new text at once instead of waiting for the event loop.
    m_label->repaint();
}
