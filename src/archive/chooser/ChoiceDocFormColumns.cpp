// The columns of the journal grid: captions, locking, the preliminary
// information status columns with their texts, and the checks and actions of
// cells.
#include "archive/chooser/ChoiceDocForm.h"

#include "archive/chooser/ChoiceDocFormCellDelegate.h"
#include "archive/edpi/mdlEdPiResultText.h"
#include "archive/edpi/mdlEdPiStatus.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/mdlGoodsOpening.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/MainGridClass.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/grid/clsUnboundColumnFetch.h"
#include "foundation/ui/Twips.h"
#include "foundation/ui/mdlStatusLine.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QHash>
#include <QHeaderView>
#include <QPushButton>

namespace {

// The captions in this file are Cyrillic UTF-8 literals, so they must not go through a Latin-1
// conversion, which would garble them.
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

// The order of the entries matters: putStatusColumnsLast moves the columns to the end in this
// order, so the last entry ends up rightmost.
constexpr StatusColumn kStatusColumns[] = {
    {"RegId", "ПИ. Рег. номер", 760},         {"Actn", "ПИ. Действие", 1100},
    {"Step", "ПИ. Результат", 1300},          {"DateStart", "ПИ. Дата начала", 1300},
    {"DateLastActn", "ПИ. Дата действия", 1300}, {"DateLastStep", "ПИ. Дата ответа", 1300},
};

// The default width of a journal column in twips: 0 hidden, -1 as it is.
int defaultWidth(const QString &name, int purpose)
{
    // Built once, on the first call. The keys must be in upper case because the lookup uses the
    // upper-cased name; names with Cyrillic letters need fromUtf8.
    static const QHash<QString, int> widths = [] {
        QHash<QString, int> w;
        for (const char *n : {"G022", "G022I", "G082", "G082I", "CNORNAME", "CNEENAME", "G312", "G501", "POL_NAIM",
                              "POL_ADR", "OTPRAV", "TOVAR", "G541", "FAGENTNAME", "G3161", "G442", "G15", "G17B", "G503",
                              "PRINCIPALPERSSURNAME"})
            w.insert(QString::fromLatin1(n), 2200);
        for (const char *n : {"G07", "N_MDP", "G07_NMDP"})
            w.insert(QString::fromLatin1(n), 2500);
        for (const char *n : {"M021", "M081", "G32", "G05", "G222", "G542", "DATA_OFF", "G504", "ВСЕГО ТОВАРОВ",
                              "DH_TTLGOOD", "DH_DATE", "G3160", "G35", "G42", "DECLCONTRACTDATE", "D_LOADREQ", "N_LOADREQ",
                              "SHIPNAME", "N_TR", "NTRANS", "G181", "N_BLANK", "STATIONOFF", "W_LIST_NO",
                              "DECLCONTRACTNUM", "DECLACCOUNTSNUM"})
            w.insert(QString::fromUtf8(n), 1300);
        for (const char *n : {"РЕЖИМ", "PREDECL", "INVCCOSTCODE", "G221_BUK"})
            w.insert(QString::fromUtf8(n), 700);
        return w;
    }();
    // The fields whose width depends on the purpose are decided before the table is consulted.
    const QString upper = name.toUpper();
    if (upper == QLatin1String("ND") || upper == QLatin1String("EXTERNALND"))
        return purpose == ChoiceDocForm::PurposeFromLetter ? 0 : 2200;
    if (upper == QLatin1String("IE015ID"))
        return purpose == ChoiceDocForm::PurposeReadDisk ? -1 : 0;
    if (widths.contains(upper))
        return widths.value(upper);
    // A field without an entry keeps its width in the list purposes and is hidden in the others,
    // so a new journal field has to be added to the table to appear there.
    return ChoiceDocForm::IsListPurpose(purpose) ? -1 : 0;
}

bool isEditableJournalField(const QString &field)
{
    // SetupGridColumn tests the full field name here, not the bare one, so G07 can be editable
    // while First_G07 stays locked.
    static const QStringList editable {QStringLiteral("N_BLANK"), QStringLiteral("G07"), QStringLiteral("STATIONOFF"),
                                       QStringLiteral("G542"), QStringLiteral("G504"), QStringLiteral("G503")};
    return editable.contains(field, Qt::CaseInsensitive);
}

// First_G022 becomes G022, so both take the same width and caption; a name without the prefix
// comes back unchanged.
QString bareFieldName(const QString &field)
{
    return field.startsWith(kFirstPrefix, Qt::CaseInsensitive) ? field.mid(kFirstPrefix.size()) : field;
}

} // namespace

