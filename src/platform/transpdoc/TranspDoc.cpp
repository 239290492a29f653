/*
 * Collects documents that a converter passes in as table rows, writes each as an XML file, and
 * finds and shows such files for a caller. The unit hands itself out as the database interface, so
 * table calls and the closing CustomAction share one list of documents held in memory. A row sent
 * while one table is open starts a document; a row sent with more tables open joins the latest
 * one. Files are written when CustomAction reports the transfer as done. The application object
 * reaches the same files through DocumentPath, which builds the path from the id.
 */
#include "platform/transpdoc/TranspDoc.h"

#include "foundation/registry/mdlINI.h"
#include "foundation/text/XmlCore.h"
#include "platform/converter/ConvParamList.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace TranspDoc {

namespace {

struct Table
{
    QString name;
    QStringList fields;
};

// The tables of the program's scheme TDCMR, columns in their order.
const QList<Table> &tables()
{
    // The order of the columns is a rule: values are matched to them by position, and UpdateRow
    // puts the document id at position 0, so DOCID has to stay first in both tables.
    static const QList<Table> t = {
        {QStringLiteral("CMR"),
         {QStringLiteral("DOCID"), QStringLiteral("DOCNUMBER"), QStringLiteral("DOCDATE"), QStringLiteral("SENDER"),
          QStringLiteral("RECEIVER"), QStringLiteral("DISPATCHCOUNTRY"), QStringLiteral("DESTCOUNTRY"),
          QStringLiteral("VEHICLE"), QStringLiteral("SOURCEND")}},
        {QStringLiteral("CMRGOODS"),
         {QStringLiteral("DOCID"), QStringLiteral("NPP"), QStringLiteral("DESCRIPTION"), QStringLiteral("HSCODE"),
          QStringLiteral("PLACES"), QStringLiteral("GROSSWEIGHT")}},
    };
    return t;
}

// Ignores case, so cmrgoods finds CMRGOODS. The pointer leads into the static list above, which is
// why the unit can keep it while a table is open.
const Table *tableNamed(const QString &name)
{
    for (const Table &t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

ConvStatus failure(const QString &text)
{
    return ConvStatus::failure(ConvStatus::kUnitFailure, QStringLiteral("TranspDoc"), text);
}

// The program's documents are the user's: they lie in the user's data folder, not in the
// installation, which may be read-only.
QString dataFolder(const QString &)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("zilmor-transpdoc/DATA"));
}

// The next free document id of the program's data folder.
int nextId(const QString &folder)
{
    // Counts up from 1 to the first number without a file: with 1.xml and 2.xml present the result
    // is 3. An empty or absent folder gives 1.
    int id = 1;
    while (QFileInfo::exists(DocumentPath(folder, id)))
        ++id;
    return id;
}

// Works as a stack of open tables plus a list of unsaved documents. The depth of the stack, not
// the table's name, decides whether a row begins a document.
class Unit : public IConvApp, public IAppDB
{
public:
    explicit Unit(const QString &folder) : m_folder(folder) {}

    ConvStatus GetUnitInfo(const QVariant &, QVariant &Results) override
    {
        QVariant list = QVariantList();
        ConvList::setAtPath(list, QStringLiteral("unitName"), QStringLiteral("Трансдок"));
        ConvList::setAtPath(list, QStringLiteral("schemesPath"), QDir(m_folder).filePath(QStringLiteral("XSD_SCHEMES")));
        Results = list;
        return ConvStatus::success();
    }
    ConvStatus GetDBInterf(const QVariant &Params, QVariant &, IAppDB *&dbInterf) override
    {
        const QString scheme = ConvList::value(Params, QStringLiteral("schemeId")).toString();
        if (scheme.compare(QStringLiteral("TDCMR"), Qt::CaseInsensitive) != 0)
            return failure(QStringLiteral("Схема не поддерживается: ") + scheme);
        // The caller gets this same object under its other interface, so the pointer is good only
        // as long as the unit lives.
        dbInterf = this;
        return ConvStatus::success();
    }
    ConvStatus SetParams(const QVariant &, QVariant &) override { return ConvStatus::success(); }
    ConvStatus IsReady() override { return ConvStatus::success(); }
    ConvStatus SelectDocument(const QVariant &, QVariant &) override
    {
        return ConvStatus::failure(ConvStatus::kCancelled, QStringLiteral("TranspDoc"), QString());
    }
    ConvStatus CustomAction(const QVariant &Params, QVariant &) override
    {
        // The match is exact and case-sensitive. Any other value, or none, drops the documents
        // collected so far, so an abandoned transfer leaves no files.
        if (ConvList::value(Params, QStringLiteral("transferEnd")).toString() == QLatin1String("done"))
            return keepDocuments();
        m_documents.clear();
        return ConvStatus::success();
    }

