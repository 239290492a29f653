#pragma once

#include <QString>
#include <QStringList>

// The archive side of the forms' XML mode: the plain boxes already filled are
// moved into the structured columns when the user switches a document to XML
// mode, and the presented documents of box 44 go back into their plain goods
// columns before a DBF file set is written.
namespace mdlXmlView {

// Asks whether the filled plain boxes should be moved; on Yes moves the header's
// addresses and identity cards, the drivers and the presented documents.
void AskMigrateToXml(int JournalId, const QString &ND);

void MigrateToXml_MainTable(int JournalId, const QString &ND);
void MigrateToXml_DriversTable(int JournalId, const QString &ND);
void MigrateToXml_PresDocsTable(int JournalId, const QString &ND);

// Box 44 of every goods row of the document from its presented documents.
bool MigrateBackToDbf_PresDocsTable(int JournalId, const QString &ND);
// The same for every archive number of the current document kind.
void MigrateBackToDbf_Docs(const QStringList &NdCollection);

} // namespace mdlXmlView
