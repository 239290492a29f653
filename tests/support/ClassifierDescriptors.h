#pragma once

#include "foundation/db/Database.h"
#include "reference/classifiers/mdlClassificatorCommon.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/settings/DirectorySettings.h"

#include <QFileInfo>

#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

// The system database of the program's schema holding only the classifier descriptors a test names, read
// as at start-up, and the reference database beside it for their bodies (made when it is not there); the
// program's descriptors are gone while it lives.
class ClassifierDescriptors
{
public:
    struct Row
    {
        QString form;   // FormName, upper case as the caller's name
        QString field;  // ObjectDataField
        QString body;   // ClfBody, told apart by the test
        QString fields; // ClfFields
    };

    ClassifierDescriptors(const QString &file, const QList<Row> &rows) : m_referenceDir(gReferenceDir)
    {
        gReferenceDir = QFileInfo(file).absolutePath();
        if (!QFileInfo::exists(Utilities::NsiDatabasePath())) {
            EXPECT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("NSI"), Utilities::NsiDatabasePath()));
        }
        EXPECT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("SYSQEN"), file));
        {
            Database db;
            EXPECT_TRUE(db.open(file));
            EXPECT_TRUE(db.execute(QStringLiteral("DELETE FROM CLASSIF_QEN")));
            EXPECT_TRUE(db.execute(QStringLiteral("DELETE FROM CLASSIF_QEN_JOINS")));
            int id = 1;
            for (const Row &r : rows)
                EXPECT_TRUE(db.execute(QStringLiteral("INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfBody, "
                                                      "ClfFields) VALUES (?, ?, ?, ?, ?)"),
                                       {id++, r.form, r.field, r.body, r.fields}));
        }
        gSystemDb = std::make_unique<Database>();
        EXPECT_TRUE(gSystemDb->open(file));
        mdlClassificatorCommon::OpenClassifDescriptors();
    }
    ~ClassifierDescriptors()
    {
        mdlClassificatorCommon::CloseClassifDescriptors();
        gSystemDb.reset();
        gReferenceDir = m_referenceDir;
    }
    ClassifierDescriptors(const ClassifierDescriptors &) = delete;
    ClassifierDescriptors &operator=(const ClassifierDescriptors &) = delete;

private:
    QString m_referenceDir;
};