    ConvStatus OpenTable(const QString &TableName, const QVariant &, QVariant &) override
    {
        const Table *table = tableNamed(TableName);
        if (!table)
            return failure(QStringLiteral("Нет таблицы ") + TableName);
        // Pushed on top of the tables already open; GetFields and UpdateRow work on this last one
        // until CloseTable takes it off.
        m_open << table;
        return ConvStatus::success();
    }
    ConvStatus SetFilter(const QVariant &, const QVariant &, QVariant &) override { return ConvStatus::success(); }
    ConvStatus GetFields(QVariant &Fields, const QVariant &, QVariant &) override
    {
        if (m_open.isEmpty())
            return failure(QStringLiteral("Нет открытой таблицы"));
        QVariantList names;
        for (const QString &f : m_open.last()->fields)
            names << f;
        Fields = names;
        return ConvStatus::success();
    }
    // Rows only come in through this unit, so reading one back fails, with no text.
    ConvStatus RowValues(QVariant &, const QVariant &, QVariant &) override { return failure(QString()); }
    ConvStatus CloseTable(const QVariant &, QVariant &) override
    {
        // Closing with nothing open still succeeds. The collected documents are not touched here;
        // they wait for CustomAction.
        if (!m_open.isEmpty())
            m_open.removeLast();
        return ConvStatus::success();
    }
    ConvStatus UpdateRow(QVariant &Values, const QVariant &, QVariant &) override
    {
        if (m_open.isEmpty())
            return failure(QStringLiteral("Нет открытой таблицы"));
        const Table &table = *m_open.last();
        QVariantList values = Values.toList();
        // Short rows are filled up with null values, which also guarantees that position 0 exists
        // for the id when the caller sends an empty list.
        while (values.size() < table.fields.size())
            values << QVariant();
        if (m_open.size() == 1) { // a new document: the program gives its id
            // Documents held in memory have no file yet, so nextId would give them all the same
            // number; their count is added. With only 1.xml and 2.xml on disk, the first new
            // document gets 3 and the second 3 + 1 = 4.
            const int id = nextId(m_folder) + int(m_documents.size());
            values[0] = id;
            m_documents << Document {id, {}};
        } else if (m_documents.isEmpty()) {
            return failure(QStringLiteral("Нет документа для строки ") + table.name);
        } else {
            // A row of a nested table takes the id of the document begun last, replacing whatever
            // the caller put there. The header row must therefore arrive before its goods.
            values[0] = m_documents.last().id;
        }
        m_documents.last().rows << qMakePair(table.name, values);
        // The completed row goes back to the caller, which learns the assigned id from position 0.
        Values = values;
        return ConvStatus::success();
    }

private:
    // One document not yet written: its rows in order of arrival, each with the name of its table.
    struct Document
    {
        int id = 0;
        QList<QPair<QString, QVariantList>> rows;
    };

    // Each document as a file of the program's scheme.
    ConvStatus keepDocuments()
    {
        QDir().mkpath(dataFolder(m_folder));
        for (const Document &doc : m_documents) {
            QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
            for (const auto &[name, values] : doc.rows) {
                const Table *table = tableNamed(name);
                // The CMR element is opened by the header row and closed only after the last row,
                // so goods elements end up nested inside it.
                const bool header = name == QLatin1String("CMR");
                text += header ? "<CMR>\n" : "  <" + name.toUtf8() + ">\n";
                // The table's columns drive the loop, so values beyond the last column are not
                // written.
                for (int i = 0; i < table->fields.size(); ++i) {
                    const QString value = XmlCore::valueText(values.value(i));
                    // An empty value leaves its element out altogether instead of writing an empty
                    // one.
                    if (value.isEmpty())
                        continue;
                    // Escaping keeps characters such as the ampersand and the less-than sign in a
                    // value from being read as markup.
                    QByteArray escaped = value.toHtmlEscaped().toUtf8();
                    text += (header ? "  <" : "    <") + table->fields[i].toUtf8() + ">" + escaped + "</"
                          + table->fields[i].toUtf8() + ">\n";
                }
                if (!header)
                    text += "  </" + name.toUtf8() + ">\n";
            }
            text += "</CMR>\n";
            // QSaveFile replaces the target only on commit, so a failed write does not leave a
            // half-written document under the final name.
            QSaveFile file(DocumentPath(m_folder, doc.id));
            if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
                return failure(QStringLiteral("Не записан документ ") + QString::number(doc.id));
        }
        // Reached only when all files were written. After a failure the list stays as it is, with
        // the same ids, and files committed before the failure remain.
        m_documents.clear();
        return ConvStatus::success();
    }

