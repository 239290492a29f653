// F4 and double clicks on the boxes of the declaration and of a page form, as a user walks them.
#include "ProgramHome.h"

#include "documents/kinds/mdlGoodsKinds.h"
#include "forms/declaration/TdFormGeneral.h"
#include "forms/pages/PageForms.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/ui/CalendarForm.h"
#include "foundation/ui/DialogSeam.h"
#include "reference/firms/NewFirmForm.h"
#include "reference/classifiers/VrkInfoForm.h"
#include "reference/currency/ValutaForm.h"
#include "reference/currency/mdlValuta.h"
#include "shell/databases/ProgramDatabases.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The browser answered as a user who takes the row of the criteria; extra items are added to the answer
// as the classifier's joined columns give them.
struct RowBrowser
{
    RowBrowser(const QString &criteria, const QList<QPair<QString, QVariant>> &extra = {})
    {
        VrkInfoForm::setAnswerer([this, criteria, extra](VrkInfoForm &form) {
            captions << form.FormCaption;
            std::unique_ptr<Recordset> rows = Recordset::open(*gReferenceDb, form.SQLStmt, Recordset::Snapshot);
            ASSERT_TRUE(rows) << form.SQLStmt.toStdString();
            ASSERT_TRUE(rows->findFirst(criteria));
            ASSERT_FALSE(rows->noMatch()) << criteria.toStdString();
            for (int i = 0; i < rows->fieldCount(); ++i)
                form.Response.append({rows->fieldInfo(i).name.toUpper(), rows->value(i)});
            for (const auto &item : extra)
                form.Response.append({item.first.toUpper(), item.second});
            form.OK = true;
        });
    }
    ~RowBrowser() { VrkInfoForm::setAnswerer({}); }
    QStringList captions;
};

QLineEdit *grafa(const char *field)
{
    QWidget *form = mdlGoods::ActiveDocumentForm();
    QWidget *box = nullptr;
    QMetaObject::invokeMethod(form, "FindGrafa", Q_RETURN_ARG(QWidget *, box), Q_ARG(QString, QString::fromLatin1(field)));
    return qobject_cast<QLineEdit *>(box);
}

void focusAndPress(QLineEdit *box, Qt::Key key)
{
    ASSERT_TRUE(box);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, key);
    QApplication::processEvents();
}

} // namespace

using BoxChoiceRoad = ProgramHome;

// F4 in box 53 lists the customs offices; the chosen office's code and name are saved.
TEST_F(BoxChoiceRoad, F4InBox53WritesTheChosenOffice)
{
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    RowBrowser browser(QStringLiteral("CODE='10716000'"));
    focusAndPress(grafa("G531"), Qt::Key_F4);
    EXPECT_EQ(browser.captions, QStringList {u("Таможенные органы")});
    EXPECT_EQ(grafa("G531")->text(), QStringLiteral("10716000"));
    EXPECT_FALSE(grafa("G53")->text().isEmpty());
    const QString name = grafa("G53")->text();
    trigger("cmdSave");
    closeDocumentWindows();
    EXPECT_EQ(stored(QStringLiteral("SELECT G531 & '/' & G53 FROM QENPRIM WHERE ND = ?"), {nd}).toString(),
              QStringLiteral("10716000/") + name);
    EXPECT_EQ(answers.unexpected(), 0);
}

// Choosing the station of destination of an export offers the office that serves it for box 53 and for the
// place of delivery; what the user accepts is saved.
TEST_F(BoxChoiceRoad, ChoosingADestinationStationOffersItsOfficeForBox53)
{
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    type(grafa("G17C_ABC2"), QStringLiteral("RU"));
    QTest::keyClick(grafa("G17C_ABC2"), Qt::Key_Tab);
    RowBrowser browser(QStringLiteral("[Код станции]='98470'"), {{u("Код таможни"), QString()}});
    answers.push(MessageSeam::Yes); // the customs house into box 53
    answers.push(MessageSeam::No);  // not as the place of delivery
    focusAndPress(grafa("RWSName"), Qt::Key_F4);
    EXPECT_EQ(browser.captions, QStringList {u("Железнодорожные станции")});
    ASSERT_EQ(answers.texts().size(), 2) << answers.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(answers.texts().at(0).startsWith(u("Указать ТАМОЖНЮ назначения в графе 53\n\n10716000 - ")))
        << answers.texts().at(0).toStdString();
    EXPECT_TRUE(answers.texts().at(1).startsWith(u("Указать в графе МЕСТА ДОСТАВКИ таможенный орган\n\n10716000 - ")));
    EXPECT_EQ(grafa("RAILWAYST")->text(), QStringLiteral("98470"));
    EXPECT_EQ(grafa("G531")->text(), QStringLiteral("10716000"));
    EXPECT_EQ(grafa("GA3")->text(), QString());
    trigger("cmdSave");
    closeDocumentWindows();
    EXPECT_EQ(stored(QStringLiteral("SELECT RAILWAYST & '/' & G531 FROM QENPRIM WHERE ND = ?"), {nd}).toString(),
              QStringLiteral("98470/10716000"));
    EXPECT_EQ(answers.unexpected(), 0);
}

