#include "TdFormFixture.h"

#include "forms/declaration/TdFormGrids.h"
#include "forms/declaration/TdFormInstall.h"
#include "documents/kinds/mdlTdFormFormSetter.h"
#include "window/QENMDIForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// A box of the form shown in the main window, by its control name.
template <class Box> Box *box(QWidget *form, const char *name)
{
    return qobject_cast<Box *>(form->findChild<QWidget *>(QString::fromLatin1(name)));
}

} // namespace

// In the main window, in each edition, a user types into boxes of every part,
// moves between goods items with the goods buttons, saves, closes the
// document window and opens the declaration again: everything is as typed.
TEST_F(TdFormFixture, BothEditionsKeepWhatWasTypedThroughTheMainWindow)
{
    installTdFormGeneral();
    for (int edition : {0, 1}) {
        SCOPED_TRACE(edition);
        run(QStringLiteral("DELETE FROM QENPRIM"));
        run(QStringLiteral("DELETE FROM QENDOP"));
        addDeclaration(3);
        mdlTdFormFormSetter::SetActiveTdForm(edition);
        QENMDIForm main;
        showInMainWindow(main);
        QPointer<QWidget> f = mdlTdFormFormSetter::GetTdForm();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->objectName(), edition ? QStringLiteral("TdForm2011") : QStringLiteral("TdFormGeneral"));
        ASSERT_EQ(main.mdiArea()->subWindowList().size(), 1);
        main.mdiArea()->setActiveSubWindow(main.mdiArea()->subWindowList().first());

        type(box<QLineEdit>(f, "tDate_1"), QStringLiteral("010125"));      // box 54 date
        type(box<QLineEdit>(f, "Gr06"), QStringLiteral("12"));             // box 6, a number
        type(box<QPlainTextEdit>(f, "tExporter_1"), s("ООО Вектор"));     // consignor, several lines
        type(box<QLineEdit>(f, "Gr18_0"), s("А123ВС77"));                  // box 18
        type(box<QLineEdit>(f, "tGoods_21"), s("ПЛ-7"));                  // seals
        type(box<QPlainTextEdit>(f, "tGoods_0"), s("Станки токарные"));    // box 31 of item 1
        type(box<QLineEdit>(f, "tDate_5"), QStringLiteral("050325"));      // box 44 date of item 1
        type(box<QLineEdit>(f, "Gr53_0"), QStringLiteral("10005020"));     // box 53
        main.item(QStringLiteral("cmdTovar_3"))->trigger();                // next goods item
        EXPECT_EQ(box<QPlainTextEdit>(f, "tGoods_0")->toPlainText(), s("Товар 2"));
        type(box<QLineEdit>(f, "tTnvedCode"), QStringLiteral("8501"));     // box 33 of item 2
        main.item(QStringLiteral("cmdSave"))->trigger();
        main.mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed window goes
        EXPECT_FALSE(f);

        EXPECT_EQ(value(QStringLiteral("SELECT G542 FROM QENPRIM")).toDateTime(),
                  QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
        EXPECT_EQ(value(QStringLiteral("SELECT G33 FROM QENDOP WHERE G32=2")).toString(), QStringLiteral("8501"));

        main.ShowDocument();
        f = mdlTdFormFormSetter::GetTdForm();
        ASSERT_TRUE(f);
        ASSERT_EQ(main.mdiArea()->subWindowList().size(), 1);
        main.mdiArea()->setActiveSubWindow(main.mdiArea()->subWindowList().first());
        EXPECT_EQ(box<QLineEdit>(f, "tDate_1")->text(), QStringLiteral("01.01.2025"));
        EXPECT_EQ(box<QLineEdit>(f, "Gr06")->text(), QStringLiteral("12"));
        EXPECT_EQ(box<QPlainTextEdit>(f, "tExporter_1")->toPlainText(), s("ООО Вектор"));
        EXPECT_EQ(box<QLineEdit>(f, "Gr18_0")->text(), s("А123ВС77"));
        EXPECT_EQ(box<QLineEdit>(f, "tGoods_21")->text(), s("ПЛ-7"));
        EXPECT_EQ(box<QPlainTextEdit>(f, "tGoods_0")->toPlainText(), s("Станки токарные"));
        EXPECT_EQ(box<QLineEdit>(f, "tDate_5")->text(), QStringLiteral("05.03.2025"));
        EXPECT_EQ(box<QLineEdit>(f, "Gr53_0")->text(), QStringLiteral("10005020"));
        main.item(QStringLiteral("cmdTovar_3"))->trigger();
        EXPECT_EQ(box<QLineEdit>(f, "tTnvedCode")->text(), QStringLiteral("8501"));
        main.mdiArea()->closeAllSubWindows();
    }
}
