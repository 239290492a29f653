/*
 * Runs the XML converter's transfers between program units, files and text buffers, and makes the
 * choices that come before them. A flow creates a Transfer, which joins a progress window to a
 * parameter list, fills in source, destination and an optional stylesheet, and runs ConvEngine
 * once; the engine's progress texts come back to the window. Flows that load into the program make
 * a clsXMLConverterService as the destination, close its load according to the status and read the
 * new document's id from the result. Which stylesheet fits is worked out from the transformation
 * list, whose current entry moves with each search, so its fields are read right after the lookup
 * that set it.
 */
#include "exchange/converter/mdlZavConvGeneralFlows.h"

#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "exchange/converter/ConvTransferSupport.h"
#include "exchange/converter/clsXMLConverterService.h"
#include "exchange/converter/clsZavConvXsl.h"
#include "exchange/converter/frmZavConvState.h"
#include "exchange/converter/mdlZavConvGeneral.h"
#include "exchange/converter/mdlZavConvXsd.h"
#include "exchange/xml/mdlXMLUtilsCommon.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/ui/OptionsDialog.h"
#include "platform/converter/ConvEngine.h"
#include "platform/converter/ConvParamList.h"
#include "platform/kvarnis/KvarnisConvUnit.h"
#include "platform/kvarnis/KvarnisProgram.h"
#include "shell/app/mdlMain.h"
#include "shell/settings/clsCustProgVer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>

namespace mdlZavConvGeneral {

namespace {

using ConvTransferSupport::Report;
using ConvTransferSupport::ResultValue;

constexpr qint32 kCannotCreateObject = 429; // an object that cannot be made
// Seconds a newly made source unit gets to become ready; WaitUnitReady turns them into 30 * 1000 =
// 30000 ms.
constexpr int kUnitWaitSeconds = 30;

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QWidget *mainWindow()
{
    return mdlMain::MainWindow();
}

// The progress window of the transfers, modeless over the main window. Making one costs more than a
// small transfer (a load of many files makes one transfer a file): the window of the last transfer is
// kept, back as it was made, for the next; a transfer inside another gets a window of its own.
class StateWindow
{
public:
    // Takes the kept window when it is free. Event handlers can run while a transfer is under way,
    // so a second one may start before the first ends; it must not write its texts into the first
    // one's window and makes its own.
    StateWindow()
    {
        Kept &kept = keptWindow();
        QWidget *owner = mainWindow();
        if (kept.inUse) {
            m_own = std::make_unique<frmZavConvState>(owner);
            m_window = m_own.get();
            return;
        }
        // The kept window is made anew when there is none yet, when it was destroyed along with
        // its parent, or when the main window is now a different widget. Deleting a null pointer
        // does nothing, so the first use needs no case of its own.
        if (!kept.window || kept.window->parentWidget() != owner) {
            delete kept.window.data();
            kept.window = new frmZavConvState(owner);
        }
        kept.inUse = true;
        m_window = kept.window.data();
    }
    // Hides the window in both cases. A window of its own is then deleted by m_own; the kept one
    // is reset before inUse is dropped, so the next transfer finds no caption or waiting text of
    // this one.
    ~StateWindow()
    {
        m_window->hide();
        if (m_own)
            return;
        m_window->reset();
        keptWindow().inUse = false;
    }
    // A copy would hide and reset the same window a second time and clear inUse while another
    // holder still works with it.
    StateWindow(const StateWindow &) = delete;
    StateWindow &operator=(const StateWindow &) = delete;
    frmZavConvState *operator->() const { return m_window; }

private:
    struct Kept
    {
        // The main window owns this dialog as its child and deletes it with itself; the QPointer
        // then turns null instead of dangling in the static.
        QPointer<frmZavConvState> window;
        bool inUse = false;
    };
    static Kept &keptWindow()
    {
        static Kept kept;
        return kept;
    }