// A station that two offices serve tells so and leaves box 53 as it was.
TEST_F(BoxChoiceRoad, AStationOfTwoOfficesAsksForAChoiceAndLeavesBox53)
{
    newDocument(0);
    ASSERT_TRUE(declarationForm());
    type(grafa("G17C_ABC2"), QStringLiteral("RU"));
    QTest::keyClick(grafa("G17C_ABC2"), Qt::Key_Tab);
    RowBrowser browser(QStringLiteral("[Код станции]='94150'"), {{u("Код таможни"), QString()}});
    answers.push(MessageSeam::OK);
    focusAndPress(grafa("RWSName"), Qt::Key_F4);
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().first().startsWith(u("Несколько таможенных органов (2) связаны с этой станцией назначения 94150")))
        << answers.texts().first().toStdString();
    EXPECT_EQ(grafa("G531")->text(), QString());
    closeDocumentWindows();
}

// F9 on box 53 with a station that two offices serve tells so, offers the station's choice again and
// comes back to box 53 with the office of the chosen station.
TEST_F(BoxChoiceRoad, F9OnBox53WithAStationOfTwoOfficesOffersTheStationAgain)
{
    newDocument(0);
    ASSERT_TRUE(declarationForm());
    for (const auto &[field, typed] : {std::pair {"G17C_ABC2", "RU"}, std::pair {"RAILWAYST", "94150"}}) {
        type(grafa(field), QString::fromLatin1(typed));
        QTest::keyClick(grafa(field), Qt::Key_Tab);
    }
    RowBrowser browser(QStringLiteral("[Код станции]='98470'"), {{u("Код таможни"), QString()}});
    answers.push(MessageSeam::OK);  // two offices: choose one
    answers.push(MessageSeam::Yes); // the customs house into box 53
    answers.push(MessageSeam::No);  // not as the place of delivery
    focusAndPress(grafa("G531"), Qt::Key_F9);
    ASSERT_FALSE(answers.texts().isEmpty());
    EXPECT_TRUE(answers.texts().first().startsWith(u("Несколько таможенных органов (2) связаны с этой станцией назначения 94150")))
        << answers.texts().first().toStdString();
    EXPECT_EQ(browser.captions, QStringList {u("Железнодорожные станции")});
    EXPECT_EQ(grafa("RAILWAYST")->text(), QStringLiteral("98470"));
    EXPECT_EQ(grafa("G531")->text(), QStringLiteral("10716000"));
    EXPECT_EQ(QApplication::focusWidget(), grafa("G531"));
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(QLatin1Char('|')).toStdString();
    closeDocumentWindows();
}

// A double click on the border offices box of a page whose goods are not unloaded writes "0" without a list.
TEST_F(BoxChoiceRoad, ADoubleClickOnTheBorderOfficesOfAPageFollowsTheUnloadingSign)
{
    const QString nd = newDocument(10);
    ASSERT_TRUE(dynamic_cast<Tir6Form *>(mdlGoods::ActiveDocumentForm()));
    QLineEdit *sign = grafa("UNLOADSIGN");
    QLineEdit *offices = grafa("N_CUST_BOR");
    ASSERT_TRUE(sign && offices);
    type(sign, QStringLiteral("N"));
    QTest::keyClick(sign, Qt::Key_Tab);
    QTest::mouseClick(offices, Qt::LeftButton);
    QTest::mouseDClick(offices, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(offices->text(), QStringLiteral("0"));
    trigger("cmdSave");
    closeDocumentWindows();
    EXPECT_EQ(stored(QStringLiteral("SELECT N_CUST_BOR FROM jTIR6 WHERE ND = ?"), {nd}).toString(), QStringLiteral("0"));
    EXPECT_EQ(answers.unexpected(), 0);
}

// F4 in the currency of box 22 opens the currency list on the typed code; the chosen currency's letters are
// written, the document currency follows, and the focus goes past the rate of box 23.
TEST_F(BoxChoiceRoad, F4InBox22WritesTheChosenCurrency)
{
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    int shown = 0;
    type(grafa("G221"), QStringLiteral("978"));
    ValutaForm::setAnswerer([&shown](ValutaForm &form) {
        ++shown;
        form.findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
    });
    focusAndPress(grafa("G221"), Qt::Key_F4);
    ValutaForm::setAnswerer({});
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(grafa("G221")->text(), QStringLiteral("978"));
    EXPECT_EQ(grafa("G221_BUK")->text(), QStringLiteral("EUR"));
    EXPECT_EQ(mdlValuta::gValutaDoc().Code(), QStringLiteral("978"));
    EXPECT_NE(QApplication::focusWidget(), grafa("G221"));
    EXPECT_NE(QApplication::focusWidget(), grafa("G23"));
    trigger("cmdSave");
    closeDocumentWindows();
    EXPECT_EQ(stored(QStringLiteral("SELECT G221 FROM QENPRIM WHERE ND = ?"), {nd}).toString(), QStringLiteral("978"));
}

// F4 on the carrier of box 50 opens the carriers among the firms; an empty transport document code becomes
// "06" even when the user then cancels, and no representatives are offered without a chosen carrier.
TEST_F(BoxChoiceRoad, TheCarrierChoiceSetsTheDocumentCodeEvenWhenCancelled)
{
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    QLineEdit *carrier = grafa("G501");
    ASSERT_TRUE(carrier);
    QTest::mouseClick(carrier, Qt::LeftButton);
    QApplication::processEvents();
    int browsed = 0;
    VrkInfoForm::setAnswerer([&browsed](VrkInfoForm &) { ++browsed; });
    DialogSeam::ModalRun modal;
    bool shown = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *form = qobject_cast<NewFirmForm *>(QApplication::activeModalWidget());
        if (!form || !form->isVisible())
            return;
        poll.stop();
        shown = true;
        form->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    });
    poll.start();
    QTest::keyClick(carrier, Qt::Key_F4);
    poll.stop();
    VrkInfoForm::setAnswerer({});
    EXPECT_TRUE(shown) << "the firms window was not shown";
    EXPECT_EQ(browsed, 0);
    EXPECT_EQ(grafa("G52CODE")->text(), QStringLiteral("06"));
    trigger("cmdSave");
    closeDocumentWindows();
    EXPECT_EQ(stored(QStringLiteral("SELECT G52CODE FROM QENPRIM WHERE ND = ?"), {nd}).toString(), QStringLiteral("06"));
}

