#include "ProgramHome.h"

#include "reference/currency/CurrencyDb.h"

#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"
#include "reference/firms/NewFirmForm.h"

#include "foundation/db/Recordset.h"
#include "foundation/ui/DialogSeam.h"
#include "reference/classifiers/ClfCardControl.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/ui/BoundBoxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QTimer>

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

QVariant firms(const QString &sql, const QVariantList &values = {})
{
    return CurrencyDb::scalar(gVrkDb.get(), sql, values);
}

// F4 in a firm's box opens the firms window as a user meets it (modally); act works on it
// once it is shown, then the window is cancelled.
void onFirmsWindow(QWidget *box, const std::function<void(NewFirmForm &)> &act)
{
    box->setFocus();
    QApplication::processEvents();
    DialogSeam::ModalRun modal;
    bool acted = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *form = qobject_cast<NewFirmForm *>(QApplication::activeModalWidget());
        if (!form || !form->isVisible())
            return;
        poll.stop();
        acted = true;
        act(*form);
        form->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    });
    poll.start();
    QTest::keyClick(box, Qt::Key_F4);
    poll.stop();
    EXPECT_TRUE(acted) << "the firms window was not shown";
}

} // namespace

class FirmsDirectory : public ProgramHome
{
protected:
    // The consignor's address typed into the structured boxes that a new declaration shows
    // (XML mode): the city and the street with the house, each left with Tab.
    void typeConsignorAddress(const QString &city, const QString &street)
    {
        for (const auto &[name, text] : {std::pair {"tExporter_17", city}, std::pair {"tExporter_18", street}}) {
            type(control(name), text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            settle();
        }
    }
};

// An export declaration: "Пополнить архив фирм" asks for each new party and stores the
// consignor among the Russian firms, the consignee among the foreign ones.
TEST_F(FirmsDirectory, ThePartiesOfTheOpenDeclarationJoinTheDirectory)
{
    ASSERT_FALSE(newDocument(0).isEmpty());
    type(box<QLineEdit>("tExporter_0"), QStringLiteral("7701000001"));
    type(box<QPlainTextEdit>("tExporter_1"), u("ООО Вектор"));
    typeConsignorAddress(u("Москва"), u("ул. Тверская, 1"));
    type(box<QPlainTextEdit>("tImporter_1"), u("Muster GmbH"));
    settle();
    answers.push(MessageSeam::Yes);
    answers.push(MessageSeam::Yes);
    trigger("mnuSaveFirmsAttrib");
    ASSERT_EQ(answers.texts(), (QStringList {u("Добавить фирму\nООО Вектор\nв архив Российских Предприятий?"),
                                             u("Добавить фирму\nMuster GmbH\nв архив иностранных предприятий?")}));
    EXPECT_EQ(firms(QStringLiteral("SELECT Name FROM RusFirm WHERE INN = '7701000001'")).toString(), u("ООО Вектор"));
    EXPECT_EQ(firms(QStringLiteral("SELECT City || '|' || Street FROM RusFirm WHERE INN = '7701000001'")).toString(),
              u("Москва|ул. Тверская, 1"));
    EXPECT_EQ(firms(QStringLiteral("SELECT WorkingID FROM RusFirm")).toInt(), 16);
    EXPECT_EQ(firms(QStringLiteral("SELECT WorkingID FROM InoFirm WHERE Name = 'Muster GmbH'")).toInt(), 32);

    // A second run finds both and asks nothing.
    trigger("mnuSaveFirmsAttrib");
    EXPECT_EQ(answers.shown().size(), 2);
    EXPECT_EQ(firms(QStringLiteral("SELECT COUNT(*) FROM RusFirm")).toInt(), 1);
    EXPECT_EQ(firms(QStringLiteral("SELECT COUNT(*) FROM InoFirm")).toInt(), 1);
}

// Closing a declaration asks for its new consignor; "Не проверять архив фирм" ticked in the
// question turns the check at closing off until the program starts again.
TEST_F(FirmsDirectory, ClosingADeclarationOffersItsNewPartiesUntilTheUserTicksNotToCheck)
{
    ASSERT_TRUE(gProcessFirmsOnUnload); // on by default
    ASSERT_FALSE(newDocument(0).isEmpty());
    type(box<QPlainTextEdit>("tExporter_1"), u("ООО Вектор"));
    settle();
    trigger("cmdSave");
    answers.push(MessageSeam::No, true);
    closeDocumentWindows();
    ASSERT_EQ(answers.texts(), QStringList {u("Добавить фирму\nООО Вектор\nв архив Российских Предприятий?")});
    EXPECT_EQ(answers.shown().at(0).checkBoxCaption, u("Не проверять архив фирм"));
    EXPECT_EQ(firms(QStringLiteral("SELECT COUNT(*) FROM RusFirm")).toInt(), 0);
    EXPECT_FALSE(gProcessFirmsOnUnload);

    ASSERT_FALSE(newDocument(0).isEmpty());
    type(box<QPlainTextEdit>("tExporter_1"), u("ООО Другая"));
    settle();
    trigger("cmdSave");
    closeDocumentWindows();
    EXPECT_EQ(answers.shown().size(), 1);
}

// Closing an import declaration whose consignor's address names Russia offers it to the Russian
// firms, and it goes there; a consignor that names no country stays foreign as the regime says.
TEST_F(FirmsDirectory, AMoscowSenderOfAnImportDeclarationIsOfferedToTheRussianFirms)
{
    const struct
    {
        const char *name;
        const char *country;
        const char *question;
        const char *table;
    } cases[] = {
        {"ООО \"Вектор-М\"", "RU", "в архив Российских Предприятий?", "RusFirm"},
        {"Muster GmbH", "", "в архив иностранных предприятий?", "InoFirm"},
    };
    for (const auto &c : cases) {
        ASSERT_FALSE(newDocument(1).isEmpty());
        type(box<QPlainTextEdit>("tExporter_1"), u(c.name));
        // The country is a box of the structured address, shown in XML mode as a new declaration opens.
        ASSERT_TRUE(box<QCheckBox>("chkXmlView_2")->isChecked());
        if (*c.country) {
            type(control("tExporter_14"), QString::fromLatin1(c.country));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            settle();
        }
        typeConsignorAddress(u("Москва"), u("ул. Тверская, 1"));
        settle();
        trigger("cmdSave");
        ScriptedAnswerer local;
        local.push(MessageSeam::Yes);
        closeDocumentWindows();
        EXPECT_EQ(local.texts(), QStringList {u("Добавить фирму\n") + u(c.name) + QLatin1Char('\n') + u(c.question)});
        EXPECT_EQ(firms(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Name = ?").arg(QLatin1String(c.table)), {u(c.name)}).toInt(),
                  1)
            << c.table;
    }
}

// A new consignor stored when its declaration closes is offered by F4 in box 2 of the next
// declaration; OK fills its name, address, INN, KPP and OKPO.
TEST_F(FirmsDirectory, AConsignorStoredAtClosingIsPickedWithF4InTheNextDeclaration)
{
    ASSERT_FALSE(newDocument(0).isEmpty());
    type(box<QLineEdit>("tExporter_0"), QStringLiteral("7701000001"));
    type(box<QLineEdit>("tExporter_38"), QStringLiteral("770101001"));
    type(box<QLineEdit>("tExporter_3"), QStringLiteral("12345678"));
    type(box<QPlainTextEdit>("tExporter_1"), u("ООО Вектор"));
    typeConsignorAddress(u("Москва"), u("ул. Тверская, 1"));
    settle();
    trigger("cmdSave");
    answers.push(MessageSeam::Yes);
    closeDocumentWindows();
    ASSERT_EQ(firms(QStringLiteral("SELECT COUNT(*) FROM RusFirm WHERE INN = '7701000001' AND KPP = '770101001'")).toInt(), 1);

    ASSERT_FALSE(newDocument(0).isEmpty());
    QWidget *name = box<QPlainTextEdit>("tExporter_1");
    ASSERT_TRUE(name);
    name->setFocus();
    settle();
    QString caption;
    NewFirmForm::setAnswerer([&caption](NewFirmForm &form) {
        caption = form.windowTitle();
        form.okButton()->click();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    settle();
    NewFirmForm::setAnswerer({});
    EXPECT_EQ(caption, u("Российские предприятия"));
    EXPECT_EQ(box<QPlainTextEdit>("tExporter_1")->toPlainText(), u("ООО Вектор"));
    EXPECT_EQ(box<QLineEdit>("tExporter_17")->text(), u("Москва"));
    EXPECT_EQ(box<QLineEdit>("tExporter_18")->text(), u("ул. Тверская, 1"));
    EXPECT_EQ(box<QLineEdit>("tExporter_0")->text(), QStringLiteral("7701000001"));
    EXPECT_EQ(box<QLineEdit>("tExporter_38")->text(), QStringLiteral("770101001"));
    EXPECT_EQ(box<QLineEdit>("tExporter_3")->text(), QStringLiteral("12345678"));
}

// F4 on the carrier's name offers the carriers; among the foreign firms the carrier filter
// keeps only the carriers, and OK writes the chosen one into the box.
TEST_F(FirmsDirectory, AForeignCarrierIsPickedWithTheCarrierFilterOn)
{
    ASSERT_TRUE(CurrencyDb::run(gVrkDb.get(),
                                QStringLiteral("INSERT INTO InoFirm (Name, CountryCode, Country, WorkingID) VALUES "
                                               "('Spedition Nord GmbH', 'DE', 'ГЕРМАНИЯ', 3), ('Muster GmbH', 'DE', 'ГЕРМАНИЯ', 32)")));
    ASSERT_FALSE(newDocument(1).isEmpty());
    QWidget *carrier = control("tTransporter_1");
    ASSERT_TRUE(carrier);
    carrier->setFocus();
    settle();
    int rows = -1;
    bool filtered = false;
    NewFirmForm::setAnswerer([&](NewFirmForm &form) {
        form.SwitchKind(1);
        QCheckBox *only = form.modeFilterBox();
        ASSERT_TRUE(only);
        filtered = !only->isHidden() && only->isChecked() && only->text() == QStringLiteral("Только перевозчики");
        rows = form.grid()->recordset() ? form.grid()->recordset()->recordCount() : -1;
        form.okButton()->click();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    settle();
    NewFirmForm::setAnswerer({});
    EXPECT_TRUE(filtered);
    EXPECT_EQ(rows, 1); // the carrier, not the consignee
    EXPECT_TRUE(BoundBoxes::column(carrier).compare(QStringLiteral("G501"), Qt::CaseInsensitive) == 0);
    auto text = [](QWidget *w) {
        if (auto *line = qobject_cast<QLineEdit *>(w))
            return line->text();
        if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
            return plain->toPlainText();
        return QString();
    };
    EXPECT_EQ(text(carrier), QStringLiteral("Spedition Nord GmbH"));
}

// The record card of the firms window stands beside the grid as wide as its captions and the
// firm's name need, readable while the table is not edited; the splitter between them widens
// the card, and the next opening shows it as wide as the user left it.
TEST_F(FirmsDirectory, TheFirmsCardShowsItsCaptionsAndValuesAndKeepsTheWidthTheUserGaveIt)
{
    ASSERT_TRUE(CurrencyDb::run(gVrkDb.get(), QStringLiteral("INSERT INTO RusFirm (Name, Adress, INN) VALUES (?, ?, '7701000001')"),
                                {u("ООО \"Вектор-М\" (Московский филиал)"), u("Москва, ул. Тверская, 1")}));
    ASSERT_FALSE(newDocument(0).isEmpty());
    QWidget *name = box<QPlainTextEdit>("tExporter_1");
    ASSERT_TRUE(name);
    int widened = 0;
    onFirmsWindow(name, [&](NewFirmForm &form) {
        ClfCardControl *card = form.card();
        ASSERT_TRUE(card->isVisible());
        auto *parts = qobject_cast<QSplitter *>(card->parentWidget());
        ASSERT_TRUE(parts) << "no splitter between the grid and the card";
        EXPECT_LT(form.grid()->mapTo(&form, QPoint(0, 0)).x(), card->mapTo(&form, QPoint(0, 0)).x());
        EXPECT_TRUE(card->isEnabled());
        const QList<ClfCardControl::Shown> fields = card->shownFields();
        ASSERT_FALSE(fields.isEmpty());
        for (int i = 0; i < fields.size(); ++i) {
            const ClfCardControl::Shown &field = fields.at(i);
            if (field.checkBox) {
                EXPECT_GE(field.box->width(), field.box->sizeHint().width()) << field.caption.toStdString();
                continue;
            }
            auto *value = static_cast<QLineEdit *>(field.box);
            EXPECT_TRUE(value->isEnabled()) << field.caption.toStdString();
            const QLabel *label = card->findChild<QLabel *>(QStringLiteral("Label1_%1").arg(i));
            ASSERT_TRUE(label);
            EXPECT_GE(label->width(), label->sizeHint().width()) << field.caption.toStdString();
            if (field.dataField == QStringLiteral("Name")) {
                EXPECT_EQ(value->text(), u("ООО \"Вектор-М\" (Московский филиал)"));
                EXPECT_GE(value->width(), value->fontMetrics().horizontalAdvance(value->text())) << "the name is cut";
            }
        }
        // the user drags the splitter 80 pixels to the left
        QSplitterHandle *handle = parts->handle(1);
        const QPoint from = handle->rect().center();
        const int before = card->width();
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(from - QPoint(80, 0)), handle->mapToGlobal(QPointF(from - QPoint(80, 0))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, from - QPoint(80, 0));
        settle();
        widened = card->width();
        EXPECT_GT(widened, before);
    });
    onFirmsWindow(name, [&](NewFirmForm &form) { EXPECT_EQ(form.card()->width(), widened); });
}
