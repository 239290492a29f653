#pragma once

#include "forms/declaration/TdFormFixture.h" // type()
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"
#include "support/TestDocumentHost.h"

#include "documents/kinds/CurrentDocument.h"
#include "documents/session/DocumentSession.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "forms/pages/PageDocForm.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The declaration forms' archive (the program's own schema, workplace "07"), with the
// main window in small whose kind and number the page forms show.
class PageFormFixture : public TdFormFixture
{
protected:
    void TearDown() override
    {
        CurrentDocument::CloseSession();
        TdFormFixture::TearDown();
    }

    // The document of the kind current, as the main window opens it.
    DocumentSession *openDocument(int kind, const QString &nd)
    {
        host.kind = kind;
        host.nd = nd;
        return CurrentDocument::OpenSession(kind, nd);
    }

    // A form made by the test, shown and activated as the active window, the way the main window activates it.
    template <class Form> std::unique_ptr<Form> showActive()
    {
        auto form = std::make_unique<Form>();
        form->resize(800, 600);
        form->show();
        QApplication::setActiveWindow(form.get());
        form->Form_Activate();
        return form;
    }

    QLineEdit *box(PageDocForm &form, const char *field)
    {
        return qobject_cast<QLineEdit *>(form.FindGrafa(QString::fromLatin1(field)));
    }

    TestDocumentHost host;
};