void ChoiceDocForm::addFieldColumns()
{
    // The recordset must already be set when this is called. The field name serves as the caption
    // until SetupGridColumns replaces it.
    const Recordset *rs = m_data.recordset.get();
    for (const QString &name : rs->fieldNames())
        m_grid->addColumn(name, name);
}

// The order of the passes matters: the general one sets every column that has a field, then the
// disk, letter and status passes override its captions, widths or visibility for their own
// columns.
void ChoiceDocForm::SetupGridColumns()
{
    if (!m_loaded)
        return;
    for (int column = 0; column < m_grid->ColumnCount(); ++column)
        SetupGridColumn(column);
    if (PurposeOfSelection == PurposeReadDisk)
        captionDiskColumns();
    if (PurposeOfSelection == PurposeFromLetter)
        SetupLetterColumns();
    if (m_statusJoin)
        SetupGridColumnsEdPi();
}

void ChoiceDocForm::SetupGridColumn(int column)
{
    const TDBColumn col = m_grid->Columns(column);
    const QString field = col.DataField();
    // A column without a field, such as an unbound one, keeps the setup it got elsewhere.
    if (field.isEmpty())
        return;
    const QString name = bareFieldName(field);
    const int width = defaultWidth(name, PurposeOfSelection);
    // A width of 0 hides the column, while -1 shows it at the width it has. Positive widths are
    // converted from twips, 1440 to the inch, so 2200 becomes about 147 pixels at 96 dpi.
    col.setVisible(width != 0);
    if (width > 0)
        col.setWidth(Twips::toPixels(width));
    QString caption = name;
    // A disk file gets its remaining captions later from captionDiskColumns, and a letter list
    // from SetupLetterColumns, so the field tables are consulted for the other purposes only.
    if (PurposeOfSelection == PurposeReadDisk) {
        if (name.compare(s("ND"), Qt::CaseInsensitive) == 0)
            caption = s("Внутренний номер");
    } else if (PurposeOfSelection != PurposeFromLetter) {
        if (name.compare(s("ExternalND"), Qt::CaseInsensitive) == 0)
            caption = s("Оригинальный внутренний номер");
        else if (name.compare(s("DOC_ID"), Qt::CaseInsensitive) == 0)
            caption = s("Архивный номер");
        else if (const QString description = FieldCaptionFromTables(name); !description.isEmpty())
            caption = description;
    }
    col.setCaption(caption);
    // This has to follow the caption, since the needed width is measured from the heading text.
    fitHeading(column);
    const bool declarations = IsTransitDeclarationKind(nTypeArcDoc) || nTypeArcDoc == gcDeclAllTD;
    // Whether cells can be edited depends on the text of the choice button, so that text must be
    // set before the columns are set up. Changing the wording of the button without changing it
    // here locks the whole grid.
    const bool writes = m_cmdChoice->text() == s("Открыть") || m_cmdChoice->text() == s("Записать");
    // A column is unlocked only when all four conditions hold: a declaration list, a button that
    // opens or writes, a purpose other than reading from disk, and an editable field.
    col.setLocked(!(declarations && writes && PurposeOfSelection != PurposeReadDisk && isEditableJournalField(field)));
}

// A file read from disk shows its columns with their meanings; the archive number keeps its own caption.
void ChoiceDocForm::captionDiskColumns()
{
    Utilities::TranslateGridCaptions(*m_grid, m_data, FileTitle);
    for (int column = 0; column < m_grid->ColumnCount(); ++column) {
        const TDBColumn col = m_grid->Columns(column);
        if (bareFieldName(col.DataField()).compare(s("ND"), Qt::CaseInsensitive) == 0)
            col.setCaption(s("Внутренний номер"));
    }
}

