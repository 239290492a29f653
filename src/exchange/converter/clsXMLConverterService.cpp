/*
 * Answers the XML converter's calls about the program: its paths, its parameters, the database to
 * work on, the choice of documents and the transaction around a load. Bodies that can fail run
 * inside guarded, which turns a Thrown from raise, fail or failSilently into a returned status.
 * SetParams picks the database, so it belongs before GetDBInterf, which connects and notes the
 * scheme whose journal new documents are numbered in. beginLoad opens one transaction and EndLoad
 * closes it, called from CustomAction or, at the latest, from the destructor.
 */
#include "exchange/converter/clsXMLConverterService.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "archive/chooser/ChoiceDocFormInstall.h"
#include "archive/external/mdlExternalArc.h"
#include "exchange/converter/ConvUnitTable.h"
#include "exchange/converter/mdlZavConvGeneral.h"
#include "exchange/converter/mdlZavConvXsd.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/system/ProgramTitle.h"
#include "platform/converter/ConvParamList.h"
#include "shell/app/mdlMain.h"
#include "shell/databases/ProgramDatabases.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool isEmptyText(const QVariant &value)
{
    // Zero and false are values here, since their text is not empty.
    return !value.isValid() || value.isNull() || value.toString().isEmpty();
}

// A text read as a Boolean as a script would: "True"/"False", or a number not 0.
bool textAsBoolean(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double n = t.toDouble(&ok);
    return ok && n != 0;
}

QVariantList row(const QString &name, const QVariant &value)
{
    // A name/value pair as the converter's lists hold it. Callers that append one to a list wrap
    // it in QVariant, because << with a bare QVariantList would add the name and the value as two
    // separate elements.
    return QVariantList {name, value};
}

} // namespace

clsXMLConverterService::clsXMLConverterService()
{
    // Counts this unit as a client of the program for its whole life; the destructor's release
    // must stay paired with it.
    mdlMain::AddAutomationClient();
}

clsXMLConverterService::~clsXMLConverterService()
{
    // EndLoad returns early when no load is open, so the recordsets of a unit that only read are
    // let go here, before the client is released.
    m_tables.clear();
    // A load the converter did not finish leaves nothing behind.
    EndLoad(false);
    mdlMain::ReleaseAutomationClient();
}

void clsXMLConverterService::setUseVrkArc(const QString &text)
{
    m_useVrkArc = textAsBoolean(text);
}

QVariant clsXMLConverterService::GetParamByName(const QVariant &Params, const QString &Name)
{
    return ConvList::valueNoCase(Params, Name);
}

ConvStatus clsXMLConverterService::guarded(const std::function<void()> &body)
{
    // Only Thrown becomes a status; an exception of another type passes through to the caller.
    try {
        body();
    } catch (const Thrown &thrown) {
        return thrown.status;
    }
    return ConvStatus::success();
}

void clsXMLConverterService::raise(quint32 code, const QString &description)
{
    throw Thrown {ConvStatus::failure(code, QString::fromLatin1(kSource), description)};
}

// --- failures ---

void clsXMLConverterService::record(const QString &operation, const QString &context)
{
    // A pending error is worked into the text and then cleared, so that the next failure does not
    // report it again. With error 5 pending in OpenTable the text begins "Ошибка 5 в функции
    // OpenTable: ".
    if (PendingError::isSet()) {
        m_description = QStringLiteral("Ошибка ") + QString::number(PendingError::number()) + QStringLiteral(" в функции ")
            + operation + QStringLiteral(": ") + PendingError::description();
        if (!context.isEmpty())
            m_description += QLatin1Char('\n') + context;
    } else {
        m_description = QStringLiteral("Ошибка в функции ") + operation;
        if (!context.isEmpty())
            m_description += QStringLiteral(": ") + context;
    }
    PendingError::clear();
    if (m_withDialogs)
        MsgBox(m_description, MessageSeam::Exclamation);
}

void clsXMLConverterService::fail(const QString &operation, const QString &context)
{
    // Recording comes first because it builds m_description, the text the thrown status carries.
    record(operation, context);
    raise(ConvStatus::kUnitFailure, m_description);
}

void clsXMLConverterService::failSilently()
{
    raise(ConvStatus::kUnitFailure, QString());
}

// --- the database ---

Database *clsXMLConverterService::WorkingDatabase() const
{
    // The external archive takes precedence when both flags are set. A closed database counts as
    // missing, so callers get an open one or null.
    Database *db = m_useExternalArc ? mdlExternalArc::gExternalArchiveDb.get()
        : m_useVrkArc               ? gVrkDb.get()
                                    : gArchiveDb.get();
    return db && db->isOpen() ? db : nullptr;
}

