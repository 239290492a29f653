#pragma once

#include <QString>

#include <memory>

class EdPiClient;
class EdPiStatus;

// One sending of one XML file to the monitor: the document type from the root,
// the action begun in the document's status, the message identifiers written
// into the file, the file handed over, and the status read afresh.
class EdPiSend
{
public:
    explicit EdPiSend(EdPiClient &client);

    // status is replaced by the row as the monitor's callbacks left it.
    bool SendFile(const QString &fileName, std::unique_ptr<EdPiStatus> &status);

    // The root names that may be sent, as they are spelled.
    static const QStringList &DocTypes();
    // The listed type of a root name, compared without regard to letter case; "" for none.
    static QString ListedDocType(const QString &rootName);

private:
    EdPiClient &m_client;
};
