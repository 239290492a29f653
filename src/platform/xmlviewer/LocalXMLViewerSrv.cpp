/*
 * Checks XML files against schemas chosen by their root element and shows files in a modal window
 * that can run the same check. CheckFile reads the root name, takes the compiled schema from a
 * cache or compiles it, and stores the findings for GetCheckResult. The viewer window calls back
 * into CheckFile, so checks made there replace the stored result too. Changing the schemas folder
 * empties the cache. A replaceable maker decides which viewer object callers get.
 */
#include "platform/xmlviewer/XMLViewerSrv.h"

#include "platform/xmlviewer/XmlSchemaCheck.h"
#include "platform/xmlviewer/frmXmlViewer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <unordered_map>

namespace ZAVXMLViewer {

namespace {

// The local viewer: schemas compiled once per folder and document type.
class LocalXMLViewerSrv : public IXMLViewerSrv
{
public:
    QString SchemesFolder() const override { return m_folder; }

    void setSchemesFolder(const QString &folder) override
    {
        // Paths are compared in cleaned form, so a trailing slash or a doubled separator does not
        // throw away schemas that are still right.
        if (QDir::cleanPath(folder) == QDir::cleanPath(m_folder))
            return;
        m_folder = folder;
        m_schemas.clear();
    }

    bool LoadSchema(const QString &RootNodeName) override
    {
        status(QStringLiteral("Загрузка схемы ") + RootNodeName);
        // Compiling leaves the schema in the cache, so a later CheckFile for this root does not
        // compile it again.
        const bool loaded = schema(RootNodeName) != nullptr;
        status(QString());
        return loaded;
    }

    bool CheckFile(const QString &FileName, int /*Options*/) override
    {
        // The old result is cleared and the file noted before anything can fail, so the stored
        // text always belongs to the file named in m_checked.
        m_result = CheckResult {};
        m_checked = QFileInfo(FileName).absoluteFilePath();
        if (!QFileInfo(FileName).isFile()) {
            m_result.text = QStringLiteral("line 0: no file ") + FileName;
            return false;
        }
        const QString root = RootElementOfFile(FileName);
        if (root.isEmpty()) { // no XML: the check ran and found that
            m_result.text = schemaFindings(FileName);
            return true;
        }
        const CompiledSchema *compiled = schema(root);
        // A schema file that exists but does not compile ends here too. False means the check was
        // not run, unlike a file that was checked and found invalid.
        if (!compiled) {
            m_result.text = QStringLiteral("line 0: no schema of ") + root + QStringLiteral(" in ") + m_folder;
            return false;
        }
        status(QStringLiteral("Проверка ") + QFileInfo(FileName).fileName());
        const QStringList findings = compiled->validate(FileName);
        status(QString());
        m_result.valid = findings.isEmpty();
        m_result.text = m_result.valid ? QStringLiteral("Ошибок не найдено") : findings.join(QLatin1Char('\n'));
        return true;
    }

    CheckResult GetCheckResult() const override { return m_result; }

    void ShowViewer(QString &Path, const QString &Path2, int /*Flag*/, bool FromDiskFolder) override
    {
        // The callback holds this object's pointer, which is sound because exec below returns
        // before the window goes out of scope.
        frmXmlViewer window([this](const QString &file) { return findingsOrNotRun(file); },
                            QApplication::activeWindow());
        if (FromDiskFolder)
            window.setWindowTitle(QStringLiteral("Просмотр на диске XML"));
        window.open(Path, Path2);
        // If the window opens on the file checked last, its findings are shown at once without a
        // second check.
        if (!m_checked.isEmpty() && QFileInfo(window.shownFile()).absoluteFilePath() == m_checked)
            window.setFindings(m_result.text);
        window.exec();
        // Path is rewritten only when the caller passed a folder; a path to a file comes back
        // unchanged.
        if (QFileInfo(window.folder()).isDir() && QFileInfo(Path).isDir())
            Path = window.folder();
    }

    void RegisterEventsHandler(IEventsHandler *Handler) override { m_handler = Handler; }

private:
    // The cache owns the schema, and the returned pointer is valid until setSchemesFolder clears
    // it. Failures are not stored, so a schema added or corrected later is found at the next call.
    const CompiledSchema *schema(const QString &root)
    {
        auto found = m_schemas.find(root);
        if (found != m_schemas.end())
            return found->second.get();
        QStringList errors;
        std::unique_ptr<CompiledSchema> compiled =
            CompiledSchema::compile(QDir(m_folder).filePath(root + QStringLiteral(".xsd")), errors);
        if (!compiled)
            return nullptr;
        return m_schemas.emplace(root, std::move(compiled)).first->second.get();
    }

    // The parse findings of a file that is no XML (any schema reports them alike).
    QString schemaFindings(const QString &file) const
    {
        // Returns on the first cached schema. Validation parses the file before it uses the
        // schema, so the choice makes no difference.
        for (const auto &compiled : m_schemas)
            return compiled.second->validate(file).join(QLatin1Char('\n'));
        return QStringLiteral("line 0: not an XML file");
    }

    QString findingsOrNotRun(const QString &file)
    {
        // Turns the two outcomes of CheckFile into one text for the window, with a prefix when the
        // check could not run.
        if (!CheckFile(file, 0))
            return QStringLiteral("Проверка не выполнена: ") + m_result.text;
        return m_result.text;
    }

    void status(const QString &text)
    {
        if (m_handler)
            m_handler->StatusChanged(text);
    }

    QString m_folder;
    // The key is the root element's name, case-sensitive.
    std::unordered_map<QString, std::unique_ptr<CompiledSchema>> m_schemas;
    CheckResult m_result;
    QString m_checked; // the file m_result is of
    IEventsHandler *m_handler = nullptr;
};

std::function<std::unique_ptr<IXMLViewerSrv>()> &maker()
{
    static std::function<std::unique_ptr<IXMLViewerSrv>()> m;
    return m;
}

} // namespace

std::unique_ptr<IXMLViewerSrv> CreateXMLViewerSrv()
{
    // A maker that is set has the last word: if it returns null, the caller gets null and not the
    // local viewer.
    if (maker())
        return maker()();
    return std::make_unique<LocalXMLViewerSrv>();
}

void SetXMLViewerMaker(std::function<std::unique_ptr<IXMLViewerSrv>()> m)
{
    maker() = std::move(m);
}

} // namespace ZAVXMLViewer
