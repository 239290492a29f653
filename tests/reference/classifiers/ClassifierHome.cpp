/*
 * Builds a small but real working environment for the classifier tests and takes it down again.
 * SetUp creates the reference and firms databases from their schema scripts and a system database
 * with empty descriptor tables, then opens them through the program's global handles. Descriptor
 * rows are written over a separate connection, because the global system database is read-only,
 * and are then loaded again so that the classifier code sees them. All state that outlives a test
 * sits in globals, which TearDown clears.
 */
#include "ClassifierHome.h"

#include "foundation/db/Database.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/ui/BoundBoxes.h"
#include "reference/classifiers/mdlClassificatorCommon.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QDir>
#include <QLineEdit>
#include <QStringList>

namespace {

// Flags and counts default to 0, so a test names only the columns it cares about. The ID is the
// key that clf_id in the joins table refers to.
const char *const kDescriptorTables =
    "CREATE TABLE CLASSIF_QEN (ID INTEGER PRIMARY KEY, FormName VARCHAR(64) COLLATE JETNOCASE,"
    " ObjectName VARCHAR(64) COLLATE JETNOCASE, ObjectDataField VARCHAR(64) COLLATE JETNOCASE,"
    " AutoEnrich BOOLEAN DEFAULT 0, ClfFields VARCHAR(255) COLLATE JETNOCASE,"
    " HiddenFieldsOnForm VARCHAR(255) COLLATE JETNOCASE, DisabledFieldsOnForm VARCHAR(255) COLLATE JETNOCASE,"
    " ClfBody TEXT COLLATE JETNOCASE, ClfBodyNew TEXT COLLATE JETNOCASE, ClfCaption VARCHAR(255) COLLATE JETNOCASE,"
    " AltClfBody TEXT COLLATE JETNOCASE, AltClfBodyNew TEXT COLLATE JETNOCASE,"
    " AltClfCaption VARCHAR(255) COLLATE JETNOCASE, FooterDataField VARCHAR(64) COLLATE JETNOCASE,"
    " VisFieldsCount SMALLINT DEFAULT 0, FormCaption VARCHAR(255) COLLATE JETNOCASE, isArcQuery BOOLEAN DEFAULT 0,"
    " AltDbName VARCHAR(255) COLLATE JETNOCASE, AllowAddNew BOOLEAN DEFAULT 0, ClfType BYTE DEFAULT 0,"
    " RestoreDataProcName VARCHAR(64) COLLATE JETNOCASE);"
    "CREATE TABLE CLASSIF_QEN_JOINS (clf_id INTEGER, clf_fld VARCHAR(64) COLLATE JETNOCASE,"
    " RecordSource VARCHAR(255) COLLATE JETNOCASE, DataBaseName VARCHAR(255) COLLATE JETNOCASE,"
    " JoinOn VARCHAR(255) COLLATE JETNOCASE, Caption VARCHAR(255) COLLATE JETNOCASE,"
    " UpdateConstant VARCHAR(255) COLLATE JETNOCASE);";

} // namespace

void ClassifierHome::SetUp()
{
    RegistryStore::instance().reload();
    for (const char *folder : {"sys", "nsi", "vrk", "arc"})
        QDir(home.path()).mkpath(QLatin1String(folder));
    // The folder globals are set before the first database path is asked for, so that the paths
    // lead into this test's temporary home.
    gSystemDir = home.filePath(QStringLiteral("sys"));
    gReferenceDir = home.filePath(QStringLiteral("nsi"));
    gVrkDir = home.filePath(QStringLiteral("vrk"));
    gArchiveDir = home.filePath(QStringLiteral("arc"));
    gWorkPlace = QStringLiteral("01");
    ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("NSI"), Utilities::NsiDatabasePath()));
    ASSERT_TRUE(Utilities::OpenNsiDatabase());
    ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("VRK"), Utilities::VrkDatabasePath()));
    gVrkDb = std::make_unique<Database>();
    ASSERT_TRUE(gVrkDb->open(Utilities::VrkDatabasePath()));
    {
        Database system;
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(system.open(Utilities::SystemDatabasePath(), create));
        ASSERT_TRUE(system.executeScript(QLatin1String(kDescriptorTables)));
    }
    gSystemDb = std::make_unique<Database>();
    Database::Options readOnly;
    readOnly.readOnly = true;
    ASSERT_TRUE(gSystemDb->open(Utilities::SystemDatabasePath(), readOnly));
    // The descriptor rows spell this name TESTFORM, so finding a form's descriptors must not
    // depend on case.
    form.setObjectName(QStringLiteral("TestForm"));
}

void ClassifierHome::TearDown()
{
    // The descriptors are closed while the system database they were read from is still open; the
    // database handles go afterwards.
    mdlClassificatorCommon::CloseClassifDescriptors();
    gClfValues.clear();
    gClfResponse.clear();
    gSystemDb.reset();
    gVrkDb.reset();
    gReferenceDb.reset();
    PendingError::clear();
    RegistryStore::instance().reload();
}

// Builds an INSERT with one numbered mark per column; FormName and ID give "(FormName,ID) VALUES
// (?1,?2)". QMap returns keys and values in the same key order, which keeps each value with its
// column. Table and column names are pasted into the text, so they must be plain identifiers.
void ClassifierHome::insert(const QString &table, const QMap<QString, QVariant> &columns)
{
    Database system;
    ASSERT_TRUE(system.open(Utilities::SystemDatabasePath()));
    QStringList marks;
    for (int i = 1; i <= columns.size(); ++i)
        marks << QStringLiteral("?%1").arg(i);
    ASSERT_TRUE(system.executeScript(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (")
                                         + QStringList(columns.keys()).join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
                                         + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                                     columns.values()));
}

// Adds the next free ID to a copy of the row, replacing an ID the caller may have given, and
// reloads before returning. The first call returns 1, the next 2. The assertions sit in insert
// because a fatal gtest assertion needs a void function.
int ClassifierHome::descriptor(const QMap<QString, QVariant> &columns)
{
    QMap<QString, QVariant> row = columns;
    row.insert(QStringLiteral("ID"), m_nextId);
    insert(QStringLiteral("CLASSIF_QEN"), row);
    reload();
    return m_nextId++;
}

// The caller supplies clf_id itself, taken from what descriptor returned.
void ClassifierHome::join(const QMap<QString, QVariant> &columns)
{
    insert(QStringLiteral("CLASSIF_QEN_JOINS"), columns);
    reload();
}

void ClassifierHome::reload() { mdlClassificatorCommon::OpenClassifDescriptors(); }

void ClassifierHome::onReference(const QString &sql) { ASSERT_TRUE(gReferenceDb->executeScript(sql)); }

// The form owns the box, so tests keep the plain pointer and never delete it. The binding to the
// data field is what links the box to a descriptor's ObjectDataField.
QLineEdit *ClassifierHome::box(const QString &name, const QString &field)
{
    auto *edit = new QLineEdit(&form);
    edit->setObjectName(name);
    BoundBoxes::bind(edit, field);
    return edit;
}
