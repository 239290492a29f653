#pragma once

#include <QString>

class Recordset;

// One column of a grid whose values come from another table: the lookup
// field, the lookup query (or "." and the field of another definition whose
// lookup it shares), the database that holds it, and the criterion templates
// that join the lookup records to the grid's row ("ND={ND}") and back.
class clsUnboundColumnFetchInfo
{
public:
    QString FieldName;
    QString RecordSource;
    QString DataBaseName;
    QString JoinOn;
    QString JoinBack;
    QString Caption;

    // Fills the definition from the current record of a settings table
    // (clf_id, clf_fld, RecordSource, DataBaseName, JoinOn, Caption).
    void Initialize(Recordset &DataRecord);

    QString RecordSourceRefer() const;
    static QString RecordSourceReferMake(const QString &FieldNameReferTo);
    bool RecordSourceReferExists() const;
    bool ValidJoin() const;
    // The lookup field's name when it is a number (a classifier id), else the stored id.
    int ClfIdReference() const;
    void setClfIdReference(int id) { m_clfId = id; }

private:
    int m_clfId = 0;
};