// A double click on the waybill numbers of a destination page lists the waybills of this document's goods
// only, the document's number bound; the chosen one is written into the box.
TEST_F(BoxChoiceRoad, TheWaybillChooserListsTheWaybillsOfThisDocumentOnly)
{
    const QString nd = newDocument(10);
    ASSERT_TRUE(dynamic_cast<Tir6Form *>(mdlGoods::ActiveDocumentForm()));
    const QVariantList numbers {nd, QStringLiteral("OTHER-ND")};
    ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral("INSERT INTO jTIR_XX (ND) VALUES (?1), (?2)"), numbers));
    ASSERT_TRUE(gArchiveDb->executeScript(
        QStringLiteral("INSERT INTO jGDS_XX (ND, G32, N_TTH) VALUES (?1, 1, 'TTH-2'), (?1, 2, 'TTH-1'), (?2, 1, 'OTHER')"),
        numbers));
    QStringList listed;
    QString caption;
    VrkInfoForm::setAnswerer([&listed, &caption](VrkInfoForm &form) {
        caption = form.FormCaption;
        const VrkInfoForm::BoundStatement bound = VrkInfoForm::BindSystemParameters(form.SQLStmt, form.InitialText);
        std::unique_ptr<Recordset> rows =
            Recordset::open(form.AltDb ? *form.AltDb : *gArchiveDb, bound.sql, Recordset::Snapshot, bound.values);
        ASSERT_TRUE(rows) << bound.sql.toStdString();
        for (; !rows->isEOF(); rows->moveNext())
            listed << rows->value(0).toString();
        form.Response.append({QStringLiteral("N_TTH"), QStringLiteral("TTH-2")});
        form.OK = true;
    });
    QLineEdit *waybills = grafa("N_TD");
    ASSERT_TRUE(waybills);
    QTest::mouseClick(waybills, Qt::LeftButton);
    QTest::mouseDClick(waybills, Qt::LeftButton);
    QApplication::processEvents();
    VrkInfoForm::setAnswerer({});
    EXPECT_EQ(caption, u("Накладные из списка товаров декларации"));
    EXPECT_EQ(listed, (QStringList {QStringLiteral("TTH-1"), QStringLiteral("TTH-2")}));
    EXPECT_EQ(waybills->text(), QStringLiteral("TTH-2"));
    closeDocumentWindows();
}

// A date box of a page without a classifier of its own gets the calendar once, also when it is closed
// without a day.
TEST_F(BoxChoiceRoad, ADateBoxOfAPageOpensTheCalendarOnce)
{
    newDocument(10);
    ASSERT_TRUE(dynamic_cast<Tir6Form *>(mdlGoods::ActiveDocumentForm()));
    QLineEdit *date = grafa("D_TOVAR");
    ASSERT_TRUE(date);
    int shown = 0;
    CalendarForm::setAnswerer([&shown](CalendarForm &calendar) {
        ++shown;
        calendar.reject();
    });
    QTest::mouseClick(date, Qt::LeftButton);
    QTest::keyClick(date, Qt::Key_F4);
    QApplication::processEvents();
    CalendarForm::setAnswerer({});
    EXPECT_EQ(shown, 1);
    closeDocumentWindows();
}