void ChoiceDocForm::SetupLetterColumns()
{
    // G022, G092 and STATUS are also among the captions: they are hidden but still get their
    // heading, so taking one off this list is enough to show it properly.
    static const QStringList hidden {s("DOC_ID"), s("DIRECT"), s("SMGS_ID"), s("G022"), s("G092"), s("STATUS")};
    static const QList<QPair<QString, QString>> captions {
        {s("FILENAME"), s("Имя файла письма")}, {s("SEND_NAME"), s("Отправитель письма")},
        {s("SENDED_DATE"), s("Дата отправки")}, {s("RECIVED_DATE"), s("Дата прочтения")},
        {s("InvoiceNo"), s("Номер инвойса")},   {s("InvoiceDate"), s("Дата инвойса")},
        {s("DOC_N"), s("Номер СМГС")},          {s("G022"), s("Продавец")},
        {s("G1_1"), s("Отправитель")},          {s("G092"), s("Покупатель")},
        {s("G5_1"), s("Получатель")},           {s("G3"), s("Станция отправления")},
        {s("G8_1"), s("Станция назначения")},   {s("STATUS"), s("Статус")}};
    for (int column = 0; column < m_grid->ColumnCount(); ++column) {
        const TDBColumn col = m_grid->Columns(column);
        if (hidden.contains(col.DataField(), Qt::CaseInsensitive))
            col.setVisible(false);
        for (const auto &caption : captions)
            if (caption.first.compare(col.DataField(), Qt::CaseInsensitive) == 0)
                col.setCaption(caption.second);
    }
}

void ChoiceDocForm::SetupGridColumnsEdPi()
{
    for (int column = 0; column < m_grid->ColumnCount(); ++column) {
        const TDBColumn col = m_grid->Columns(column);
        for (const StatusColumn &status : kStatusColumns) {
            if (col.DataField().compare(QLatin1String(status.field), Qt::CaseInsensitive) != 0)
                continue;
            // The general pass may have hidden the column, since the status fields have no entry
            // in the default widths and count as 0 outside the list purposes.
            col.setVisible(true);
            col.setLocked(true);
            col.setCaption(QString::fromUtf8(status.caption));
            col.setWidth(Twips::toPixels(status.width));
            fitHeading(column);
            // These two columns store codes, so a delegate shows the matching text from the status
            // lists while the record keeps the number.
            if (col.DataField().compare(s("Actn"), Qt::CaseInsensitive) == 0)
                SetupColumnValueItems(column, mdlEdPiStatus::GetEdPiActions());
            else if (col.DataField().compare(s("Step"), Qt::CaseInsensitive) == 0)
                SetupColumnValueItems(column, mdlEdPiStatus::GetEdPiSteps());
        }
    }
}

// Each column found is moved to the last place in turn, pushing the earlier ones left. RegId goes
// first and DateLastStep last, which leaves all six at the right edge in table order.
void ChoiceDocForm::putStatusColumnsLast()
{
    if (!m_statusJoin)
        return;
    for (const StatusColumn &status : kStatusColumns)
        for (int column = 0; column < m_grid->ColumnCount(); ++column)
            if (m_grid->Columns(column).DataField().compare(QLatin1String(status.field), Qt::CaseInsensitive) == 0)
                m_grid->Columns(column).setOrder(m_grid->ColumnCount() - 1);
}

// A column is only ever widened, never narrowed, and a hidden one is left alone: a heading that
// needs 120 pixels widens a column of 90 but leaves one of 150.
void ChoiceDocForm::fitHeading(int column)
{
    const TDBColumn col = m_grid->Columns(column);
    const int needed = m_grid->horizontalHeader()->sectionSizeHint(column);
    if (col.Visible() && needed > col.Width())
        col.setWidth(needed);
}