Database &clsXMLConverterService::database()
{
    Database *db = WorkingDatabase();
    if (!db)
        fail(QStringLiteral("ConnectToArc"), QStringLiteral("при подключении к базе данных"));
    return *db;
}

bool clsXMLConverterService::openExternalArc()
{
    const QString operation = QStringLiteral("OpenExternalArc");
    // The external archive sits in a global and outlives the unit; when it is already open, the
    // path is not examined again.
    if (mdlExternalArc::gExternalArchiveDb && mdlExternalArc::gExternalArchiveDb->isOpen())
        return true;
    const QString folder = mdlExternalArc::ExternalFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        record(operation, QStringLiteral("путь к внешнему архиву указан неверно."));
        return false;
    }
    const QString file = mdlExternalArc::ExternalFile();
    if (!QFileInfo::exists(Database::resolveFile(file))) {
        record(operation, QStringLiteral("в каталоге ") + folder + QStringLiteral(" внешний архив не найден"));
        return false;
    }
    auto db = std::make_unique<Database>();
    if (!db->open(Database::resolveFile(file))) {
        record(operation);
        return false;
    }
    // Handed to the global only once it is open, so a failed attempt leaves the global as it was.
    mdlExternalArc::gExternalArchiveDb = std::move(db);
    return true;
}

void clsXMLConverterService::connectToArc()
{
    // Only the external archive is opened on demand; the other two must already be open.
    const bool ok = m_useExternalArc ? openExternalArc() : WorkingDatabase() != nullptr;
    if (!ok)
        fail(QStringLiteral("ConnectToArc"), QStringLiteral("при подключении к базе данных"));
}

// --- IConvApp ---

ConvStatus clsXMLConverterService::GetUnitInfo(const QVariant &, QVariant &Results)
{
    return guarded([&] {
        QString schemes = mdlZavConvGeneral::GetXsdSchemesDir(QString());
        // A missing schemes folder is recorded but does not fail the call: the converter still
        // gets the program title, with an empty path.
        if (!QFileInfo(schemes).isDir()) {
            record(QStringLiteral("GetSchemeDir"), QStringLiteral("не найден каталог схем ") + schemes);
            schemes.clear();
        }
        Results = QVariantList {row(QStringLiteral("unitName"), ProgramTitle()), row(QStringLiteral("schemesPath"), schemes)};
    });
}

ConvStatus clsXMLConverterService::GetDBInterf(const QVariant &Params, QVariant &, IAppDB *&dbInterf)
{
    return guarded([&] {
        connectToArc();
        // The unit itself is the table interface, so the pointer is good only as long as the unit
        // lives.
        dbInterf = this;
        const QVariant scheme = ConvList::atPath(Params, QStringLiteral("schemeId"));
        // An absent schemeId is accepted and gives an empty scheme; only a value that cannot be
        // read as text is refused.
        if (scheme.isValid() && !scheme.canConvert<QString>())
            fail(QStringLiteral("GetDBInterf"),
                 QStringLiteral("при получении модулем от конвертера имени схемы передаваемого документа"));
        m_schemeId = scheme.toString();
        m_schemeJournal = mdlZavConvXsd::GetSchemeJournalId(m_schemeId);
    });
}

ConvStatus clsXMLConverterService::SetParams(const QVariant &Params, QVariant &)
{
    return guarded([&] {
        // Rows of fewer than two elements and unknown names are skipped without a failure, and a
        // parameter that is not passed keeps its earlier value.
        for (const QVariant &r : Params.toList()) {
            const QVariantList pair = r.toList();
            if (pair.size() < 2)
                continue;
            const QString name = pair.at(0).toString().toUpper();
            const QVariant &value = pair.at(1);
            if (name == QLatin1String("WITHDIALOGS"))
                m_withDialogs = value.toDouble() != 0;
            else if (name == QLatin1String("STATEWINHANDLE"))
                m_stateWinHandle = qint32(value.toLongLong());
            else if (name == QLatin1String("PARENTWINHANDLE"))
                m_parentWinHandle = qint32(value.toLongLong());
            else if (name == QLatin1String("DOPPARAMS"))
                for (const QVariant &inner : value.toList()) {
                    const QVariantList p = inner.toList();
                    const QString key = p.value(0).toString().toUpper();
                    // The sense is inverted: a local-database flag of 0 selects the external
                    // archive. Both keys set the same member, so when both are given the later one
                    // decides.
                    if (key == QLatin1String("_S_LOCALDB") || key == QLatin1String("_D_LOCALDB"))
                        m_useExternalArc = p.value(1).toDouble() == 0;
                }
        }
    });
}