    // Set only for a nested transfer; null means m_window is the kept window, which the destructor
    // must hand back rather than delete.
    std::unique_ptr<frmZavConvState> m_own;
    frmZavConvState *m_window = nullptr;
};

// One transfer: its progress window and its parameters.
class Transfer
{
public:
    // The window is shown before its handle is asked for, since ConvStateHwnd gives 0 as long as
    // the text box has no native window. The flows add their own parameters after these common
    // ones.
    explicit Transfer(QWidget *parent)
    {
        m_state->show();
        m_params.Clear();
        m_params.Set(QStringLiteral("withDialogs"), 1);
        m_params.Set(QStringLiteral("stateWinHandle"), m_state->ConvStateHwnd());
        m_params.Set(QStringLiteral("parentWinHandle"), ConvTransferSupport::WindowHandle(parent));
    }

    void set(const QString &name, const QVariant &value) { m_params.Set(name, value); }
    void title(const QString &text) { m_state->setTitle(text); }
    // Sets the document to read: a list (its row 0), one key value, or the unit's choice.
    void document(const QVariant &docId, const QString &scheme)
    {
        // Three cases: a list passes its first entry as the whole "srcDocId"; a single value goes
        // under the scheme's key field, so "qnpi" gives "srcDocId/1/ID/DECLGUID" and other schemes
        // "srcDocId/1/ID/ND"; an invalid, null or empty value sets "selSrcDoc" to 1, leaving the
        // choice to the unit.
        if (docId.typeId() == QMetaType::QVariantList) {
            set(QStringLiteral("selSrcDoc"), 0);
            set(QStringLiteral("srcDocId"), ConvList::valueAt(docId, 0));
        } else if (docId.isValid() && !docId.isNull() && !docId.toString().isEmpty()) {
            set(QStringLiteral("selSrcDoc"), 0);
            set(QStringLiteral("srcDocId/1/ID/") + GetSchemeKeyField(scheme), docId);
        } else {
            set(QStringLiteral("selSrcDoc"), 1);
        }
    }
    // An empty path sets neither parameter, so the transfer runs without a stylesheet of the
    // caller's; the mode and the file are set together or not at all.
    void transformation(const QString &xslPath)
    {
        if (xslPath.isEmpty())
            return;
        set(QStringLiteral("transformMode"), 2);
        set(QStringLiteral("transformFile"), xslPath);
    }
    ConvStatus run(QVariant &result)
    {
        // The engine lives only for this call, so the progress callback, which captures this
        // Transfer, cannot be called after the Transfer is gone.
        ConvEngine engine;
        engine.setProgress([this](const QString &text) { m_state->setConvState(text); });
        // The result starts as a list of one empty string, replacing whatever the caller's
        // variable held.
        result = QVariantList {QString()};
        return engine.Transfer(m_params.Get(), result);
    }

private:
    StateWindow m_state;
    ConvParamList m_params;
};

// A transfer into this program's own unit: the unit, its load ended with the transfer.
ConvStatus runIntoUnit(Transfer &transfer, clsXMLConverterService &unit, QVariant &result)
{
    // The unit must outlive this call, because the parameters carry only a plain pointer to it.
    // The status is taken first, as it decides whether a load still open is kept or dropped.
    const ConvStatus status = transfer.run(result);
    // The converter ends the load itself; one it left open is kept only after success.
    if (unit.IsLoading())
        unit.EndLoad(status.ok());
    return status;
}

// Leaves both outputs as they were when the result is not a list, so callers set their defaults
// beforehand: the transfers clear NewDocId, and LoadFileToJournal sets the journal id to -1.
void readNewDocument(const QVariant &result, const clsXMLConverterService &unit, QVariant &NewDocId,
                     int &LoadedJournalId)
{
    if (!ConvList::isList(result))
        return;
    NewDocId = ResultValue(result, 3);
    LoadedJournalId = unit.LastLoadedJournalId();
}

// The link number serves as a text key, 12 becoming "12". Without a version list, or for a key it
// does not hold, the name is "" and the caption is shown without a version.
QString versionName(qint32 versionLink)
{
    const QString key = QString::number(versionLink);
    return gCustVerXml && gCustVerXml->IsValidVersion(key) ? gCustVerXml->GetVersionName(key) : QString();
}

QString journalTitle()
{
    return quoted(mdlGoods::DocumentKindTitle(CurrentDocument::DocId()));
}

QStringList matchingTransformations(const QString &SrcLike, const QString &DstLike)
{
    QStringList names;
    clsZavConvXsl &list = ZavConvXsl();
    // The walk starts by going back to the first entry, since an earlier search may have left the
    // list elsewhere. After each match NextConv steps on before the next FindConv; when it returns
    // false the list is at its end.
    list.FirstConv();
    while (list.FindConv(SrcLike, DstLike)) {
        names << list.ConvName();
        if (!list.NextConv())
            break;
    }
    return names;
}

void showNoTransformation(const QString &FileName)
{
    if (FileName.isEmpty())
        MsgBox(QStringLiteral("Не найдена подходящая схема загрузки в открытый сейчас журнал ") + journalTitle()
                   + QLatin1Char('.'),
               MessageSeam::Exclamation);
    else
        MsgBox(QStringLiteral("Данный файл не подходит для загрузки в открытый сейчас журнал ") + journalTitle()
                   + QStringLiteral(".\n\nФайл ") + FileName
                   + QStringLiteral(".\n\nНе найдена подходящая схема загрузки. Возможно, это файл устаревшей структуры."),
               MessageSeam::Exclamation);
    MsgBox(QStringLiteral("Не найдена подходящая схема загрузки."), MessageSeam::Exclamation);
}

// The namespace URIs a stylesheet declares on its root.
QStringList declaredNamespaces(xmlDoc *xsl)
{
    QStringList uris;
    const xmlNode *root = xmlDocGetRootElement(xsl);
    for (const xmlNs *ns = root ? root->nsDef : nullptr; ns; ns = ns->next)
        if (ns->href)
            uris << QString::fromUtf8(reinterpret_cast<const char *>(ns->href));
    return uris;
}

// The namespace of the first element of that name in the document; "" when none.
QString namespaceOfFirst(xmlDoc *doc, const QString &name)
{
    const QStringList texts = mdlXMLUtilsCommon::SelectTexts(xmlDocGetRootElement(doc),
                                                             QStringLiteral("//") + name + QStringLiteral("[0]/@xmlns"));
    return texts.isEmpty() ? QString() : texts.first();
}

// Admits ASCII names with an optional prefix, such as "ns:Doc", and refuses "*", "/", "[" and
// blanks. The name is pasted into an XPath expression, so a pattern must not get that far.
bool isXmlName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.:-]*$"));
    return pattern.match(name).hasMatch();
}

} // namespace