QString ChoiceDocForm::FieldCaptionFromTables(const QString &field)
{
    const QString key = field.toUpper();
    // An empty description is cached too, so a field that has none is searched for only once.
    if (const auto cached = m_fieldCaptions.constFind(key); cached != m_fieldCaptions.constEnd())
        return *cached;
    QString description = mdlStatusLine::GetFieldStatusText(mdlStatusLine::GetStatusFormName(this), field);
    const bool declarations = IsTransitDeclarationKind(nTypeArcDoc) || nTypeArcDoc == gcDeclAllTD;
    if (description.trimmed().isEmpty() && declarations)
        description = mdlStatusLine::GetFieldStatusText(s("QENPrimFormNew"), field); // the declaration form's boxes
    description = description.section(QLatin1Char('\n'), 0, 0);
    // The caption is what stands before the first Latin capital F of the first line. A text such
    // as "Номер, F2 - список" is cut to "Номер, ", trimmed, and then loses its comma to give
    // "Номер". A Cyrillic Ф does not cut it.
    const qsizetype f = description.indexOf(QLatin1Char('F'));
    if (f >= 0)
        description.truncate(f);
    description = description.trimmed();
    if (description.endsWith(QLatin1Char(',')))
        description.chop(1);
    m_fieldCaptions.insert(key, description);
    return description;
}

void ChoiceDocForm::SetupColumnValueItems(int column, const QList<QPair<int, QString>> &pairs)
{
    // The column setup can run again on the same grid. A delegate already in place is kept, so
    // different pairs passed on a later call have no effect.
    if (qobject_cast<ChoiceDocFormCellDelegate *>(m_grid->itemDelegateForColumn(column)))
        return; // a column keeps the items it has
    m_grid->setItemDelegateForColumn(column, new ChoiceDocFormCellDelegate(m_grid, pairs));
}

void ChoiceDocForm::onBeforeColUpdate(int column, const QString &oldValue, bool &cancel)
{
    // The grid helper's own validation comes first. If it cancels the edit, or checking is
    // switched off, the search for duplicates is not made.
    m_gridHelper->OnBeforeColUpdateValidate(column, oldValue, cancel);
    if (cancel || !gChecking || !m_db)
        return;
    const TDBColumn col = m_grid->Columns(column);
    const QString field = col.DataField();
    if (field.compare(s("N_BLANK"), Qt::CaseInsensitive) != 0 && field.compare(s("G07"), Qt::CaseInsensitive) != 0)
        return;
    const QString text = col.Text().trimmed();
    Recordset *rs = m_data.recordset.get();
    // A blank value is not checked for uniqueness, so many documents may leave the field empty.
    if (text.isEmpty() || !rs || !rs->hasCurrent())
        return;
    QString message;
    // The number of the current document goes along with the new value, and on failure the check
    // supplies the text of the message.
    if (mdlGoods::CheckUniqueInArchive(*m_db, nTypeArcDoc, rs->value(s("ND")).toString(), field, text, col.Caption(),
                                       &message))
        return;
    m_gridHelper->PostShowMsgBox(1, message, MessageSeam::OkOnly);
    // Cancelling is what rejects the duplicate value; the message alone would not stop the update.
    cancel = true;
}

void ChoiceDocForm::onCellButton(int column)
{
    // The column number is checked before it is used to ask the record model for a field name.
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
    // The full result text is preferred, but not every list has the field, so its presence is
    // tested before it is read.
    if (rs->hasField(s("ResultText")))
        text = mdlEdPiResultText::GetResultPlainText(rs->value(s("ResultText")).toString()).trimmed();
    // Without a result text the cell of the Step column serves. Its text may be a code or already
    // translated: translate replaces a known code and returns anything that is not a whole number
    // unchanged.
    if (text.isEmpty())
        for (int column = 0; column < m_grid->ColumnCount(); ++column)
            if (m_grid->recordModel()->dataField(column).compare(s("Step"), Qt::CaseInsensitive) == 0)
                text = ChoiceDocFormCellDelegate::translate(mdlEdPiStatus::GetEdPiSteps(), m_grid->Columns(column).Text())
                           .trimmed();
    MsgBox(text.isEmpty() ? s("Нет сведений о предварительном информировании.") : text, MessageSeam::Information);
}