    QString m_folder;
    QList<const Table *> m_open;
    QList<Document> m_documents;
};

// The QPointer turns null by itself when the window is destroyed, so a closed window is never
// reached through a stale pointer.
QPointer<DocumentWindow> &window()
{
    static QPointer<DocumentWindow> w;
    return w;
}

} // namespace

DocumentWindow::DocumentWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TranspDocWindow"));
    // Closing deletes the window, which empties the shared QPointer; the next ShowWindow then
    // builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    m_text = new QPlainTextEdit;
    m_text->setReadOnly(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    resize(600, 400);
}

void DocumentWindow::showDocument(const QString &title, const QString &text)
{
    setWindowTitle(title);
    m_text->setPlainText(text);
}

QString DocumentWindow::text() const
{
    return m_text->toPlainText();
}

Application::Application(const QString &folder) : m_folder(folder)
{
    const QString setup = QDir(folder).filePath(QStringLiteral("setup.ini"));
    // A missing key gives 0, and so does text that is no number; the object is then ready at once.
    const int seconds = mdlINI::ReadIniString(QStringLiteral("StartSeconds"), QStringLiteral("0"), QStringLiteral("TD"), setup).toInt();
    // Seconds become milliseconds in 64 bits, since a large int times 1000 could overflow: 5
    // seconds puts readiness 5000 ms after construction.
    m_readyAt = QDateTime::currentMSecsSinceEpoch() + qint64(seconds) * 1000;
}

int Application::IsReady() const
{
    return QDateTime::currentMSecsSinceEpoch() >= m_readyAt ? gcOK : gcNotReady;
}

int Application::OpenDocument(const QString &configName, const QVariant &id)
{
    const QString path = DocumentPath(m_folder, id);
    // Both the document and the configuration file of its type must exist. On refusal the document
    // opened earlier stays the current one.
    if (!QFileInfo(path).isFile() || !QFileInfo(QDir(m_folder).filePath(QStringLiteral("DOCUMENTS/") + configName)).isFile())
        return gcNotReady;
    m_opened = path;
    m_openedType = configName;
    return gcOK;
}

void Application::ShowWindow()
{
    // Without a successful OpenDocument, or when the file can no longer be read, nothing is shown
    // and no error is reported.
    if (m_opened.isEmpty())
        return;
    QFile file(m_opened);
    if (!file.open(QIODevice::ReadOnly))
        return;
    if (!window())
        window() = new DocumentWindow;
    // The file is read anew at each call, so the window shows its present content. For 7.xml the
    // title ends in 7.
    window()->showDocument(QStringLiteral("Трансдок - ") + QFileInfo(m_opened).completeBaseName(),
                           QString::fromUtf8(file.readAll()));
    window()->show();
    window()->raise();
}

std::unique_ptr<IConvApp> CreateUnit(const QString &folder)
{
    return std::make_unique<Unit>(folder);
}

std::unique_ptr<Application> CreateApplication(const QString &folder)
{
    // A folder that does not exist counts as a program that is not installed, and the caller gets
    // a null pointer.
    if (!QFileInfo(folder).isDir())
        return nullptr;
    return std::make_unique<Application>(folder);
}

QString DocumentPath(const QString &folder, const QVariant &id)
{
    return QDir(dataFolder(folder)).filePath(id.toString() + QStringLiteral(".xml"));
}

DocumentWindow *shownWindow()
{
    return window();
}

} // namespace TranspDoc