// --- transfers ---

void TransferToBuffer(QWidget *ParentHwnd, const QVariant &Unit, const QString &SchemeId, const QVariant &DocId,
                      const QString &XslPath, QVariant &Buffer)
{
    // Cleared first, so a caller who gets an invalid Buffer knows that the transfer failed, was
    // cancelled or had nothing to give.
    Buffer = QVariant();
    Transfer transfer(ParentHwnd);
    transfer.title(QStringLiteral("Подключение ко входному модулю..."));
    // Holds the unit when it is made here; it must stay alive until the run is over, as the
    // parameters keep only the raw pointer. A unit handed in by the caller is not owned here.
    std::unique_ptr<IConvApp> owned;
    IConvApp *unit = nullptr;
    PrepareSourceUnit(Unit, owned, unit);
    transfer.title(QStringLiteral("Подготовка параметров ZAV-Конвертер..."));
    transfer.set(QStringLiteral("srcTransferMode"), 1);
    // A live unit goes in as a pointer. If none could be had, the name is passed as text under
    // "srcUnit" instead, and the transfer is still run.
    if (unit)
        transfer.set(QStringLiteral("srcUnitInt"), QVariant::fromValue(unit));
    else
        transfer.set(QStringLiteral("srcUnit"), Unit.toString());
    transfer.document(DocId, SchemeId);
    transfer.set(QStringLiteral("srcSchemeId"), SchemeId);
    transfer.set(QStringLiteral("destTransferMode"), 3);
    transfer.transformation(XslPath);
    transfer.title(QStringLiteral("Вызов передачи через ZAV-Конвертер..."));
    transfer.title(QStringLiteral("Передача из модуля ") + GetUnitName(unit));
    QVariant result;
    const ConvStatus status = transfer.run(result);
    // A user's cancel and an empty selection are ordinary ends and stay silent; any other failure
    // is reported with the scheme's name.
    if (!status.ok() && status.code != ConvStatus::kCancelled && status.code != ConvStatus::kNothingToTransfer)
        Report(status, QStringLiteral("при вызове преобразования из ") + SchemeId);
    transfer.title(QStringLiteral("Получение результата ZAV-Конвертер..."));
    if (status.ok())
        Buffer = ResultValue(result, 1);
}

