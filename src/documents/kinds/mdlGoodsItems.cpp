/*
 * Adds, copies, renumbers and removes the goods items of the main window's current document. An
 * addition takes its method from ChooseAddMethod, which remembers the last choice for the whole
 * program run, and passes it to AddGoodsItemBy, with a sample item when copying. AddGoodsItemBy
 * and RemoveCargo each write rows, sheet numbers and header totals in one transaction. After the
 * commit they refresh the form, reposition the goods recordset and tell the document session, in
 * that order.
 */
#include "documents/kinds/mdlGoodsItems.h"
#include "documents/session/DocumentSession.h"

#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DbSteps.h"
#include "documents/kinds/DelGoodsForm.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/GoodsTables.h"
#include "documents/kinds/TableCopy.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/grid/GridWaitCursor.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/ui/OptionsDialog.h"
#include "documents/kinds/mdlButtonsDocument.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/databases/ProgramDatabases.h"

#include <QMetaObject>
#include <QWidget>

#include <memory>

namespace mdlGoods {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kAddPlace = QStringLiteral("AddGoodsItem");
const QString kRemovePlace = QStringLiteral("RemoveCargo");
const QString kRenumberPlace = QStringLiteral("при перенумерации товаров");

// The value 0 means nothing has been chosen yet; ChooseAddMethod turns it into 2, or into 1 for a
// blank item.
qint32 &addMethod()
{
    static qint32 method = 0;
    return method;
}

QString oneGoodsRemovedText()
{
    return QStringLiteral("При добавлении товара автоматически снята отметка") + kCrLf
        + QStringLiteral("о декларировании партии одним товаром с наибольшим весом.");
}

// One row of a table as read with SELECT *; null when there is none or the read failed.
std::unique_ptr<Recordset> readRow(Database &db, const QString &table, const QString &where, const QVariantList &values)
{
    auto rs = DbSteps::Read(db, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + where, values);
    if (!rs || rs->recordCount() == 0) {
        PendingError::clear();
        return nullptr;
    }
    rs->moveFirst();
    return rs;
}

// A missing row, a missing column and a null all count as not set, so callers may pass a null
// header. Any number other than zero counts as set, -1 as well as 1.
bool isSet(Recordset *row, const QString &column)
{
    if (!row || !row->hasField(column))
        return false;
    const QVariant v = row->value(column);
    return !DbTypes::isNullOrUnset(v) && v.toDouble() != 0;
}

// The G32 of the main window's current goods row; 0 when there is none.
int currentItem()
{
    Recordset *goods = CurrentDocument::Goods();
    if (!goods || !goods->hasCurrent() || !goods->hasField(QStringLiteral("G32")))
        return 0;
    return goods->value(QStringLiteral("G32")).toInt();
}

// Reloads the goods and picks the row to stand on: the last one when last is true, whatever item
// says; the first for item 1 or less; else the row with that G32, or the last row when the number
// is gone.
void refreshGoodsAt(int item, bool last)
{
    CurrentDocument::RefreshGoods();
    Recordset *goods = CurrentDocument::Goods();
    if (!goods || goods->recordCount() == 0)
        return;
    if (last) {
        goods->moveLast();
        return;
    }
    if (item <= 1) {
        goods->moveFirst();
        return;
    }
    goods->findFirst(QStringLiteral("G32=") + QString::number(item));
    if (goods->noMatch())
        goods->moveLast();
}

// Asks the visible document window to show the archive's rows again.
void refreshDocumentForm(int kind)
{
    QWidget *form = DocumentFormOfKind(kind);
    if (form && form->isVisible())
        QMetaObject::invokeMethod(form, "DataRefresh");
}

bool containsNoCase(const QString &text, const QString &part) { return text.contains(part, Qt::CaseInsensitive); }

// Shortens text to the size of the column that receives it: with size 3, "ABCDE" becomes "ABC".
// Nulls, values that are not text and columns without a positive size pass through unchanged.
QVariant cut(const QVariant &value, int size)
{
    if (size <= 0 || DbTypes::isNullOrUnset(value) || value.typeId() != QMetaType::QString)
        return value;
    return value.toString().left(size);
}

const DbTypes::FieldInfo *columnInfo(const QList<DbTypes::FieldInfo> &columns, const QString &name)
{
    for (const DbTypes::FieldInfo &c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// The commas around the name make it match a whole entry: G35 is found in ",G35,G38," but G3 is
// not. The list must therefore begin and end with a comma.
bool inList(const QString &list, const QString &column)
{
    return list.contains(QLatin1Char(',') + column + QLatin1Char(','), Qt::CaseInsensitive);
}

const QString kFullCopySkip = QStringLiteral(",Counter,ND,G32,");
// Sheets are set by the item's position, never taken from the sample.
const QString kDeclarationCopySkip = QStringLiteral(",Counter,ND,G32,G031,G032,");
// Columns not taken from the sample when method 2 fills an item of a kind other than a transit
// declaration.
const QString kSampleSkip = QStringLiteral(
    ",Counter,ND,G32,G35,G38,NetWeight,G315A,G41A,G33,G312,G45,G42,G221,G221_BUK,PRIM,G35_DELIV,G33_DELIV,"
    "G312_DELIV,G42_DELIV,G221_DELIV,G221_DBUK,G315,G317C,");

// The values of the new row for the kind, the method and the sample row.
TableCopy::Row buildNewRow(Database &db, int kind, const QString &nd, int number, int count, qint32 method, bool blank,
                   Recordset *source, Recordset *header)
{
    const QString table = Utilities::DocumentTableName(kind, true);
    const QList<DbTypes::FieldInfo> columns = db.columns(table);
    TableCopy::Row row;
    row.set(QStringLiteral("ND"), nd);
    row.set(QStringLiteral("G32"), number);
    const bool declaration = IsTransitDeclarationKind(kind);
    if (declaration) {
        // The sheet follows the item's position, not its number: with items 1, 2 and 5 the count
        // is 3, so the new item gets number 6 but the sheet of position 4.
        row.set(QStringLiteral("G031"), GoodsTables::SheetOfItem(count + 1));
        row.set(QStringLiteral("G032"), GoodsTables::SheetCount(count + 1));
        if (header) {
            // With G011 equal to ИМ the goods row takes its G022 and G023 from the header's G082
            // and G083, otherwise from the header's columns of the same names. A column that
            // either table lacks is skipped, and text is cut to the goods column's size.
            const bool import = header->hasField(QStringLiteral("G011"))
                && header->value(QStringLiteral("G011")).toString().toUpper() == QStringLiteral("ИМ");
            const QStringList from = import ? QStringList {QStringLiteral("G082"), QStringLiteral("G083")}
                                            : QStringList {QStringLiteral("G022"), QStringLiteral("G023")};
            const QStringList to {QStringLiteral("G022"), QStringLiteral("G023")};
            for (int i = 0; i < 2; ++i)
                if (const DbTypes::FieldInfo *info = columnInfo(columns, to[i]); info && header->hasField(from[i]))
                    row.set(info->name, cut(header->value(from[i]), info->size));
        }
    }
    // A blank item ends here with its keys and, for a declaration, its sheets and header values.
    // So does an item whose sample row could not be read.
    if (blank || !source)
        return row;
    QStringList inherited;
    BuildInheritedFieldsList(inherited);
    for (const DbTypes::FieldInfo &info : columns) {
        if (info.autoIncrement || !source->hasField(info.name))
            continue;
        // Method 3 copies all but a skip list. Method 2 works the other way round for transit
        // declarations, where just the inherited list is copied: G40 comes along, G33 does not. A
        // column new to the goods table is therefore not inherited there until its name joins that
        // list.
        bool take = false;
        if (method == 3)
            take = !inList(declaration ? kDeclarationCopySkip : kFullCopySkip, info.name);
        else if (declaration)
            take = inherited.contains(info.name, Qt::CaseInsensitive);
        else
            take = !inList(kSampleSkip, info.name);
        if (take)
            row.set(info.name, source->value(info.name));
    }
    return row;
}

// A header table without the column is no error: nothing is written and the answer is true. The
// column name goes into the SQL as it stands, so it must be a fixed name from the code; the value
// and the document number are bound as parameters.
bool setHeaderValue(Database &db, int kind, const QString &nd, const QString &column, const QVariant &value)
{
    const QString header = Utilities::DocumentTableName(kind, false);
    if (!columnInfo(db.columns(header), column))
        return true;
    return DbSteps::Run(db,
                        QStringLiteral("UPDATE ") + header + QStringLiteral(" SET ") + column + QStringLiteral("=? WHERE ")
                            + Utilities::KeyFieldName(kind) + QStringLiteral("=?"),
                        {value, nd}, kAddPlace);
}

// The header's one-goods marks and goods count after an item was added; messages to show afterwards.
bool updateHeaderAfterAdd(Database &db, int kind, const QString &nd, int newCount, Recordset *header,
                          QStringList &messages)
{
    const QString oneGoods = QStringLiteral("OnlyOneGds");
    // These kinds lose the one-goods mark, with a message, and then have G05 set to the new count
    // below. Messages are collected, not shown, because the transaction of AddGoodsItemBy is still
    // open and may yet fail.
    if (IsTransitDeclarationKind(kind) || kind == gcTirEx || kind == gcTirTr || IsDestinationPagesKind(kind)) {
        if (isSet(header, oneGoods)) {
            messages << oneGoodsRemovedText();
            if (!setHeaderValue(db, kind, nd, oneGoods, false))
                return false;
        }
    } else if (kind == gcTirIm || kind == gcTirPr || kind == gcTir6) {
        // These kinds keep their marks and the user is just told of them; the hint about the total
        // is given when no mark is set and FormXml is 2. G05 is not written for them, hence the
        // early return.
        if (isSet(header, oneGoods) || isSet(header, QStringLiteral("OnlyOneGd2"))
            || isSet(header, QStringLiteral("OnlyOneGd3")))
            messages << QStringLiteral("В документе больше одного товара. Обратите внимание, что установлена отметка")
                    + kCrLf
                    + QStringLiteral("о декларировании партии (в адрес одной таможни назначения) одним товаром с "
                                     "наибольшим весом.");
        else if (header && header->hasField(QStringLiteral("FormXml"))
                 && header->value(QStringLiteral("FormXml")).toString() == QStringLiteral("2"))
            messages << QStringLiteral("Добавлен товар. Обратите внимание на графу \"Всего товаров\"") + kCrLf
                    + QStringLiteral("соответствующей таможни назначения.");
        return true;
    }
    return setHeaderValue(db, kind, nd, QStringLiteral("G05"), newCount);
}

// Box 40 and 44 documents, presented documents and, for a sample whose box 31 supplement is marked, its texts.
bool copySampleSubRows(Database &db, int kind, Recordset &source, const QString &nd, int number)
{
    const QStringList present = GoodsTables::ItemSubTables(db, kind);
    QStringList tables;
    for (const char *name : {"GTD40", "GTD44", "QenDopPresDocs"})
        if (present.contains(QString::fromLatin1(name), Qt::CaseInsensitive))
            tables << QString::fromLatin1(name);
    const QString fromNd = source.value(QStringLiteral("ND")).toString();
    const int fromG32 = source.value(QStringLiteral("G32")).toInt();
    if (!GoodsTables::CopyItemSubRows(db, kind, fromNd, fromG32, nd, number, kAddPlace, tables))
        return false;
    const bool supplement = source.hasField(QStringLiteral("G3161"))
        && containsNoCase(source.value(QStringLiteral("G3161")).toString(), QStringLiteral("ДОП"));
    if (!supplement || !present.contains(QStringLiteral("GTDBACK"), Qt::CaseInsensitive))
        return true;
    return GoodsTables::CopyItemSubRows(db, kind, fromNd, fromG32, nd, number, kAddPlace, {QStringLiteral("GTDBACK")},
                                        QStringLiteral("GRAPH_NO='31'"));
}

// Asks for TIR carnet kinds, gcTir6 and gcPril8; the other kinds are renumbered without a
// question. RemoveCargo calls it before its transaction opens, so no transaction waits on the
// user.
bool askRenumber(int kind)
{
    if (!IsTirCarnetKind(kind) && kind != gcTir6 && kind != gcPril8)
        return true;
    return MsgBox(QStringLiteral("Перенумеровать товары?"), MessageSeam::Question | MessageSeam::YesNo)
        == MessageSeam::Yes;
}

} // namespace

qint32 AddMethod() { return addMethod(); }
void SetAddMethod(qint32 method) { addMethod() = method; }

bool AddGoodsAskMethod(qint32 &method)
{
    const QVariant tag = GetOptionFromOptionsDialog(
        true, 3, QStringLiteral("с чистого листа\tПО ОБРАЗЦУ товара\tКОПИЯ товара"),
        QStringLiteral("Добавление товара"), QString(), 1, QStringLiteral("1\t2\t3"), true, QString::number(method));
    const QString chosen = tag.toString();
    if (chosen.isEmpty())
        return false;
    method = chosen.toInt();
    return true;
}

// Builds two queries with the same columns and join, one for document nd and one narrowed by the
// kind's condition, or not at all when that is empty. The request carries finished SQL text
// without parameters, so nd is quoted into it.
SampleRequest MakeSampleRequest(qint16 startG32, const QString &nd)
{
    const int kind = CurrentDocument::DocId();
    const QString header = Utilities::DocumentTableName(kind, false);
    const QString goods = Utilities::DocumentTableName(kind, true);
    const QString registration = Utilities::RegistrationNumberFields(kind);
    const QString fields = goods + QStringLiteral(".G32, G542, ") + registration + QStringLiteral(", ") + header
        + QStringLiteral(".ND, G33, G312");
    const QString from = QStringLiteral("SELECT ") + fields + QStringLiteral(" FROM ") + Utilities::GoodsHeaderJoin(kind);
    SampleRequest r;
    r.title = QStringLiteral("Выбор товара для копирования");
    r.currentCaption = QStringLiteral("из текущей декларации");
    r.allCaption = QStringLiteral("из всех деклараций");
    r.currentSql = from + QStringLiteral(" WHERE ") + header + QStringLiteral(".ND=") + zavUtilitiesDB::QuoteSqlText(nd)
        + QStringLiteral(" ORDER BY ") + goods + QStringLiteral(".G32");
    const QString condition = KindCondition(kind);
    r.allSql = from + (condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition)
        + QStringLiteral(" ORDER BY G542 DESC, ") + registration + QStringLiteral(", ") + header
        + QStringLiteral(".ND, ") + goods + QStringLiteral(".G32");
    r.startG32 = startG32;
    r.nd = nd;
    return r;
}

void AddInheritedFields31(QStringList &columns) { columns << QStringLiteral("G3160") << QStringLiteral("G3161"); }

void AddInheritedFields40(QStringList &columns)
{
    columns << QStringLiteral("G40") << QStringLiteral("PrecedDocType") << QStringLiteral("G40T") << QStringLiteral("G405");
}

void AddInheritedFields44(QStringList &columns)
{
    for (const char *c : {"G441", "G441D", "G442", "G442REGNU", "G443", "G443D", "G444NSD", "G444DSD", "G444NCD",
                          "G444DCD", "G445", "G446", "G446Add", "G447", "G447A", "G447B", "G447C", "M447B", "AddG44"})
        columns << QString::fromLatin1(c);
}

void BuildInheritedFieldsList(QStringList &columns)
{
    columns << QStringLiteral("G022") << QStringLiteral("G023");
    AddInheritedFields31(columns);
    AddInheritedFields40(columns);
    columns << QStringLiteral("InvcCostCode");
    AddInheritedFields44(columns);
}

// Settles the method for the next item. The local reference is the shared variable itself, so a
// change lasts even when the dialog is then cancelled: blank makes it 1, and a first call without
// blank turns 0 into 2. After a blank item, a later call without blank starts from 1. The
// parameter method is written on success alone.
bool ChooseAddMethod(bool ask, bool blank, qint32 &method)
{
    if (CurrentDocument::DocId() < 0 || CurrentDocument::ND().isEmpty() || !gArchiveDb)
        return false;
    qint32 &remembered = addMethod();
    if (blank)
        remembered = 1;
    else if (remembered == 0)
        remembered = 2;
    if (ask && !AddGoodsAskMethod(remembered))
        return false;
    method = remembered;
    return true;
}

GoodsSample CurrentGoodsSample() { return {qint16(currentItem()), CurrentDocument::ND()}; }

bool AddBlankGoodsItem()
{
    qint32 method = 1;
    return ChooseAddMethod(false, true, method) && AddGoodsItemBy(method);
}

// Adds one item: method 1 is a blank row, 2 a row after a sample, 3 a full copy. The sample may
// belong to another document; an empty sample.nd means the current one. Each failure inside the
// transaction returns before the commit, and the collected messages are then not shown.
bool AddGoodsItemBy(qint32 method, const GoodsSample &sample)
{
    const int kind = CurrentDocument::DocId();
    const QString nd = CurrentDocument::ND();
    if (kind < 0 || nd.isEmpty() || !gArchiveDb)
        return false;
    Database &db = *gArchiveDb;
    const bool blank = method == 1;
    GridWaitCursor wait;
    // Saving comes first because the count, the sample and the header are read from the archive
    // below, where unsaved entries of the form would be missing.
    Utilities::SaveOpenDocument();

    int count = 0;
    int highest = 0;
    if (!GoodsTables::CountItems(db, kind, nd, &count, &highest)) {
        ErrorHandle::ShowError(kAddPlace);
        PendingError::clear();
        return false;
    }
    std::unique_ptr<Recordset> source;
    if (method == 2 || method == 3) {
        if (sample.g32 <= 0)
            return false;
        source = readRow(db, Utilities::DocumentTableName(kind, true), QStringLiteral("ND=? AND G32=?"),
                         {sample.nd.isEmpty() ? nd : sample.nd, int(sample.g32)});
    }
    // One above the highest number is free even when the numbering has gaps. The count would not
    // do: with items 1 and 3 it is 2, and 2 + 1 is taken.
    const int number = highest + 1;
    const QString goodsTable = Utilities::DocumentTableName(kind, true);
    auto header = readRow(db, Utilities::DocumentTableName(kind, false), Utilities::KeyFieldName(kind) + QStringLiteral("=?"),
                          {nd});
    QStringList messages;
    {
        DbSteps::Transaction transaction(db);
        if (!transaction.isOpen()) {
            ErrorHandle::ShowPendingError(kAddPlace);
            return false;
        }
        const TableCopy::Row row = buildNewRow(db, kind, nd, number, count, method, blank, source.get(), header.get());
        if (!TableCopy::InsertRow(db, goodsTable, row, kAddPlace))
            return false;
        // The other rows show the number of sheets already unless it grows with this item.
        const bool sheetsChange = !header || header->value(QStringLiteral("G032")).toInt() != GoodsTables::SheetCount(count + 1);
        // The sheet total is written to the rows when it changes, but G031 of item 1 is set to 1
        // at each addition to a declaration.
        if (IsTransitDeclarationKind(kind)
            && ((sheetsChange && !GoodsTables::SetSheetCount(db, kind, nd, count + 1, kAddPlace))
                || !DbSteps::Run(db, QStringLiteral("UPDATE QENDOP SET G031=1 WHERE ND=? AND G32=1"), {nd}, kAddPlace)))
            return false;
        if (!updateHeaderAfterAdd(db, kind, nd, count + 1, header.get(), messages))
            return false;
        if (IsTransitDeclarationKind(kind) && source && !blank && !copySampleSubRows(db, kind, *source, nd, number))
            return false;
        if (!transaction.commit()) {
            ErrorHandle::ShowPendingError(kAddPlace);
            return false;
        }
    }
    for (const QString &m : messages)
        MsgBox(m, MessageSeam::Information);
    refreshDocumentForm(kind);
    // The new item has the highest number, so it is looked for in the last row; a document's first
    // item is reached as the first row.
    refreshGoodsAt(number, count + 1 > 1);
    if (DocumentSession *session = CurrentDocument::Session())
        session->goodsWereAdded(number);
    return true;
}

// Searches in a clone so that the current row of goods does not move. A clone that cannot be made
// counts as a missing number.
bool CheckGoodsNumberExists(int g32, Recordset &goods)
{
    auto copy = goods.clone();
    if (copy && copy->findFirst(QStringLiteral("G32=") + QString::number(g32)) && !copy->noMatch())
        return true;
    MsgBox(QStringLiteral("Товар с номером ") + QString::number(g32) + QStringLiteral(" отсутствует."),
           MessageSeam::Exclamation);
    return false;
}

bool CheckGoodsNumberUnique(int g32, Recordset &goods)
{
    // Earlier errors are cleared so that the test below sees those of this search alone. If the
    // search fails, the error is shown and the number is accepted.
    PendingError::clear();
    auto copy = goods.clone();
    const bool found = copy && copy->findFirst(QStringLiteral("G32=") + QString::number(g32)) && !copy->noMatch();
    if (PendingError::isSet()) {
        ErrorHandle::ShowError(QStringLiteral("при проверке уникальности номера товара"));
        PendingError::clear();
        return true;
    }
    if (!found)
        return true;
    MsgBox(QStringLiteral("Товар с номером ") + QString::number(g32) + QStringLiteral(" уже есть. Введите правильный номер."),
           MessageSeam::Exclamation);
    return false;
}

// Hands the items on for renumbering in the order in which goods holds them. The document number
// is taken from the first row, so the recordset must hold the items of one document. An empty
// recordset is a success with nothing done; a missing archive or G32 column is a failure.
bool RenumberGoods(Recordset &goods, int kind)
{
    if (!gArchiveDb || !goods.hasField(QStringLiteral("G32")))
        return false;
    const QString nd = goods.hasField(QStringLiteral("ND")) && goods.recordCount() > 0
        ? goods.valueAt(0, goods.fieldIndex(QStringLiteral("ND"))).toString()
        : QString();
    if (nd.isEmpty())
        return true;
    const int counter = goods.fieldIndex(QStringLiteral("Counter"));
    const int number = goods.fieldIndex(QStringLiteral("G32"));
    const int sheet = goods.fieldIndex(QStringLiteral("G031"));
    QList<GoodsTables::ItemRow> order;
    for (int i = 0; i < goods.recordCount(); ++i)
        order << GoodsTables::ItemRow {counter >= 0 ? goods.valueAt(i, counter) : QVariant(), goods.valueAt(i, number),
                                       sheet >= 0 ? goods.valueAt(i, sheet) : QVariant()};
    DbSteps::Transaction transaction(*gArchiveDb, true);
    if (!transaction.isOpen() || !GoodsTables::Renumber(*gArchiveDb, kind, nd, order, kRenumberPlace)
        || !transaction.commit())
        return false;
    goods.requery();
    return true;
}

// Removes items in one of three ways: with keepItem above 0 all the others go; with ask the dialog
// gives the range; otherwise fromItem to toItem go, 0 standing for the current item. At least one
// item has to stay, so a single item and a range covering them all are refused before anything is
// written.
bool RemoveCargo(bool ask, qint16 fromItem, qint16 toItem, qint16 keepItem)
{
    const int kind = CurrentDocument::DocId();
    const QString nd = CurrentDocument::ND();
    if (kind < 0 || !gArchiveDb)
        return false;
    Database &db = *gArchiveDb;
    bool ok = false;
    const QList<int> numbers = GoodsTables::ItemNumbers(db, kind, nd, &ok);
    if (!ok) {
        ErrorHandle::ShowError(QStringLiteral("RemoveCargo rsTest"));
        PendingError::clear();
        return false;
    }
    if (numbers.isEmpty())
        return false;
    if (numbers.size() == 1) {
        MsgBox(QStringLiteral("Нельзя удалить единственный товар"), MessageSeam::Information);
        return false;
    }
    auto missing = [&numbers](int n) {
        if (numbers.contains(n))
            return false;
        MsgBox(QStringLiteral("Товар с номером ") + QString::number(n) + QStringLiteral(" отсутствует."),
               MessageSeam::Exclamation);
        return true;
    };
    int from = fromItem;
    int to = toItem;
    QList<int> removed;
    if (keepItem > 0) {
        if (missing(keepItem))
            return false;
        for (int n : numbers)
            if (n != keepItem)
                removed << n;
        from = numbers.first();
    } else {
        if (ask) {
            DelGoodsForm form;
            form.ShowModal();
            if (form.isCancel)
                return false;
            from = form.DelCurrGoods ? currentItem() : form.FromGoods;
            to = form.DelCurrGoods ? currentItem() : form.ToGoods;
        } else {
            from = from != 0 ? from : currentItem();
            to = to != 0 ? to : currentItem();
        }
        // A range may be given backwards, 5 to 3 becoming 3 to 5. Both ends must exist, but
        // numbers missing between them are passed over.
        if (to < from)
            std::swap(from, to);
        if (missing(from) || missing(to))
            return false;
        for (int n : numbers)
            if (n >= from && n <= to)
                removed << n;
        if (removed.size() == numbers.size()) {
            MsgBox(QStringLiteral("Нельзя удалить все товары документа."), MessageSeam::Information);
            return false;
        }
    }
    const bool renumber = askRenumber(kind);
    GridWaitCursor wait;
    const int remaining = numbers.size() - removed.size();
    {
        DbSteps::Transaction transaction(db, true);
        if (!transaction.isOpen()) {
            ErrorHandle::ShowPendingError(kRemovePlace);
            return false;
        }
        if (!GoodsTables::RemoveItems(db, kind, nd, removed, kRemovePlace))
            return false;
        if (renumber) {
            // The rows are read after the removal and inside the same transaction, so the list
            // holds the remaining items alone.
            const QList<GoodsTables::ItemRow> order = GoodsTables::ItemRows(db, kind, nd, &ok);
            if (!ok || !GoodsTables::Renumber(db, kind, nd, order, kRenumberPlace))
                return false;
        }
        if (IsTransitDeclarationKind(kind)) {
            auto header = readRow(db, QStringLiteral("QENPRIM"), QStringLiteral("ND=?"), {nd});
            // The sheet total follows the remaining count in either case, while G05 is left alone
            // when the one-goods mark is set.
            if (!GoodsTables::SetSheetCount(db, kind, nd, remaining, kRemovePlace)
                || (!isSet(header.get(), QStringLiteral("OnlyOneGds"))
                    && !setHeaderValue(db, kind, nd, QStringLiteral("G05"), remaining)))
                return false;
        }
        if (!transaction.commit()) {
            ErrorHandle::ShowPendingError(kRemovePlace);
            return false;
        }
    }
    refreshDocumentForm(kind);
    // Stands on the item that moved into the gap, or on the last one when the end was removed.
    // With five items and renumbering, removing 2 and 3 leaves 3 and selects 2, the former 4;
    // removing 4 and 5 leaves 3, which is less than 4, and selects 3.
    refreshGoodsAt(remaining < from ? from - 1 : from, false);
    // The session gets the numbers the items had before any renumbering, and gets them after the
    // commit.
    if (DocumentSession *session = CurrentDocument::Session())
        for (const int g32 : std::as_const(removed))
            session->goodsWereRemoved(g32);
    return true;
}

// Looks in QENDOP for another item of the current document with the same G33 and answers the
// lowest such G32. The answer 0 stands for no such item, a blank code, no archive or a failed
// read, whose error is dropped.
int FindGoodsWithCode(int g32, const QString &code, bool quiet)
{
    if (code.trimmed().isEmpty() || !gArchiveDb)
        return 0;
    PendingError::clear();
    auto rs = Recordset::open(*gArchiveDb, QStringLiteral("SELECT G32 FROM QENDOP WHERE ND=? AND G32<>? AND G33=? ORDER BY G32"),
                              Recordset::Snapshot, {CurrentDocument::ND(), g32, code});
    if (!rs || !rs->isOpen() || PendingError::isSet() || rs->recordCount() == 0) {
        PendingError::clear();
        return 0;
    }
    const int found = rs->valueAt(0, 0).toInt();
    if (found > 0 && !quiet)
        MsgBox(QStringLiteral("Код ") + code + QStringLiteral(" уже присутствует в документе (см. товар ")
                   + QString::number(found) + QLatin1Char(')'),
               MessageSeam::Information);
    return found;
}

} // namespace mdlGoods
