#pragma once

#include <QString>
#include <QVariantList>

#include <functional>

class Database;

namespace mdlReadWrite {

// The archive writes of one conversion, in one transaction: a header is never
// left without its goods and transport-means rows. The outermost write
// attaches the transport-documents file to the archive as "transp" (its path
// bound) once it holds the archive's write lock, and detaches it after the
// commit (a file read inside a transaction cannot be detached there); a write
// inside another one is a savepoint of it. Not committed, it is rolled back
// when it goes.
class ConversionWrite
{
public:
    // A lock at the start asks Retry or Cancel (place names it); begun() is false after Cancel.
    explicit ConversionWrite(const QString &place);
    ~ConversionWrite();
    ConversionWrite(const ConversionWrite &) = delete;
    ConversionWrite &operator=(const ConversionWrite &) = delete;

    bool begun() const { return m_begun; }
    // False when the user cancelled a lock at the commit (then everything is rolled back).
    bool commit();
    void rollback();

    // Whether the transport-documents file is attached as "transp" to the archive.
    static bool transpAttached();

private:
    QString m_place;
    bool m_begun = false;
    bool m_outermost = false;
    bool m_attached = false;
};

// Runs one write of a conversion. A lock failure asks Retry or Cancel: false
// after Cancel (the conversion ends). Another failure is reported with place
// and the conversion goes on (true).
bool WriteStep(const std::function<bool()> &step, const QString &place = QString());

// A statement on the archive through WriteStep.
bool ArchiveStatement(const QString &jetSql, const QVariantList &values, const QString &place = QString());

} // namespace mdlReadWrite