void TransferFromBuffer(const QString &XmlText, const QString &SchemeId, const QString &XslPath,
                        const QString &DestSchemeId, QWidget *ParentHwnd, QVariant &NewDocId, int &LoadedJournalId)
{
    NewDocId = QVariant();
    Transfer transfer(ParentHwnd);
    transfer.title(QStringLiteral("Подготовка параметров ZAV-Конвертер..."));
    // The mode goes with the parameters that follow it: throughout these flows source mode 1 comes
    // with a unit, 2 with "srcDocFile" and 3 with "srcDocBuffer".
    transfer.set(QStringLiteral("srcTransferMode"), 3);
    transfer.set(QStringLiteral("srcDocBuffer"), XmlText);
    transfer.set(QStringLiteral("srcSchemeId"), SchemeId);
    transfer.set(QStringLiteral("selSrcDoc"), 0);
    transfer.set(QStringLiteral("destTransferMode"), 1);
    auto unit = NewConverterUnit();
    unit->ModeAddNewOnly = true;
    // The cast to IConvApp comes before wrapping: a QVariant keeps the exact pointer type, and
    // readers such as PrepareSourceUnit ask for IConvApp *.
    transfer.set(QStringLiteral("destUnitInt"), QVariant::fromValue(static_cast<IConvApp *>(unit.get())));
    transfer.set(QStringLiteral("destSchemeId"), DestSchemeId);
    transfer.transformation(XslPath);
    transfer.title(QStringLiteral("Вызов передачи через ZAV-Конвертер..."));
    QVariant result;
    const ConvStatus status = runIntoUnit(transfer, *unit, result);
    if (!status.ok() && status.code != ConvStatus::kCancelled && status.code != ConvStatus::kNothingToTransfer)
        Report(status, QStringLiteral("при вызове загрузки из модуля через ZAV-Конвертер"));
    transfer.title(QStringLiteral("Получение результата ZAV-Конвертер..."));
    // NewDocId is filled only after success; otherwise it stays the invalid value set at the
    // start. LoadedJournalId is not reset here and keeps what the caller gave it.
    if (status.ok())
        readNewDocument(result, *unit, NewDocId, LoadedJournalId);
}

void TransferFromFile(const QString &FileName, const QString &XslPath, const QString &DestSchemeId,
                      QWidget *ParentHwnd, QVariant &NewDocId, int &LoadedJournalId)
{
    NewDocId = QVariant();
    Transfer transfer(ParentHwnd);
    transfer.title(QStringLiteral("Подключение ко входному модулю..."));
    transfer.set(QStringLiteral("srcTransferMode"), 2);
    transfer.set(QStringLiteral("destTransferMode"), 1);
    auto unit = NewConverterUnit();
    unit->ModeAddNewOnly = true;
    transfer.set(QStringLiteral("destUnitInt"), QVariant::fromValue(static_cast<IConvApp *>(unit.get())));
    transfer.set(QStringLiteral("destSchemeId"), DestSchemeId);
    transfer.set(QStringLiteral("selSrcDoc"), 0);
    transfer.transformation(XslPath);
    transfer.set(QStringLiteral("srcDocFile"), FileName);
    transfer.title(QStringLiteral("Вызов передачи через ZAV-Конвертер..."));
    transfer.title(QStringLiteral("Передача в модуль ") + GetUnitName(unit.get()) + QStringLiteral("..."));
    QVariant result;
    const ConvStatus status = runIntoUnit(transfer, *unit, result);
    // Only a cancel is silent here: unlike the buffer transfers, a file with nothing to transfer
    // is reported.
    if (!status.ok() && status.code != ConvStatus::kCancelled)
        Report(status, QStringLiteral("при вызове загрузки"));
    transfer.title(QStringLiteral("Получение результата ZAV-Конвертер..."));
    if (status.ok())
        readNewDocument(result, *unit, NewDocId, LoadedJournalId);
}

