/*
 * Forwards bus calls to one clsXMLConverterService unit held for the object's lifetime, decoding
 * arguments with fromBus and encoding answers with toBus. Calls that yield a status go through
 * run(), which checks the caller, marks the object busy and turns a failed status into an error
 * reply. The members share the unit, so what one call leaves in it, such as ModeAddNewOnly, is
 * there for the next. The plain accessors at the end check the caller themselves and bypass run(),
 * having no status to report.
 */
#include "exchange/automation/clsXMLConverterServiceObject.h"

#include "exchange/automation/AutomationValues.h"
#include "exchange/converter/clsXMLConverterService.h"
#include "foundation/errors/PendingError.h"

#include <QDBusMessage>

using AutomationValues::fromBus;
using AutomationValues::toBus;

clsXMLConverterServiceObject::clsXMLConverterServiceObject(const QString &owner, QObject *parent)
    : AutomationObject(owner, parent)
    , m_unit(std::make_unique<clsXMLConverterService>())
{
}

// Defined here, where clsXMLConverterService is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete the unit.
clsXMLConverterServiceObject::~clsXMLConverterServiceObject() = default;

// The member is called at once with an unset value to fill and has to return a ConvStatus, so the
// lambdas passed in may capture locals by reference.
template<typename Member>
QDBusVariant clsXMLConverterServiceObject::run(Member member)
{
    if (!fromOwner())
        return toBus(QVariant());
    const Busy busy(*this); // the choice of documents and the unit's messages wait for the user
    QVariant results;
    const ConvStatus status = member(results);
    // The reply is built from the status alone, so an error left pending by the unit is dropped
    // here and not carried into a later call.
    PendingError::clear();
    if (!status.ok())
        replyError(status.code, status.description);
    return toBus(results);
}

QDBusVariant clsXMLConverterServiceObject::GetUnitInfo(const QDBusVariant &Params)
{
    return run([&](QVariant &results) { return m_unit->GetUnitInfo(fromBus(Params.variant()), results); });
}

QDBusVariant clsXMLConverterServiceObject::GetDBInterf(const QDBusVariant &Params, QDBusObjectPath &dbInterf)
{
    return run([&](QVariant &results) {
        // The pointer itself is not sent to the client; it only tells whether the unit gave its
        // table interface. When it stays null, dbInterf is left as it came in.
        IAppDB *tables = nullptr;
        const ConvStatus status = m_unit->GetDBInterf(fromBus(Params.variant()), results, tables);
        if (tables)
            dbInterf = QDBusObjectPath(message().path()); // the table members are on this same object
        return status;
    });
}

QDBusVariant clsXMLConverterServiceObject::SetParams(const QDBusVariant &Params)
{
    return run([&](QVariant &results) { return m_unit->SetParams(fromBus(Params.variant()), results); });
}

void clsXMLConverterServiceObject::IsReady()
{
    run([&](QVariant &) { return m_unit->IsReady(); });
}

QDBusVariant clsXMLConverterServiceObject::SelectDocument(const QDBusVariant &Params)
{
    return run([&](QVariant &results) { return m_unit->SelectDocument(fromBus(Params.variant()), results); });
}

QDBusVariant clsXMLConverterServiceObject::CustomAction(const QDBusVariant &Params)
{
    return run([&](QVariant &results) { return m_unit->CustomAction(fromBus(Params.variant()), results); });
}

QDBusVariant clsXMLConverterServiceObject::OpenTable(const QString &TableName, const QDBusVariant &Params)
{
    return run([&](QVariant &results) { return m_unit->OpenTable(TableName, fromBus(Params.variant()), results); });
}

QDBusVariant clsXMLConverterServiceObject::SetFilter(const QDBusVariant &Filter, const QDBusVariant &Params)
{
    return run([&](QVariant &results) {
        return m_unit->SetFilter(fromBus(Filter.variant()), fromBus(Params.variant()), results);
    });
}

QDBusVariant clsXMLConverterServiceObject::GetFields(const QDBusVariant &Params, QDBusVariant &Results)
{
    // Filled by reference while run() works, so toBus(fields) has to come after it. For a caller
    // that run() turns away it stays unset.
    QVariant fields;
    Results = run([&](QVariant &results) { return m_unit->GetFields(fields, fromBus(Params.variant()), results); });
    return toBus(fields);
}

QDBusVariant clsXMLConverterServiceObject::RowValues(const QDBusVariant &Params, QDBusVariant &Results)
{
    // Handed back whatever the status was; a failure is reported by run() on its own.
    QVariant values;
    Results = run([&](QVariant &results) { return m_unit->RowValues(values, fromBus(Params.variant()), results); });
    return toBus(values);
}

QDBusVariant clsXMLConverterServiceObject::CloseTable(const QDBusVariant &Params)
{
    return run([&](QVariant &results) { return m_unit->CloseTable(fromBus(Params.variant()), results); });
}

QDBusVariant clsXMLConverterServiceObject::UpdateRow(const QDBusVariant &Values, const QDBusVariant &Params,
                                                     QDBusVariant &Results)
{
    // Goes in as the client's row and comes back as the unit leaves it. A caller that run() turns
    // away gets its own values back.
    QVariant values = fromBus(Values.variant());
    Results = run([&](QVariant &results) { return m_unit->UpdateRow(values, fromBus(Params.variant()), results); });
    return toBus(values);
}

bool clsXMLConverterServiceObject::ModeAddNewOnly()
{
    // Another caller reads false, whatever the unit holds.
    return fromOwner() && m_unit->ModeAddNewOnly;
}

void clsXMLConverterServiceObject::setModeAddNewOnly(bool value)
{
    if (fromOwner())
        m_unit->ModeAddNewOnly = value;
}

qint16 clsXMLConverterServiceObject::LastLoadedJournalId()
{
    // Another caller gets -1 without the unit being asked.
    return fromOwner() ? m_unit->LastLoadedJournalId() : qint16(-1);
}

void clsXMLConverterServiceObject::setUseVrkArc(const QString &text)
{
    if (fromOwner())
        m_unit->setUseVrkArc(text);
}
