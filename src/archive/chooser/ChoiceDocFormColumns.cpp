// The columns of the journal grid: captions, locking, the preliminary
// information status columns with their texts, and the checks and actions of
// cells.
#include "archive/chooser/ChoiceDocForm.h"

#include "archive/chooser/ChoiceDocFormCellDelegate.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/mdlGoodsOpening.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/MainGridClass.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/ui/Twips.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QPushButton>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

const QString kFirstPrefix = QStringLiteral("First_");

// The status columns: field, caption, width in twips.
struct StatusColumn
{
    const char *field;
    const char *caption;
    int width;
};

constexpr StatusColumn kStatusColumns[] = {
    {"RegId", "ПИ. Рег. номер", 760},         {"Actn", "ПИ. Действие", 1100},
    {"Step", "ПИ. Результат", 1300},          {"DateStart", "ПИ. Дата начала", 1300},
    {"DateLastActn", "ПИ. Дата действия", 1300}, {"DateLastStep", "ПИ. Дата ответа", 1300},
};

// Columns of the status table that only link it to its document.
bool isHiddenStatusField(const QString &field)
{
    static const QStringList hidden {QStringLiteral("DeclGuid"), QStringLiteral("AimDocId"),
                                     QStringLiteral("GoalDocId"), QStringLiteral("ResultText")};
    return hidden.contains(field, Qt::CaseInsensitive);
}

bool isEditableJournalField(const QString &field)
{
    static const QStringList editable {QStringLiteral("N_BLANK"), QStringLiteral("G07"), QStringLiteral("STATIONOFF"),
                                       QStringLiteral("G542"), QStringLiteral("G504"), QStringLiteral("G503")};
    return editable.contains(field, Qt::CaseInsensitive);
}

QString bareFieldName(const QString &field)
{
    return field.startsWith(kFirstPrefix, Qt::CaseInsensitive) ? field.mid(kFirstPrefix.size()) : field;
}

} // namespace

QList<QPair<int, QString>> ChoiceDocForm::EdPiActions()
{
    return {{0, QString()}, {100, s("Регистрация")}, {200, s("Замена")}, {300, s("Аннулирование")}};
}

QList<QPair<int, QString>> ChoiceDocForm::EdPiSteps()
{
    return {{0, s("Никогда не отправлялась")},
            {111, s("Идёт отправка данных")},
            {222, s("CБОЙ отправки данных")},
            {333, s("Ожидается ответ (о получении данных)")},
            {444, s("Ожидается ответ (о корректности данных)")},
            {555, s("Ожидается ответ (о регистрации данных)")},
            {666, s("ОТКАЗАНО")},
            {777, s("Успешно завершено")}};
}

void ChoiceDocForm::addFieldColumns()
{
    const Recordset *rs = m_data.recordset.get();
    for (const QString &name : rs->fieldNames())
        m_grid->addColumn(name, name);
}

void ChoiceDocForm::SetupGridColumns()
{
    if (!m_loaded)
        return;
    for (int column = 0; column < m_grid->ColumnCount(); ++column)
        SetupGridColumn(column);
    if (m_statusJoin)
        SetupGridColumnsEdPi();
}

void ChoiceDocForm::SetupGridColumn(int column)
{
    const TDBColumn col = m_grid->Columns(column);
    const QString field = col.DataField();
    if (field.isEmpty())
        return;
    QString caption = FieldCaptionFromTables(bareFieldName(field));
    if (caption.isEmpty())
        caption = bareFieldName(field);
    if (PurposeOfSelection == PurposeReadDisk && field.compare(s("ND"), Qt::CaseInsensitive) == 0)
        caption = s("Внутренний номер");
    col.setCaption(caption);
    const bool declarations = IsTransitDeclarationKind(nTypeArcDoc) || nTypeArcDoc == gcDeclAllTD;
    const bool writes = m_cmdChoice->text() == s("Открыть") || m_cmdChoice->text() == s("Записать");
    col.setLocked(!(declarations && writes && PurposeOfSelection != PurposeReadDisk && isEditableJournalField(field)));
    if (m_statusJoin && isHiddenStatusField(field))
        col.setVisible(false);
}

void ChoiceDocForm::SetupGridColumnsEdPi()
{
    for (int column = 0; column < m_grid->ColumnCount(); ++column) {
        const TDBColumn col = m_grid->Columns(column);
        for (const StatusColumn &status : kStatusColumns) {
            if (col.DataField().compare(QLatin1String(status.field), Qt::CaseInsensitive) != 0)
                continue;
            col.setVisible(true);
            col.setCaption(QString::fromUtf8(status.caption));
            col.setWidth(Twips::toPixels(status.width));
            if (col.DataField().compare(s("Actn"), Qt::CaseInsensitive) == 0)
                SetupColumnValueItems(column, EdPiActions());
            else if (col.DataField().compare(s("Step"), Qt::CaseInsensitive) == 0)
                SetupColumnValueItems(column, EdPiSteps());
        }
    }
}

void ChoiceDocForm::SetupColumnValueItems(int column, const QList<QPair<int, QString>> &pairs)
{
    if (qobject_cast<ChoiceDocFormCellDelegate *>(m_grid->itemDelegateForColumn(column)))
        return; // a column keeps the items it has
    m_grid->setItemDelegateForColumn(column, new ChoiceDocFormCellDelegate(m_grid, pairs));
}

QString ChoiceDocForm::FieldCaptionFromTables(const QString &) const
{
    // The archive keeps no caption or description properties on its columns:
    // a column is captioned with its field name.
    return {};
}

void ChoiceDocForm::onBeforeColUpdate(int column, const QString &oldValue, bool &cancel)
{
    m_gridHelper->OnBeforeColUpdateValidate(column, oldValue, cancel);
    if (cancel || !gChecking || !m_db)
        return;
    const TDBColumn col = m_grid->Columns(column);
    const QString field = col.DataField();
    if (field.compare(s("N_BLANK"), Qt::CaseInsensitive) != 0 && field.compare(s("G07"), Qt::CaseInsensitive) != 0)
        return;
    const QString text = col.Text().trimmed();
    Recordset *rs = m_data.recordset.get();
    if (text.isEmpty() || !rs || !rs->hasCurrent())
        return;
    QString message;
    if (mdlGoods::CheckUniqueInArchive(*m_db, nTypeArcDoc, rs->value(s("ND")).toString(), field, text, col.Caption(),
                                       &message))
        return;
    m_gridHelper->PostShowMsgBox(1, message, MessageSeam::OkOnly);
    cancel = true;
}

void ChoiceDocForm::onCellButton(int column)
{
    if (column < 0 || column >= m_grid->ColumnCount())
        return;
    if (m_grid->recordModel()->dataField(column).compare(s("Step"), Qt::CaseInsensitive) == 0)
        showStepText();
}

void ChoiceDocForm::showStepText()
{
    Recordset *rs = m_data.recordset.get();
    if (!rs || !rs->hasCurrent())
        return;
    QString text;
    if (rs->hasField(s("ResultText")))
        text = rs->value(s("ResultText")).toString().trimmed();
    if (text.isEmpty())
        for (int column = 0; column < m_grid->ColumnCount(); ++column)
            if (m_grid->recordModel()->dataField(column).compare(s("Step"), Qt::CaseInsensitive) == 0)
                text = ChoiceDocFormCellDelegate::translate(EdPiSteps(), m_grid->Columns(column).Text()).trimmed();
    MsgBox(text.isEmpty() ? s("Нет сведений о предварительном информировании.") : text, MessageSeam::Information);
}