bool TransferToFile(const QVariant &DocId, const QString &FileName, const QString &XslPath, const QString &SchemeId,
                    QWidget *ParentHwnd)
{
    Transfer transfer(ParentHwnd);
    transfer.title(QStringLiteral("Подключение ко входному модулю..."));
    transfer.set(QStringLiteral("srcTransferMode"), 1);
    auto unit = NewConverterUnit();
    transfer.set(QStringLiteral("srcUnitInt"), QVariant::fromValue(static_cast<IConvApp *>(unit.get())));
    transfer.set(QStringLiteral("srcSchemeId"), SchemeId);
    // With a document id the key field is given and the unit need not ask; without one "selSrcDoc"
    // is 1 and the choice is the unit's.
    if (DocId.isValid() && !DocId.isNull() && !DocId.toString().isEmpty()) {
        transfer.set(QStringLiteral("srcDocId/1/ID/") + GetSchemeKeyField(SchemeId), DocId);
        transfer.set(QStringLiteral("selSrcDoc"), 0);
    } else {
        transfer.set(QStringLiteral("selSrcDoc"), 1);
    }
    transfer.transformation(XslPath);
    transfer.set(QStringLiteral("destTransferMode"), 2);
    transfer.set(QStringLiteral("destFile"), FileName);
    transfer.title(QStringLiteral("Вызов передачи через ZAV-Конвертер..."));
    QVariant result;
    const ConvStatus status = transfer.run(result);
    if (!status.ok() && status.code != ConvStatus::kCancelled)
        Report(status, QStringLiteral("при вызове выгрузки"));
    // False covers a cancel as well as a failure. The failure has been reported by now, so callers
    // need not show a message of their own.
    return status.ok();
}

// --- operations ---

XmlCore::DocPtr UnloadToDom(QWidget *ParentHwnd, const QVariant &SrcUnit, const QString &SchemeId,
                            const QVariant &DocId, const QString &XslPath)
{
    QVariant buffer;
    TransferToBuffer(ParentHwnd, SrcUnit, SchemeId, DocId, XslPath, buffer);
    // No text means the transfer did not succeed or yielded nothing; the caller gets null.
    // Otherwise the text is turned into UTF-8 bytes for the parser, and the returned pointer owns
    // the document.
    if (!buffer.isValid() || buffer.toString().isEmpty())
        return nullptr;
    return mdlXMLUtilsCommon::LoadXmlText(buffer.toString().toUtf8());
}

bool UnloadFile(const QVariant &DocId, const QString &SchemeId, const QString &FileName)
{
    if (SchemeId.isEmpty() || FileName.isEmpty()) {
        // The error is set by hand so that ShowError has a number and a text to show, then cleared
        // so that later code does not take it for its own.
        PendingError::set(5, QStringLiteral("Недопустимый вызов процедуры или недопустимый аргумент"));
        ErrorHandle::ShowError(QStringLiteral("при подготовке выгрузки файла (") + FileName + QLatin1Char(')'));
        PendingError::clear();
        return false;
    }
    return TransferToFile(DocId, FileName, QString(), SchemeId, mainWindow());
}

QString LoadFileToJournal(const QString &FileName, int &LoadedJournalId)
{
    // Stays -1 unless a document is loaded, so the caller can tell that no journal was touched.
    LoadedJournalId = -1;
    const QString scheme = GuessSchemeForFile(FileName);
    // A file that does not parse has been reported by the loader; only one that parsed is unsuitable.
    if (scheme.isEmpty() && XmlCore::parseFile(FileName)) {
        MsgBox(QStringLiteral("Выбранный файл не подходит для загрузки этим способом. Убедитесь, что не ошиблись при выборе "
                              "команды для загрузки и при выборе файла.\n")
                   + FileName,
               MessageSeam::Exclamation);
    }
    if (scheme.isEmpty())
        return QString();
    QVariant id;
    TransferFromFile(FileName, QString(), scheme, mainWindow(), id, LoadedJournalId);
    // The id comes back as text; "" stands for a cancel or a failed load as well as for a file
    // without a scheme.
    return id.isValid() ? id.toString() : QString();
}

