#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

// The answer of a converter member: success, or a failure code with its
// source and description. 0x80040201 is any failure of a unit (also "not
// ready yet" and the end of data in RowValues), 0x8004020A a cancellation
// by the user, which passes without a message everywhere.
struct ConvStatus
{
    static constexpr quint32 kUnitFailure = 0x80040201u;
    static constexpr quint32 kCancelled = 0x8004020Au;
    // Nothing to transfer: the source gave no document. Passes without a message.
    static constexpr quint32 kNothingToTransfer = 0x80040208u;
    // A transfer the converter itself could not run (parameters, a file, a transformation).
    static constexpr quint32 kEngineFailure = 0x80040210u;

    quint32 code = 0;
    QString source;
    QString description;

    bool ok() const { return code == 0; }
    bool cancelled() const { return code == kCancelled; }
    static ConvStatus success() { return ConvStatus(); }
    static ConvStatus failure(quint32 code, const QString &source, const QString &description)
    {
        return ConvStatus{code, source, description};
    }
};

class IAppDB;

// A converter unit: a program that offers its documents to the converter.
// Members in slot order. Params is a name/value list (or Empty), Results a
// value the member may fill.
class IConvApp
{
public:
    virtual ~IConvApp() = default;

    // Results: ("unitName", title) and ("schemesPath", the unit's scheme folder).
    [[nodiscard]] virtual ConvStatus GetUnitInfo(const QVariant &Params, QVariant &Results) = 0;
    // Checks the unit's database, takes "schemeId" from Params and gives the table interface.
    [[nodiscard]] virtual ConvStatus GetDBInterf(const QVariant &Params, QVariant &Results, IAppDB *&dbInterf) = 0;
    [[nodiscard]] virtual ConvStatus SetParams(const QVariant &Params, QVariant &Results) = 0;
    // kUnitFailure while the unit is not ready.
    [[nodiscard]] virtual ConvStatus IsReady() = 0;
    // Lets the user choose documents; Results: one row ("srcDocId" or, with
    // "direction" 1, "destDocId"; a list of rows (index text, (("ID", key
    // fields)))). kCancelled when the user chose none.
    [[nodiscard]] virtual ConvStatus SelectDocument(const QVariant &Params, QVariant &Results) = 0;
    [[nodiscard]] virtual ConvStatus CustomAction(const QVariant &Params, QVariant &Results) = 0;
};

// The tables of a unit. Every table member acts on the table opened last.
class IAppDB
{
public:
    virtual ~IAppDB() = default;

    // Opens the table on top of those open; Params "NeedKeyFields": a list
    // whose rows name the fields UpdateRow gives back.
    [[nodiscard]] virtual ConvStatus OpenTable(const QString &TableName, const QVariant &Params, QVariant &Results) = 0;
    // Narrows the table to the rows with these (field, value) rows.
    [[nodiscard]] virtual ConvStatus SetFilter(const QVariant &Filter, const QVariant &Params, QVariant &Results) = 0;
    // Fields := the field names in table order (a QVariantList of texts).
    [[nodiscard]] virtual ConvStatus GetFields(QVariant &Fields, const QVariant &Params, QVariant &Results) = 0;
    // Values := the current row's values in table order, then the next row;
    // kUnitFailure at the end.
    [[nodiscard]] virtual ConvStatus RowValues(QVariant &Values, const QVariant &Params, QVariant &Results) = 0;
    [[nodiscard]] virtual ConvStatus CloseTable(const QVariant &Params, QVariant &Results) = 0;
    // Writes one row (values in table order) and gives back in Values the
    // stored values of the key fields named at OpenTable.
    [[nodiscard]] virtual ConvStatus UpdateRow(QVariant &Values, const QVariant &Params, QVariant &Results) = 0;
};

Q_DECLARE_METATYPE(IConvApp *)
