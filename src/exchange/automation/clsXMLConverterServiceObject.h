#pragma once

#include "exchange/automation/AutomationObject.h"

#include <QDBusObjectPath>
#include <QDBusVariant>

#include <memory>

class clsXMLConverterService;

// The program's converter unit for a client on the bus: the members of both unit interfaces on
// one object, under their own names. Params, Filter, Values and Results are name/value lists or
// row values in the encoding of AutomationValues.h. What a member gives back by reference comes
// back as its answers: Results always (unset where the member sets none), and before it the
// table interface (GetDBInterf: the path of this same object), the field names (GetFields) or
// the row values (RowValues, UpdateRow). A failure is the error reply QEN.Error.Failed
// (0x80040201, also the end of the rows), a cancelled choice QEN.Error.Cancelled (0x8004020A),
// with the unit's description. The unit works only on the program's own databases: no client
// names a database or a file. Its open tables go with the object; so does a load the converter
// did not end as done.
class clsXMLConverterServiceObject : public AutomationObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "QEN.clsXMLConverterService")
public:
    explicit clsXMLConverterServiceObject(const QString &owner, QObject *parent = nullptr);
    ~clsXMLConverterServiceObject() override;

    // The unit counts as an automation client of the program itself.
    bool countsItself() const override { return true; }

public Q_SLOTS:
    QDBusVariant GetUnitInfo(const QDBusVariant &Params);
    QDBusVariant GetDBInterf(const QDBusVariant &Params, QDBusObjectPath &dbInterf);
    QDBusVariant SetParams(const QDBusVariant &Params);
    void IsReady();
    QDBusVariant SelectDocument(const QDBusVariant &Params);
    QDBusVariant CustomAction(const QDBusVariant &Params);

    QDBusVariant OpenTable(const QString &TableName, const QDBusVariant &Params);
    QDBusVariant SetFilter(const QDBusVariant &Filter, const QDBusVariant &Params);
    QDBusVariant GetFields(const QDBusVariant &Params, QDBusVariant &Results);
    QDBusVariant RowValues(const QDBusVariant &Params, QDBusVariant &Results);
    QDBusVariant CloseTable(const QDBusVariant &Params);
    QDBusVariant UpdateRow(const QDBusVariant &Values, const QDBusVariant &Params, QDBusVariant &Results);

    // The unit's own members; methods, not bus properties, so that only the client reaches them.
    bool ModeAddNewOnly();
    void setModeAddNewOnly(bool value);
    qint16 LastLoadedJournalId();
    void setUseVrkArc(const QString &text);

private:
    // Runs a member of the unit for the owner: its results on the bus, or the error reply.
    template<typename Member>
    QDBusVariant run(Member member);

    std::unique_ptr<clsXMLConverterService> m_unit;
};