QString ChooseTransformation(const QString &SrcLike, const QString &DstLike, const QString &FileName)
{
    QStringList names = matchingTransformations(SrcLike, DstLike);
    // The file narrows the names found by the patterns. If the patterns found none, the filter
    // receives an empty list and looks through the whole stylesheet folder instead.
    if (!FileName.isEmpty())
        names = FilterTransformationsForFile(FileName, names);
    if (names.isEmpty()) {
        showNoTransformation(FileName);
        return QString();
    }
    // A single match is taken without asking the user.
    if (names.size() == 1)
        return names.first();
    // One option per caption and format version: the same caption for another version is offered too.
    clsZavConvXsl &list = ZavConvXsl();
    QStringList captions;
    QStringList tags;
    QList<QPair<QString, qint32>> offered;
    for (const QString &name : names) {
        if (!list.FindConvName(name))
            continue;
        const QString caption = list.ConvCaption();
        const qint32 link = list.ConvVersionLink().toInt();
        // Captions are compared without regard to case, together with the version link. For
        // "Load"/2, "load"/2 and "Load"/3 the second is dropped, leaving two options; the first
        // name of each pair is the one offered.
        const bool seen = std::any_of(offered.cbegin(), offered.cend(), [&](const auto &entry) {
            return entry.second == link && entry.first.compare(caption, Qt::CaseInsensitive) == 0;
        });
        if (seen)
            continue;
        offered << qMakePair(caption, link);
        const QString version = versionName(link);
        captions << (version.isEmpty() ? caption : caption + QStringLiteral(" - ") + version);
        tags << name;
    }
    // Several names may shrink to one option after the repeats are dropped, and then there is
    // nothing to ask.
    if (tags.size() == 1)
        return tags.first();
    const QChar tab(u'\t');
    // Captions and tags are parallel lists joined by tabs, so both must grow together in the loop
    // above. The user sees the captions; the value returned is meant as the tag, a stylesheet's
    // file name.
    return GetOptionFromOptionsDialog(true, int(captions.size()), captions.join(tab),
                                      QStringLiteral("Выбор варианта загрузки"), QString(), 1, tags.join(tab))
        .toString();
}

bool ChooseLoadScheme(const QString &SrcSchemeId, QString &DestSchemeId, QString &XslPath)
{
    // Cleared before anything can fail, so a false return never leaves an old path behind.
    // DestSchemeId, in contrast, may already be filled when the user picks no transformation.
    XslPath.clear();
    DestSchemeId = mdlZavConvXsd::GetSchemeIdByJournal(CurrentDocument::DocId());
    if (DestSchemeId.isEmpty()) {
        MsgBox(QStringLiteral("Не определена схема текущего журнала (как приёмника)."), MessageSeam::Exclamation);
        return false;
    }
    const QString name = ChooseTransformation(SrcSchemeId, DestSchemeId);
    if (name.isEmpty())
        return false;
    // The slash is added here because GetXslSchemesDir returns its folder without one.
    XslPath = GetXslSchemesDir(QString()) + QLatin1Char('/') + name;
    return true;
}

// Keeps a stylesheet when an element named in its input list occurs in the file with a namespace
// that the stylesheet declares on its root. A name that is not in the transformation list, or
// whose stylesheet does not parse, is passed over without a message.
QStringList FilterTransformationsForFile(const QString &FileName, const QStringList &Candidates)
{
    QStringList found;
    const XmlCore::DocPtr file = mdlXMLUtilsCommon::LoadXmlFile(FileName);
    if (!file)
        return found;
    const QString folder = GetXslSchemesDir(QString());
    QStringList candidates = Candidates;
    // An empty candidate list means no preselection: every ".xsl" file of the folder is tried, in
    // name order.
    if (candidates.isEmpty())
        candidates = QDir(folder).entryList({QStringLiteral("*.xsl")}, QDir::Files, QDir::Name);
    clsZavConvXsl &list = ZavConvXsl();
    for (const QString &name : candidates) {
        if (!list.FindConvName(name))
            continue;
        const XmlCore::DocPtr xsl = XmlCore::parseFile(folder + QLatin1Char('/') + name);
        if (!xsl)
            continue;
        const QStringList declared = declaredNamespaces(xsl.get());
        for (const QString &input : list.ConvSrc()) {
            // An input entry is an element name: a pattern or any other text selects nothing.
            if (input.isEmpty() || !isXmlName(input))
                continue;
            const QString uri = namespaceOfFirst(file.get(), input);
            // An element without a namespace of its own gives "" and does not count as a match,
            // whatever the stylesheet declares.
            if (!uri.isEmpty() && declared.contains(uri))
                found << name;
        }
    }
    return found;
}

