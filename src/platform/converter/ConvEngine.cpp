/*
 * Carries documents from a source to a destination, where either side is a program unit, an XML
 * file or a text buffer. Whatever the source, the documents become one libxml2 tree, which a
 * stylesheet may replace before it is written out. Units are reached through their IAppDB tables:
 * readTable turns rows into nested elements, and writeRows turns elements back into rows, parent
 * before child. A ConvScheme describes the nesting; a destination without one has its tables
 * inferred from the XML. Calls report through ConvStatus, and the first failure ends the transfer.
 */
#include "platform/converter/ConvEngine.h"

#include "foundation/text/XmlCore.h"
#include "platform/converter/ConvParamList.h"
#include "platform/converter/ConvScheme.h"
#include "platform/converter/ConvXslt.h"

#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace {

const QString kSource = QStringLiteral("ZAV-Конвертер");
// The values srcTransferMode and destTransferMode take; a parameter that is no number reads as 0
// and falls into the default branches, which report a failure.
enum Mode { UnitMode = 1, FileMode = 2, BufferMode = 3 };

ConvStatus engineFailure(const QString &text)
{
    return ConvStatus::failure(ConvStatus::kEngineFailure, kSource, text);
}

IConvApp *unitOf(const QVariant &value)
{
    // The exact type is compared, so a variant holding anything else gives null instead of a
    // conversion attempt.
    return value.typeId() == qMetaTypeId<IConvApp *>() ? value.value<IConvApp *>() : nullptr;
}

