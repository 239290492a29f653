#pragma once

#include "documents/kinds/mdlTdFormFormSetter.h"
#include "shell/settings/LetterSettings.h"
#include "foundation/db/Database.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/system/AppFolders.h"
#include "printing/pages/PagesForm.h"
#include "printing/catalogue/ReportCatalogue.h"
#include "printing/dialogs/PrintDialogLinks.h"
#include "printing/dialogs/PrintForm.h"
#include "printing/dialogs/RPTAdjust1Form.h"
#include "printing/dialogs/mdlPrintCommon.h"
#include "printing/host/JEPReportClass.h"
#include "shell/app/mdlMain.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"
#include "support/FakePrinters.h"
#include "support/PrintTree.h"
#include "support/SheetCounter.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"
#include "window/QENMDIForm.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>

#include <gtest/gtest.h>

// The print dialogs over a main window with an archive, the printers "Лазерный"
// (the default) and "Матричный", a report object on a copy of the shipped print
// folder whose sheets go to a counting PDF printer (the preview shows nothing,
// "Страницы" is answered "все"), and the shipped catalogue with every entry
// titled "Форма <index>".
class PrintDialogsHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistryStore::instance().reload();
        // This version has run here before: no window opens the help page of a first start.
        Utilities::StoreRunningVersion();
        windowHolder = std::make_unique<QENMDIForm>();
        printers = FakePrinters::install({QStringLiteral("Лазерный"), QStringLiteral("Матричный")},
                                         QStringLiteral("Лазерный"));
        mdlPrintCommon::ForgetPrinterState();
        for (const char *name : {"QEN", "VRK", "SYSQEN"}) {
            const QString file = home.filePath(QString::fromLatin1(name) + QStringLiteral(".db"));
            ASSERT_TRUE(SchemaTemplates::createFromScript(QString::fromLatin1(name), file));
            auto &db = QLatin1String(name) == QLatin1String("QEN") ? gArchiveDb
                : QLatin1String(name) == QLatin1String("VRK")      ? gVrkDb
                                                                   : gSystemDb;
            db = std::make_unique<Database>();
            ASSERT_TRUE(db->open(file));
        }
        ASSERT_TRUE(PrintTree::install(AppFolders::programDir()));
        const QString jep = home.filePath(QStringLiteral("JEP"));
        ASSERT_TRUE(PrintTree::copyFolder(QDir(AppFolders::programDir()).filePath(QStringLiteral("DISTR/JEP")), jep));
        sheets = std::make_unique<SheetCounter>(home.filePath(QStringLiteral("printed")));
        gReports = std::make_unique<JEPReportClass>();
        gReports->setPageOutput(sheets.get());
        gReports->setPreviewRunner([](DispJep &) {});
        gReports->setExtJEPDirectory(jep);
        ASSERT_TRUE(gReports->JEP_OK());
        PagesForm::setAnswerer([](PagesForm &pages) {
            pages.optPages.at(0)->setChecked(true);
            pages.cmdOK_Click();
        });
        InitReports();
        for (int i = 0; i < kReportCatalogueSize; ++i)
            gReportCatalogue[size_t(i)].Title = QStringLiteral("Форма %1").arg(i);
        gWorkPlace = QStringLiteral("01");
        gOrder1166 = false;
    }
    void TearDown() override
    {
        PrintForm::setAnswerer({});
        PagesForm::setAnswerer({});
        RPTAdjust1Form::setAnswerer({});
        gAllowMail = false;
        PrinterChoice::setPrinters(nullptr);
        PrinterChoice::setChooser(nullptr);
        mdlPrintCommon::ForgetPrinterState();
        gReports.reset();
        gArchiveDb.reset();
        gVrkDb.reset();
        gSystemDb.reset();
        gReportCatalogue = {};
        windowHolder.reset();
        RegistryStore::instance().reload();
    }

    // A document of kind with its goods items (box 32 numbers 1 .. goods) opened in the main window.
    void openDocument(int kind, int goods, const QString &nd = QStringLiteral("N1"))
    {
        ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN) VALUES (?, 'ЭК')"), {nd}));
        for (int g = 1; g <= goods; ++g)
            ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("INSERT INTO QENDOP (ND, G32) VALUES (?, ?)"), {nd, g}));
        window().setDocId(kind);
        window().setND(nd);
    }
    // A document form shown as the main window's active child (the declaration form's name, or another).
    void showChild(bool declarationForm)
    {
        auto *child = new QWidget;
        child->setObjectName(declarationForm ? mdlTdFormFormSetter::GetTdFormName() : QStringLiteral("Tir_XxForm"));
        window().mdiArea()->addSubWindow(child)->show();
        window().mdiArea()->setActiveSubWindow(window().mdiArea()->subWindowList().last());
    }

    TempHome home;
    ScriptedAnswerer answers;
    std::shared_ptr<FakePrinterState> printers;
    std::unique_ptr<SheetCounter> sheets;
    QENMDIForm &window() { return *windowHolder; }
    std::unique_ptr<QENMDIForm> windowHolder;
};
