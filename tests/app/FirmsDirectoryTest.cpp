#include "ProgramHome.h"

#include "reference/currency/CurrencyDb.h"

#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

QVariant firms(const QString &sql, const QVariantList &values = {})
{
    return CurrencyDb::scalar(gVrkDb.get(), sql, values);
}

} // namespace

using FirmsDirectory = ProgramHome;

// An export declaration: "Пополнить архив фирм" asks for each new party and stores the
// consignor among the Russian firms, the consignee among the foreign ones.
TEST_F(FirmsDirectory, ThePartiesOfTheOpenDeclarationJoinTheDirectory)
{
    ASSERT_FALSE(newDocument(0).isEmpty());
    type(box<QLineEdit>("tExporter_0"), QStringLiteral("7701000001"));
    type(box<QPlainTextEdit>("tExporter_1"), u("ООО Вектор"));
    type(box<QPlainTextEdit>("tExporter_2"), u("Москва, ул. Тверская, 1"));
    type(box<QPlainTextEdit>("tImporter_1"), u("Muster GmbH"));
    settle();
    answers.push(MessageSeam::Yes);
    answers.push(MessageSeam::Yes);
    trigger("mnuSaveFirmsAttrib");
    ASSERT_EQ(answers.texts(), (QStringList {u("Добавить фирму\nООО Вектор\nв архив Российских Предприятий?"),
                                             u("Добавить фирму\nMuster GmbH\nв архив иностранных предприятий?")}));
    EXPECT_EQ(firms(QStringLiteral("SELECT Name FROM RusFirm WHERE INN = '7701000001'")).toString(), u("ООО Вектор"));
    EXPECT_EQ(firms(QStringLiteral("SELECT Adress FROM RusFirm WHERE INN = '7701000001'")).toString(),
              u("Москва, ул. Тверская, 1"));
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