void ChoiceDocForm::InitUnboundColumns()
{
    // Both the purpose and the kind must fit: the extra columns exist for declarations and TIR
    // carnets only, and other lists leave here with the columns they have.
    static const QList<int> purposes {PurposeOpen, PurposeWriteDisk, PurposeSample, PurposeReadExternal,
                                      PurposeWriteExternal, PurposeChooseReceivers};
    const bool declarations = IsTransitDeclarationKind(nTypeArcDoc) || nTypeArcDoc == gcDeclAllTD;
    if (!purposes.contains(PurposeOfSelection) || !(declarations || IsTirCarnetKind(nTypeArcDoc)))
        return;
    // The count is taken before the extra columns are added, so it is also the index of the first
    // new one; the layout code below depends on that.
    const int fieldColumns = m_grid->ColumnCount();
    clsUnboundColumnFetchInfo &info = m_unbound->ColumnsAdd();
    info.DataBaseName = DataBaseName;
    // The extra rows are tied to a journal row by its document number, which is why both queries
    // below select ND as well.
    info.JoinOn = s("ND={ND}");
    info.JoinBack = s("ND={ND}");
    if (declarations) {
        // the numbers of the transport documents presented with the first goods item
        info.FieldName = s("DocNum");
        // The first character of the code decides: a DocCode of 2015 gives 2 and is kept, while
        // 4021 gives 4 and is left out. Sorting by Counter within ND keeps the numbers in the
        // order of the document.
        info.RecordSource = s("select ND, DocNum from QenDopPresDocs where G32=1 and (VAL(LEFT(FORMAT(DocCode), 1))=2) "
                              "order by ND, Counter");
        info.Caption = s("Номера транспортных документов");
    } else {
        // The three fields named in the next call come from this one query, so the source is
        // described once and shared by three columns.
        info.RecordSource = s("select ND, {FieldsFromArray} from jTIR_XX_CSGNT order by Counter");
        m_unbound->ColumnsAddSameSource({s("N_TD"), s("INN"), s("INNR")},
                                        {s("Номера транспортных документов"), s("ИНН отправителей"),
                                         s("ИНН получателей")});
    }
    m_unbound->ColumnsAdded();
    // An error raised while adding the columns is dropped, so the journal still opens without
    // them; the column count then tells whether anything was added.
    PendingError::clear();
    if (m_grid->ColumnCount() <= fieldColumns)
        return;
    // Binding waits until the columns exist in the grid, and it comes before their widths and
    // positions are set.
    m_unbound->ColumnsBindAfterLayout();
    const TDBColumn first = m_grid->Columns(fieldColumns);
    // Only the first new column gets a fixed starting width; then each of them is widened if its
    // heading does not fit.
    first.setWidth(Twips::toPixels(2200));
    for (int column = fieldColumns; column < m_grid->ColumnCount(); ++column)
        fitHeading(column);
    // The first new column is placed just to the right of the document number. A list without an
    // ND column leaves it at the end.
    for (int column = 0; column < fieldColumns; ++column)
        if (m_grid->recordModel()->dataField(column).compare(s("ND"), Qt::CaseInsensitive) == 0)
            first.setOrder(m_grid->Columns(column).Order() + 1);
}

void ChoiceDocForm::UnboundFind(const QString &FindValue)
{
    Recordset *rs = m_data.recordset.get();
    if (!rs || !m_unbound)
        return;
    QString criteria;
    // The value sought is turned into a criterion on the journal's own records, because the
    // recordset does not hold the unbound columns. When no criterion can be built, nothing has
    // moved yet.
    if (!m_unbound->UnboundFindCriteria(m_grid->Col(), FindValue, criteria)) {
        MsgBox(s("Не найдено."), MessageSeam::Information);
        return;
    }
    std::unique_ptr<Recordset> clone = rs->clone();
    // The criterion is tried on a clone first, so a search without a match, or one that fails,
    // leaves the current record of the list in place. The real recordset moves only after the
    // clone has found a match, and the grid then follows it.
    if (clone->findFirst(criteria) && !clone->noMatch() && rs->findFirst(criteria))
        m_grid->followRecordset();
    PendingError::clear();
    refreshIndicators();
}
