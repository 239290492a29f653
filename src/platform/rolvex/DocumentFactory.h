#pragma once

#include "foundation/ui/DialogSeam.h"

#include <QDialog>
#include <QString>

class QTableWidget;

namespace Rolvex {

// The border-station program's form of a document package: the package's name and its documents
// (kind, key, number) as the transport-documents database lists them.
class PackageForm : public QDialog
{
    Q_OBJECT
public:
    PackageForm(const QString &databasePath, int packageId, QWidget *parent = nullptr);

    bool found() const { return m_found; }
    QTableWidget *documents() const { return m_documents; }

    using Answerer = DialogSeam::Answerers<PackageForm>::Answerer;
    static void setAnswerer(Answerer answerer) { DialogSeam::Answerers<PackageForm>::install(std::move(answerer)); }
    void ShowModal() { DialogSeam::Answerers<PackageForm>::run(*this); }

private:
    QTableWidget *m_documents = nullptr;
    bool m_found = false;
};

// Makes the package forms of one database.
class DocumentFactory
{
public:
    void Initialize(const QString &databasePath) { m_path = databasePath; }
    // Shows the package's form modally; readOnly is kept for the program's own use. False (with the
    // pending failure) when the database cannot be read.
    bool ShowPackageForm(int packageId, bool readOnly);

private:
    QString m_path;
};

} // namespace Rolvex