QString textOf(const QVariant &value)
{
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

QVariantList needRows(const QStringList &fields)
{
    // Fields are asked for as rows with the field as name and an empty value.
    QVariantList rows;
    for (const QString &field : fields)
        rows.append(ConvList::row(field, QString()));
    return rows;
}

int indexOf(const QStringList &names, const QString &name)
{
    // Column names are matched without regard to case; the result is a position in the row's
    // values, or -1.
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList textsOf(const QVariant &fields)
{
    QStringList names;
    for (const QVariant &field : fields.toList())
        names.append(field.toString());
    return names;
}

QList<xmlNode *> elementChildren(xmlNode *parent)
{
    QList<xmlNode *> children;
    // Text, comments and whitespace between elements are left out; a null parent gives an empty
    // list.
    for (xmlNode *child = parent ? parent->children : nullptr; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            children.append(child);
    return children;
}

bool hasElementChildren(xmlNode *node)
{
    // This is how a row of a child table is told from a plain cell, which holds text alone.
    return !elementChildren(node).isEmpty();
}

// Closes the table it was given when it goes, after a failure too.
class OpenedTable
{
public:
    // Create it only once OpenTable has succeeded. CloseTable gets no table name, so the order
    // matters: with nested tables, the guard of the child goes first and closes it before its
    // parent.
    explicit OpenedTable(IAppDB *db) : m_db(db) {}
    ~OpenedTable()
    {
        QVariant results;
        (void)m_db->CloseTable(QVariant(), results);
    }
    // A copy would close the same table a second time.
    OpenedTable(const OpenedTable &) = delete;
    OpenedTable &operator=(const OpenedTable &) = delete;

private:
    IAppDB *m_db;
};

// A unit with its tables, its name and where its schemes lie.
struct UnitLink
{
    IConvApp *app = nullptr;
    IAppDB *db = nullptr;
    QString name;
    QString schemesPath;
};

// The tables a list of rows holds when no scheme describes them: an element
// with element children is a row of a child table, linked by ND.
ConvTable inferTable(const QString &name, const QList<xmlNode *> &rows)
{
    ConvTable table;
    table.name = name;
    QStringList childNames;
    QHash<QString, QList<xmlNode *>> childRows;
    // Rows of the same child name are gathered from all parent rows before the recursion, so a
    // grandchild that occurs in just one of them is still found. For
    // <A><ND>1</ND><B><C>x</C></B></A>, B becomes a child table of A, while ND and C are plain
    // cells.
    for (xmlNode *row : rows)
        for (xmlNode *child : elementChildren(row))
            if (hasElementChildren(child)) {
                const QString childName = XmlCore::nodeName(child);
                if (!childNames.contains(childName))
                    childNames.append(childName);
                childRows[childName].append(child);
            }
    for (const QString &childName : childNames) {
        ConvTable child = inferTable(childName, childRows.value(childName));
        // The pair reads child column, parent column.
        child.links = {{QStringLiteral("ND"), QStringLiteral("ND")}};
        table.children.append(child);
    }
    return table;
}

// One transfer from start to end. It keeps the parameters and, for a unit destination, the unit
// that has to be told how the transfer ended.
class TransferRun
{
public:
    TransferRun(const QVariant &params, const ConvEngine::Progress &progress) : m_params(params), m_progress(progress) {}

    ConvStatus run(QVariant &result);

private:
    QVariant param(const char *name) const { return ConvList::value(m_params, QString::fromLatin1(name)); }
    void tell(const QString &text) const
    {
        if (m_progress)
            m_progress(text);
    }

    ConvStatus connect(const char *unitParam, const QString &schemeId, UnitLink &link);
    ConvStatus readSource(XmlCore::DocPtr &doc);
    ConvStatus readUnit(XmlCore::DocPtr &doc);
    ConvStatus readTable(IAppDB *db, const ConvTable &table, const QVariantList &filter, xmlDoc *doc, xmlNode *parent,
                         QList<xmlNode *> *roots);
    ConvStatus documentsToRead(const UnitLink &link, const ConvScheme &scheme, QVariant &documents);
    ConvStatus writeDestination(xmlDoc *doc, const QByteArray &text, QVariant &result);
    ConvStatus writeUnit(xmlDoc *doc, QVariant &result);
    ConvStatus writeRows(IAppDB *db, const ConvTable &table, const QList<xmlNode *> &rows,
                         const QHash<QString, QVariant> &parentStored, const QStringList &need,
                         QHash<QString, QVariant> *firstStored);
    void endDestinationUnit(bool done);

    QVariant m_params;
    // Held by reference, so the callback has to outlive the run.
    const ConvEngine::Progress &m_progress;
    IConvApp *m_destination = nullptr;
};

// Prepares a unit for use: asks its name and scheme folder, hands it the settings, then requests
// the tables for the scheme. link may be partly filled when a failure is returned.
ConvStatus TransferRun::connect(const char *unitParam, const QString &schemeId, UnitLink &link)
{
    link.app = unitOf(param(unitParam));
    if (!link.app) {
        const QString progId = textOf(param("srcUnit"));
        return ConvStatus::failure(ConvStatus::kUnitFailure, kSource,
                                   progId.isEmpty() ? QStringLiteral("Не задан модуль для передачи.")
                                                    : QStringLiteral("Не удаётся воспользоваться модулем \"") + progId
                                                        + QStringLiteral("\"."));
    }
    QVariant info;
    ConvStatus status = link.app->GetUnitInfo(QVariantList{QString()}, info);
    if (!status.ok())
        return status;
    link.name = textOf(ConvList::valueNoCase(info, QStringLiteral("unitName")));
    link.schemesPath = textOf(ConvList::valueNoCase(info, QStringLiteral("schemesPath")));
    QVariantList settings;
    for (const char *name : {"withDialogs", "stateWinHandle", "parentWinHandle", "DopParams"})
        if (param(name).isValid())
            settings.append(ConvList::row(QString::fromLatin1(name), param(name)));
    QVariant results;
    status = link.app->SetParams(settings, results);
    if (!status.ok())
        return status;
    const QVariantList scheme{ConvList::row(QStringLiteral("schemeId"), schemeId)};
    status = link.app->GetDBInterf(scheme, results, link.db);
    // A unit may report success and still give no tables; stopping here keeps the null pointer
    // from readTable and writeRows.
    if (status.ok() && !link.db)
        return engineFailure(QStringLiteral("Модуль ") + link.name + QStringLiteral(" не дал доступа к своим таблицам."));
    return status;
}

ConvStatus TransferRun::run(QVariant &result)
{
    const int destMode = param("destTransferMode").toInt();
    // Taken before anything is read, so that the unit also hears of a transfer that failed at the
    // source or in the transformation.
    if (destMode == UnitMode)
        m_destination = unitOf(param("destUnitInt"));
    XmlCore::DocPtr doc;
    ConvStatus status = readSource(doc);
    ConvXslt::Output transformed;
    // A stylesheet runs only with transformMode 2 and a file name; otherwise the source tree goes
    // to the destination as it is.
    if (status.ok() && param("transformMode").toInt() == 2 && !textOf(param("transformFile")).isEmpty()) {
        const QString file = textOf(param("transformFile"));
        tell(QStringLiteral("Преобразование ") + QFileInfo(file).fileName() + QStringLiteral("..."));
        QString reason;
        // A unit takes the result tree: the text of the result is written only for a file or a buffer.
        if (destMode == UnitMode)
            transformed.doc = ConvXslt::transform(file, doc.get(), &reason);
        else
            transformed = ConvXslt::apply(file, doc.get(), &reason);
        // A result without a root element counts as a failure, since the steps after this one work
        // from the root.
        if (transformed.doc && xmlDocGetRootElement(transformed.doc.get()))
            doc = std::move(transformed.doc);
        else
            status = engineFailure(reason.isEmpty() ? QStringLiteral("Преобразование не дало документа.") : reason);
    }
    QVariant written;
    // The text is empty when no stylesheet ran or the destination is a unit; a file or buffer is
    // then serialized from the tree.
    if (status.ok())
        status = writeDestination(doc.get(), transformed.text, written);
    if (destMode == UnitMode)
        endDestinationUnit(status.ok());
    // result is left untouched on failure.
    if (status.ok())
        result = written;
    return status;
}

void TransferRun::endDestinationUnit(bool done)
{
    if (!m_destination)
        return;
    // What the unit answers is ignored, as the outcome of the transfer is already settled.
    QVariant results;
    (void)m_destination->CustomAction(
        QVariantList{ConvList::row(QStringLiteral("transferEnd"), done ? QStringLiteral("done")
                                                                                : QStringLiteral("failed"))},
        results);
}

// --- Sources ---

ConvStatus TransferRun::readSource(XmlCore::DocPtr &doc)
{
    XmlCore::ParseFailure failure;
    switch (param("srcTransferMode").toInt()) {
    case UnitMode:
        return readUnit(doc);
    case FileMode: {
        const QString file = textOf(param("srcDocFile"));
        tell(QStringLiteral("Чтение файла ") + file);
        doc = XmlCore::parseFile(file, &failure);
        return doc ? ConvStatus::success()
                   : engineFailure(QStringLiteral("Файл ") + file + QStringLiteral(" не загружен: ") + failure.reason);
    }
    case BufferMode:
        // toUtf8 makes the bytes UTF-8 whatever encoding the XML declaration names, so the
        // encoding is passed explicitly.
        doc = XmlCore::parseMemory(textOf(param("srcDocBuffer")).toUtf8(), &failure, QString(), "UTF-8");
        return doc ? ConvStatus::success()
                   : engineFailure(QStringLiteral("Текст документа не является XML: ") + failure.reason);
    default:
        return engineFailure(QStringLiteral("Не задан вид источника передачи."));
    }
}

ConvStatus TransferRun::documentsToRead(const UnitLink &link, const ConvScheme &scheme, QVariant &documents)
{
    // Unless selSrcDoc is 1, the caller has named the documents itself. Otherwise the unit lets
    // them be selected and is asked to return the scheme's key fields, which later serve as the
    // filter.
    if (param("selSrcDoc").toInt() != 1) {
        documents = param("srcDocId");
        return ConvStatus::success();
    }
    const QVariantList ask{ConvList::row(QStringLiteral("schemeId"), param("srcSchemeId")),
                           ConvList::row(QStringLiteral("resultFields"), needRows(scheme.keyFields)),
                           ConvList::row(QStringLiteral("direction"), 0)};
    QVariant results;
    const ConvStatus status = link.app->SelectDocument(ask, results);
    documents = ConvList::value(results, QStringLiteral("srcDocId"));
    return status;
}

// Reads documents of a unit into one tree. documents decides how much: no list at all means the
// whole root table, and a list means one filtered read per entry.
ConvStatus TransferRun::readUnit(XmlCore::DocPtr &doc)
{
    const QString schemeId = textOf(param("srcSchemeId"));
    UnitLink link;
    ConvStatus status = connect("srcUnitInt", schemeId, link);
    if (!status.ok())
        return status;
    QString reason;
    const std::optional<ConvScheme> scheme =
        ConvSchemes::load(ConvSchemes::schemeFile(link.schemesPath, schemeId), &reason);
    if (!scheme)
        return engineFailure(QStringLiteral("Схема ") + schemeId + QStringLiteral(" не загружена: ") + reason);
    QVariant documents;
    status = documentsToRead(link, *scheme, documents);
    if (!status.ok())
        return status;
    tell(QStringLiteral("Передача из модуля ") + link.name);
    doc.reset(xmlNewDoc(BAD_CAST "1.0"));
    QList<xmlNode *> roots;
    if (!ConvList::isList(documents)) {
        status = readTable(link.db, scheme->root, {}, doc.get(), nullptr, &roots);
    } else {
        for (int i = 0; i < ConvList::count(documents) && status.ok(); ++i) {
            const QVariant keys = ConvList::value(ConvList::valueAt(documents, i), QStringLiteral("ID"));
            // An empty filter makes readTable skip SetFilter and read the whole table, so an entry
            // without keys is refused.
            if (ConvList::count(keys) == 0)
                return engineFailure(QStringLiteral("Не заданы ключевые поля документа."));
            status = readTable(link.db, scheme->root, keys.toList(), doc.get(), nullptr, &roots);
        }
    }
    if (!status.ok()) {
        // These elements are not linked to the tree yet, so releasing doc would not release them.
        for (xmlNode *root : roots)
            xmlFreeNode(root);
        return status;
    }
    // Reached with an empty list of documents as well as with filters that match no row.
    if (roots.isEmpty())
        return ConvStatus::failure(ConvStatus::kNothingToTransfer, kSource, QStringLiteral("Документы не найдены."));
    if (roots.size() == 1) {
        xmlDocSetRootElement(doc.get(), roots.first());
        return status;
    }
    // XML allows one root, so several documents go under an extra element named like the root
    // table: two documents of table A give <A><A>...</A><A>...</A></A>. writeUnit recognises this
    // form by the repeated name.
    xmlNode *list = xmlNewDocNode(doc.get(), nullptr, XmlCore::utf8(scheme->root.name.toUtf8()), nullptr);
    xmlDocSetRootElement(doc.get(), list);
    for (xmlNode *root : roots)
        xmlAddChild(list, root);
    return status;
}

// Appends an element per row of the table, either under parent or, when parent is null, to roots.
// It calls itself for child tables while its own table is still open, so the unit has to go on
// with the parent's rows once the child is closed.
ConvStatus TransferRun::readTable(IAppDB *db, const ConvTable &table, const QVariantList &filter, xmlDoc *doc,
                                  xmlNode *parent, QList<xmlNode *> *roots)
{
    const QByteArray tableName = table.name.toUtf8();
    // The name becomes an element name, so it is checked before the table is opened;
    // xmlValidateNCName gives 0 for a valid one.
    if (xmlValidateNCName(XmlCore::utf8(tableName), 0) != 0)
        return engineFailure(QStringLiteral("Недопустимое имя таблицы ") + table.name);
    QVariant results;
    ConvStatus status = db->OpenTable(table.name, QVariant(), results);
    if (!status.ok())
        return status;
    OpenedTable opened(db);
    // The filter is set before any row is fetched; an empty one leaves the table unfiltered.
    if (!filter.isEmpty() && !(status = db->SetFilter(filter, QVariant(), results)).ok())
        return status;
    QVariant fields;
    if (!(status = db->GetFields(fields, QVariant(), results)).ok())
        return status;
    const QStringList names = textsOf(fields);
    for (;;) {
        QVariant values;
        status = db->RowValues(values, QVariant(), results);
        // In this call kUnitFailure is the normal way out of the loop, so it has to be tested
        // before the general failure check.
        if (status.code == ConvStatus::kUnitFailure)
            return ConvStatus::success(); // the end of the rows
        if (!status.ok())
            return status;
        const QVariantList row = values.toList();
        xmlNode *element = xmlNewDocNode(doc, nullptr, XmlCore::utf8(tableName), nullptr);
        // The element is attached before it is filled, so a failure further down leaves it
        // reachable through its parent or roots.
        if (parent)
            xmlAddChild(parent, element);
        else
            roots->append(element);
        for (int i = 0; i < names.size() && i < row.size(); ++i) {
            const QString text = XmlCore::valueText(row.at(i));
            // Empty values get no element, so in the XML an empty field looks like an absent one.
            if (text.isEmpty())
                continue;
            const QByteArray name = names.at(i).toUtf8();
            if (xmlValidateNCName(XmlCore::utf8(name), 0) != 0)
                return engineFailure(QStringLiteral("Недопустимое имя поля ") + names.at(i));
            // xmlNewTextChild escapes characters such as & and <, which xmlNewChild would take for
            // markup.
            xmlNewTextChild(element, nullptr, XmlCore::utf8(name), XmlCore::utf8(text.toUtf8()));
        }
        for (const ConvTable &child : table.children) {
            QVariantList childFilter;
            // Each link turns a value of this row into a condition on the child: with ND linked to
            // ND and 7 in this row, the child is read with ND = 7.
            for (const auto &[childColumn, parentColumn] : child.links) {
                const int at = indexOf(names, parentColumn);
                const QString value = at >= 0 && at < row.size() ? XmlCore::valueText(row.at(at)) : QString();
                if (value.isEmpty()) {
                    childFilter.clear(); // a row without its key has no children to find
                    break;
                }
                childFilter.append(ConvList::row(childColumn, row.at(at)));
            }
            // Children without a filter are skipped; an unfiltered read would hang the whole child
            // table under this row.
            if (!childFilter.isEmpty() && !(status = readTable(db, child, childFilter, doc, element, roots)).ok())
                return status;
        }
    }
}

// --- Destinations ---

ConvStatus TransferRun::writeDestination(xmlDoc *doc, const QByteArray &text, QVariant &result)
{
    // A stylesheet's own text is preferred to a new serialization, so its output settings are
    // kept. The lambda delays the work until a branch needs bytes; the unit branch never does.
    const auto bytes = [&] { return text.isEmpty() ? XmlCore::serialize(doc, true) : text; };
    switch (param("destTransferMode").toInt()) {
    case UnitMode:
        return writeUnit(doc, result);
    case FileMode: {
        const QString file = textOf(param("destFile"));
        tell(QStringLiteral("Запись файла ") + file);
        // QSaveFile writes to a temporary file and replaces the target on commit, so a failed
        // write leaves an existing file as it was.
        QSaveFile out(file);
        const QByteArray content = bytes();
        if (file.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(content) != content.size() || !out.commit())
            return engineFailure(QStringLiteral("Файл ") + file + QStringLiteral(" не записан: ") + out.errorString());
        result = QVariantList{ConvList::row(QStringLiteral("destFile"), file)};
        return ConvStatus::success();
    }
    case BufferMode:
        result = QVariantList{ConvList::row(QStringLiteral("destDocBuffer"), QString::fromUtf8(bytes()))};
        return ConvStatus::success();
    default:
        return engineFailure(QStringLiteral("Не задан вид приёмника передачи."));
    }
}

// Writes the documents of the tree to the unit one after another and returns their keys as the
// unit stored them. The unit may have no scheme file; tables and the key ND are then taken from
// the XML.
ConvStatus TransferRun::writeUnit(xmlDoc *doc, QVariant &result)
{
    const QString schemeId = textOf(param("destSchemeId"));
    UnitLink link;
    ConvStatus status = connect("destUnitInt", schemeId, link);
    if (!status.ok())
        return status;
    xmlNode *root = xmlDocGetRootElement(doc);
    const QString schemeFile = ConvSchemes::schemeFile(link.schemesPath, schemeId);
    QString reason;
    // An empty path means there is no scheme, which is allowed here; a scheme file that fails to
    // load is an error.
    const std::optional<ConvScheme> scheme = schemeFile.isEmpty() ? std::nullopt : ConvSchemes::load(schemeFile, &reason);
    if (!schemeFile.isEmpty() && !scheme)
        return engineFailure(QStringLiteral("Схема ") + schemeId + QStringLiteral(" не загружена: ") + reason);
    const QString rootName = XmlCore::nodeName(root);
    if (scheme && rootName.compare(scheme->root.name, Qt::CaseInsensitive) != 0)
        return engineFailure(QStringLiteral("Документ <") + rootName + QStringLiteral("> не соответствует схеме ")
                             + schemeId + QStringLiteral(" (ожидается <") + scheme->root.name + QStringLiteral(">)."));
    QList<xmlNode *> documents;
    // Children named like the root mark the extra element readUnit puts round several documents;
    // without them, the root is itself the one document.
    for (xmlNode *child : elementChildren(root))
        if (XmlCore::nodeName(child) == rootName)
            documents.append(child);
    if (documents.isEmpty())
        documents.append(root);
    const ConvTable table = scheme ? scheme->root : inferTable(rootName, documents);
    const QStringList keys = scheme ? scheme->keyFields : QStringList{QStringLiteral("ND")};
    QStringList need = keys;
    // Besides the keys for the result, the columns that child tables link to must come back from
    // the unit. Names are compared without case so that none is asked for twice.
    for (const QString &column : table.parentColumnsOfLinks())
        if (!need.contains(column, Qt::CaseInsensitive))
            need.append(column);
    QVariantList ids;
    for (int i = 0; i < documents.size(); ++i) {
        tell(QStringLiteral("Передача в модуль ") + link.name + QStringLiteral(": документ ") + QString::number(i + 1)
             + QStringLiteral(" из ") + QString::number(documents.size()));
        QHash<QString, QVariant> stored;
        // A failure stops at this document; those before it have already been passed to the unit,
        // and run reports the transfer to it as failed.
        if (!(status = writeRows(link.db, table, {documents.at(i)}, {}, need, &stored)).ok())
            return status;
        QVariantList keyRows;
        for (const QString &key : keys)
            keyRows.append(ConvList::row(key, stored.value(key.toUpper())));
        // The entries are numbered from 0 in document order, each holding the key rows of one
        // document.
        ids.append(ConvList::row(QString::number(i), keyRows));
    }
    result = QVariantList{ConvList::row(QStringLiteral("destDocId"), ids)};
    return ConvStatus::success();
}

// Writes rows to one table, then the child rows of each. parentStored holds what the unit stored
// for the parent row, under upper-case names; firstStored, when given, receives the needed values
// of the first row.
ConvStatus TransferRun::writeRows(IAppDB *db, const ConvTable &table, const QList<xmlNode *> &rows,
                                  const QHash<QString, QVariant> &parentStored, const QStringList &need,
                                  QHash<QString, QVariant> *firstStored)
{
    QVariant results;
    // The unit is told when opening which fields have to be known after each row is written.
    const QVariantList open{ConvList::row(QStringLiteral("NeedKeyFields"), needRows(need))};
    ConvStatus status = db->OpenTable(table.name, open, results);
    if (!status.ok())
        return status;
    OpenedTable opened(db);
    QVariant fields;
    if (!(status = db->GetFields(fields, QVariant(), results)).ok())
        return status;
    const QStringList names = textsOf(fields);
    for (xmlNode *row : rows) {
        // Values go by position in the unit's field list; a field the XML doesn't mention stays an
        // invalid variant.
        QVariantList values(names.size());
        for (xmlNode *cell : elementChildren(row)) {
            const QString name = XmlCore::nodeName(cell);
            // Child rows wait until this row is written, because they need its stored keys.
            if (table.child(name))
                continue;
            // Nested data that no table describes stops the transfer, whereas a plain cell without
            // a matching field is passed over.
            if (hasElementChildren(cell))
                return engineFailure(QStringLiteral("Таблица ") + name + QStringLiteral(" отсутствует в схеме."));
            const int at = indexOf(names, name);
            if (at >= 0)
                values[at] = XmlCore::nodeText(cell);
        }
        // Runs after the cells so that the parent's stored key wins over the one in the XML: if
        // the document says ND 7 and the unit stored 42, the child rows get 42.
        for (const auto &[childColumn, parentColumn] : table.links) {
            const int at = indexOf(names, childColumn);
            if (at >= 0 && parentStored.contains(parentColumn.toUpper()))
                values[at] = parentStored.value(parentColumn.toUpper());
        }
        // A copy is passed because UpdateRow may change the values, and the changed ones are read
        // back below.
        QVariant written = values;
        if (!(status = db->UpdateRow(written, QVariant(), results)).ok())
            return status;
        QHash<QString, QVariant> stored;
        const QVariantList back = written.toList();
        for (const QString &field : need) {
            // A needed field that the table lacks, or that lies beyond the returned row, is left
            // out of stored.
            const int at = indexOf(names, field);
            if (at >= 0 && at < back.size())
                stored.insert(field.toUpper(), back.at(at));
        }
        if (firstStored && firstStored->isEmpty())
            *firstStored = stored;
        for (const ConvTable &child : table.children) {
            QList<xmlNode *> childRows;
            for (xmlNode *cell : elementChildren(row))
                if (XmlCore::nodeName(cell).compare(child.name, Qt::CaseInsensitive) == 0)
                    childRows.append(cell);
            // A child table is opened only when this row has rows for it. It gets stored as its
            // parent's values, and no first row is asked for, as the result names only the
            // documents' own keys.
            if (!childRows.isEmpty()
                && !(status = writeRows(db, child, childRows, stored, child.parentColumnsOfLinks(), nullptr)).ok())
                return status;
        }
    }
    return ConvStatus::success();
}

} // namespace

ConvStatus ConvEngine::Transfer(const QVariant &params, QVariant &result)
{
    // Each call has its own run, so no state passes from one transfer to the next.
    TransferRun run(params, m_progress);
    return run.run(result);
}