ConvStatus clsXMLConverterService::IsReady()
{
    return guarded([&] {
        if (!gStartupDone)
            raise(ConvStatus::kUnitFailure, QStringLiteral("Program is not yet loaded"));
    });
}

ConvStatus clsXMLConverterService::CustomAction(const QVariant &Params, QVariant &)
{
    const QVariant end = ConvList::valueNoCase(Params, QStringLiteral("transferEnd"));
    // Only the exact text "done" keeps the load, any other value given drops it, and without the
    // parameter an open load goes on.
    if (end.isValid())
        EndLoad(end.toString() == QLatin1String("done"));
    return ConvStatus::success();
}

void clsXMLConverterService::beginLoad()
{
    if (m_loadDb)
        return;
    Database &db = database();
    PendingError::clear();
    if (!db.beginTrans())
        fail(QStringLiteral("UpdateRow"));
    // Pointer and serial are kept together because the connection may close before the load ends.
    // EndLoad passes both to ifStillOpen and works only with what that returns.
    m_loadDb = &db;
    m_loadSerial = db.serial();
}

void clsXMLConverterService::EndLoad(bool keep)
{
    Database *db = m_loadDb ? Database::ifStillOpen(m_loadDb, m_loadSerial) : nullptr;
    // Cleared at once, so that a second call, such as the destructor's after a finished transfer,
    // finds nothing to end.
    m_loadDb = nullptr;
    if (!db)
        return;
    // The tables' recordsets go first, so that none stays open across the commit or rollback.
    m_tables.clear();
    if (keep && db->commitTrans())
        return;
    // A failed commit also arrives here. It is recorded before the rollback, as the pending error
    // that describes it is cleared afterwards.
    if (keep)
        record(QStringLiteral("UpdateRow"), QStringLiteral("при сохранении загруженного документа"));
    db->rollback();
    PendingError::clear();
}

ConvStatus clsXMLConverterService::SelectDocument(const QVariant &Params, QVariant &Results)
{
    return guarded([&] {
        const QString operation = QStringLiteral("SelectDocument");
        const QString scheme = GetParamByName(Params, QStringLiteral("schemeId")).toString();
        if (scheme.isEmpty())
            fail(operation, QStringLiteral("не задано имя схемы"));
        m_schemeId = scheme;
        ChoiceDocFormRuns::DocumentSelection selection;
        selection.isGtd = false;
        if (m_useVrkArc) {
            selection.purpose = ChoiceDocForm::PurposeFromVrkDecl;
            selection.kind = -1;
        } else {
            selection.purpose = m_useExternalArc ? ChoiceDocForm::PurposeReadExternal : ChoiceDocForm::PurposeSample;
            selection.kind = mdlZavConvXsd::GetSchemeJournalId(scheme);
        }
        // Connecting before the dialog opens makes an unreachable database fail here, not after
        // the user has chosen.
        connectToArc();
        ChoiceDocFormRuns::ChooseDocumentSelection(selection);
        // Cancelling has a status of its own and goes through raise, not fail, so that no message
        // is shown for it.
        if (selection.choice.isEmpty() || selection.selectedValues.isEmpty())
            raise(ConvStatus::kCancelled, QString());

        // The fields asked for that the first chosen document has a value of.
        const auto valueOf = [](const QVariantMap &values, const QString &field) {
            for (auto it = values.constBegin(); it != values.constEnd(); ++it)
                if (it.key().compare(field, Qt::CaseInsensitive) == 0)
                    return it.value();
            return QVariant();
        };
        // The first document settles the fields for the whole selection: one that is empty there
        // is left out of the others too, so that every ID list has the same fields.
        QStringList fields;
        for (const QVariant &r : GetParamByName(Params, QStringLiteral("resultFields")).toList()) {
            const QString field = r.toList().value(0).toString();
            if (!field.isEmpty() && !isEmptyText(valueOf(selection.selectedValues.first(), field)))
                fields << field;
        }
        // With two documents and the field "ND" the list is {"0", {{"ID", {{"ND", first}}}}}
        // followed by {"1", {{"ID", {{"ND", second}}}}}.
        QVariantList documents;
        for (int i = 0; i < selection.selectedValues.size(); ++i) {
            QVariantList idFields;
            for (const QString &field : fields)
                idFields << QVariant(row(field, valueOf(selection.selectedValues.at(i), field)));
            documents << QVariant(row(QString::number(i), QVariantList {QVariant(row(QStringLiteral("ID"), idFields))}));
        }
        // A missing direction reads as 0 and so names the result srcDocId.
        const int direction = GetParamByName(Params, QStringLiteral("direction")).toInt();
        Results = QVariantList {QVariant(row(direction == 0 ? QStringLiteral("srcDocId") : QStringLiteral("destDocId"), documents))};
    });
}