// --- units ---

std::unique_ptr<clsXMLConverterService> NewConverterUnit()
{
    return std::make_unique<clsXMLConverterService>();
}

void PrepareSourceUnit(const QVariant &UnitOrProgId, std::unique_ptr<IConvApp> &owned, IConvApp *&Unit)
{
    // A variant can hold the pointer type and still be null, so both are tested. A given unit
    // stays the caller's and owned is left alone; otherwise owned keeps the new unit and Unit
    // merely points to it, null when it could not be made.
    if (UnitOrProgId.canConvert<IConvApp *>() && UnitOrProgId.value<IConvApp *>()) {
        Unit = UnitOrProgId.value<IConvApp *>();
        return;
    }
    owned = CreateSourceUnit(UnitOrProgId.toString());
    Unit = owned.get();
}

std::unique_ptr<IConvApp> CreateSourceUnit(const QString &ProgId)
{
    std::unique_ptr<IConvApp> unit;
    // Cleared so that the number tested below comes from this attempt and not from an earlier
    // error.
    PendingError::clear();
    if (ProgId.compare(QLatin1String(clsXMLConverterService::kSource), Qt::CaseInsensitive) == 0)
        unit = NewConverterUnit();
    else if (ProgId.compare(QLatin1String(KvarnisConvUnit::kProgId), Qt::CaseInsensitive) == 0)
        unit = Kvarnis().CreateConvUnit();
    else
        PendingError::set(kCannotCreateObject, QStringLiteral("Компонент ActiveX не может создать объект"));
    // Error 429 gets a plain message naming the unit; any other pending error is shown with its
    // own details. Either way it is cleared once the user has been told.
    if (!unit) {
        if (PendingError::number() == kCannotCreateObject)
            MsgBox(QStringLiteral("Не удаётся воспользоваться модулем ") + quoted(ProgId) + QLatin1Char('.'),
                   MessageSeam::Exclamation);
        else
            ErrorHandle::ShowError(QStringLiteral("при вызове загрузки модуля источника для ZAV-Конвертер"));
        PendingError::clear();
        return nullptr;
    }
    // A unit that does not become ready in time is destroyed on return, and the caller gets null
    // without a message.
    if (!WaitUnitReady(unit.get(), kUnitWaitSeconds))
        return nullptr;
    return unit;
}

bool WaitUnitReady(IConvApp *Unit, int Seconds)
{
    if (!Unit)
        return false;
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // The unit is asked before the time is checked, so even with Seconds at 0 it gets one
        // chance. Any status other than kUnitFailure counts as ready.
        const ConvStatus status = Unit->IsReady();
        // Keeps the windows painting and responding while this thread waits. Handlers of other
        // events can run here too, so callers must expect state to change during the wait.
        QApplication::processEvents();
        if (status.code != ConvStatus::kUnitFailure)
            return true;
        // Widened to 64 bits before multiplying, so a large number of seconds does not overflow an
        // int.
        if (timer.elapsed() >= qint64(Seconds) * 1000)
            return false;
        // The pause keeps the loop from using up the processor; with 20 ms a round, a 30 second
        // wait asks at most about 1500 times.
        QThread::msleep(20);
    }
}

// Gives "" for a null unit or one that cannot describe itself. The name only completes a window
// caption, so a failure here does not stop the transfer.
QString GetUnitName(IConvApp *Unit)
{
    if (!Unit)
        return QString();
    QVariant info;
    if (!Unit->GetUnitInfo(QVariantList {QString()}, info).ok())
        return QString();
    return ConvList::atPath(info, QStringLiteral("unitName")).toString();
}

} // namespace mdlZavConvGeneral
