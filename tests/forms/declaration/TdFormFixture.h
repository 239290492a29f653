#pragma once

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"
#include "support/TestDocumentHost.h"

#include "forms/declaration/TdForm2011.h"
#include "forms/declaration/TdFormGeneral.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/session/DocumentSession.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/registry/RegistryStore.h"
#include "shell/databases/ProgramDatabases.h"
#include "window/QENMDIForm.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/app/mdlMain.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/settings/ConfigClass.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Types into a box as the user does: focus, select everything, keys.
inline void type(QWidget *box, const QString &keys)
{
    box->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->selectAll();
    else if (auto *text = qobject_cast<QPlainTextEdit *>(box))
        text->selectAll();
    for (const QChar ch : keys) {
        const Qt::Key key = ch.isDigit() ? Qt::Key(Qt::Key_0 + ch.digitValue()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, box, key, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, key, QString(ch), Qt::NoModifier);
    }
}

// A working archive made from the program's own schema, a transit
// declaration (kind 2) in it and its session, as the main window opens it.
class TdFormFixture : public ::testing::Test
{
protected:
    static constexpr const char *Nd = "10005000/211226/07/00001";

    void SetUp() override
    {
        const QString path = home.filePath(QStringLiteral("QEN.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), path));
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(path, {false, false, true}));
        m_savedWorkPlace = gWorkPlace;
        gWorkPlace = QStringLiteral("07");
        RegistryStore::instance().reload(); // the settings of this test's home, none left by the test before
        // These fixtures are about the plain boxes: an undecided document opens in plain mode
        // (the tests of the XML mode choose the default themselves).
        ConfigClass::CustomsXml(false);
    }

    void TearDown() override
    {
        form.reset();
        goods = nullptr;
        session.reset();
        gWorkPlace = m_savedWorkPlace;
        gVrkDb.reset();
        gArchiveDb.reset();
    }

    // The firms database of the program's schema (the firms directory, the workplace's currencies).
    void openFirmsDatabase()
    {
        const QString path = home.filePath(QStringLiteral("VRK.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("VRK"), path));
        gVrkDb = std::make_unique<Database>();
        ASSERT_TRUE(gVrkDb->open(path));
    }

    // The declaration current in a main window that is shown nowhere (made after
    // Utilities::StoreRunningVersion(), so that it opens no help page of a first start).
    void makeCurrentIn(QENMDIForm &main)
    {
        main.setDocId(2);
        main.setND(QString::fromLatin1(Nd));
    }

    void run(const QString &sql, const QVariantList &values = {})
    {
        ASSERT_TRUE(gArchiveDb->executeScript(sql, values)) << sql.toStdString();
    }

    QVariant value(const QString &sql, const QVariantList &values = {})
    {
        auto rs = Recordset::open(*gArchiveDb, sql, Recordset::Snapshot, values);
        return rs && rs->hasCurrent() ? rs->value(0) : QVariant();
    }

    // A declaration with goods items 1..count placed on their sheets.
    void addDeclaration(int count)
    {
        run(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, G07, G542, G06, G022, ONCE_ADM, G032, N_BLANK) VALUES "
                           "(?, 'ТР', '10005000/211226/0000001', '2026-12-21 00:00:00', 5, ?, -1, ?, '')"),
            {QString::fromLatin1(Nd), QStringLiteral("ООО Ромашка\r\nМосква"), (count + 4) / 3});
        auto rows = Recordset::open(*gArchiveDb, QStringLiteral("QENDOP"), Recordset::Table);
        for (int i = 1; i <= count; ++i) {
            rows->addNew();
            rows->setValue(QStringLiteral("ND"), QString::fromLatin1(Nd));
            rows->setValue(QStringLiteral("G32"), i);
            rows->setValue(QStringLiteral("G031"), (i + 4) / 3);
            rows->setValue(QStringLiteral("G032"), (count + 4) / 3);
            rows->setValue(QStringLiteral("G33"), QStringLiteral("84%1").arg(i, 8, 10, QLatin1Char('0')));
            rows->setValue(QStringLiteral("G312"), QStringLiteral("Товар %1").arg(i));
            rows->update();
        }
        openGoods();
    }

    void openGoods()
    {
        goods = CurrentDocument::OpenSession(2, QString::fromLatin1(Nd))->goods();
    }

    // The general edition, or with edition2011 the simplified one.
    TdFormGeneral &open(bool edition2011 = false)
    {
        form = edition2011 ? std::make_unique<TdForm2011>() : std::make_unique<TdFormGeneral>();
        form->resize(700, 500);
        form->show();
        form->Form_Activate();
        return *form;
    }

    QLineEdit *line(const char *name) { return qobject_cast<QLineEdit *>(form->control(QString::fromLatin1(name))); }
    QPlainTextEdit *text(const char *name)
    {
        return qobject_cast<QPlainTextEdit *>(form->control(QString::fromLatin1(name)));
    }

    // The declaration made current in the main window, which shows its form.
    void showInMainWindow(QENMDIForm &main)
    {
        main.setDocId(2);
        main.setND(QString::fromLatin1(Nd));
        main.show();
        main.ShowDocument();
    }

    // The main window's goods buttons: save, move, let the form follow.
    void moveToItem(int g32)
    {
        form->OnSave();
        goods->findFirst(QStringLiteral("G32=") + QString::number(g32));
        form->Goods_Reposition();
    }

    TempHome home;
    ScriptedAnswerer answers;
    // The session of the current document, as the main window opens it.
    struct CurrentSession
    {
        DocumentSession *get() const { return CurrentDocument::Session(); }
        DocumentSession *operator->() const { return get(); }
        DocumentSession &operator*() const { return *get(); }
        explicit operator bool() const { return get(); }
        void reset() { CurrentDocument::CloseSession(); }
    };

    TestDocumentHost host {2, QString::fromLatin1(Nd)}; // the main window, until a test makes its own
    CurrentSession session;
    Recordset *goods = nullptr; // the session's goods rows
    std::unique_ptr<TdFormGeneral> form;

private:
    QString m_savedWorkPlace;
};
