#pragma once

#include "foundation/db/Recordset.h"
#include "platform/printprocessor/PrintRequests.h"

#include <QString>

#include <memory>
#include <vector>

class Database;

// The host's side of a run over real recordsets, for the tests of the shipped
// reports: the record requests, typed answers, answer files, addresses, the
// print options from the settings store and Like, as the print dialog serves
// them. Slot 0 stays empty.
class ArchiveRequests : public PrintRequests
{
public:
    explicit ArchiveRequests(const QString &answerFolder) : m_folder(answerFolder) {}

    // Opens a stored query (or a SELECT) of db into the next slot; false when it does not open.
    bool add(Database &db, const QString &source, const QVariantList &values = {});

    QString formPath;
    QStringList asked; // the request names, in order

    void Request(RequestCall &call) override;

private:
    Recordset *slot(int n) const;
    void record(RequestCall &call, const QString &name, Recordset &rs);
    void typed(RequestCall &call, Recordset &rs, const QString &field);
    void formatted(RequestCall &call, Recordset &rs, const QString &field, const QString &format);
    void joinedAddress(RequestCall &call, Recordset &rs, int party, int mode);
    QString answerFile(const QString &text) const;

    QString m_folder;
    std::vector<std::unique_ptr<Recordset>> m_slots = std::vector<std::unique_ptr<Recordset>>(1);
};
