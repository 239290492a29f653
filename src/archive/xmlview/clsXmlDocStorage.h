#pragma once

#include <QString>

// One XML text per document key in the archive's table XmlDocs.
class clsXmlDocStorage
{
public:
    QString DeclId() const { return m_declId; }
    void setDeclId(const QString &declId) { m_declId = declId; }
    // The stored text, "" when there is none.
    QString XML() const;
    // Stores the text under the key; false (and nothing stored) on a database failure.
    bool setXML(const QString &xml);

private:
    QString m_declId;
};
