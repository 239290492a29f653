/*
 * Runs the converter unit on a new database in a temporary folder: a header row gets its number on
 * writing, goods rows are stored under that number, and filters then read one back. At the end the
 * marked document is handed over as a selection result.
 */
#include "platform/converter/ConvParamList.h"
#include "platform/kvarnis/KvarnisConvUnit.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

// Wraps a single criterion in a list, the shape in which SetFilter takes its criteria.
QVariant filter(const QString &field, const QVariant &value)
{
    return QVariantList {ConvList::row(field, value)};
}

TEST(KvarnisConvUnit, WritesNumbersAndReadsBackItsDeclarations)
{
    TempHome home;
    KvarnisConvUnit unit(home.filePath(QStringLiteral("vrk.db")), home.path() + QLatin1Char('/'));
    ASSERT_TRUE(unit.isOpen());
    IAppDB *db = nullptr;
    QVariant results;
    ASSERT_TRUE(unit.GetDBInterf(QVariant(), results, db).ok());
    ASSERT_TRUE(db->OpenTable(QStringLiteral("kvdecl"), QVariant(), results).ok());
    QVariant header = QVariantList {QVariant(), QStringLiteral("2026-12-21"), QStringLiteral("Ромашка"), QVariant(),
                                    QStringLiteral("DE"), QStringLiteral("RU"), QStringLiteral("EUR"), 1500.5};
    // The header goes in with an empty first value. UpdateRow writes the assigned number back into
    // the same variant, and the goods rows below need it as their key.
    ASSERT_TRUE(db->UpdateRow(header, QVariant(), results).ok());
    const QString nd = header.toList().at(0).toString();
    EXPECT_EQ(nd, QStringLiteral("KV/000001"));
    ASSERT_TRUE(db->OpenTable(QStringLiteral("KVGOODS"), QVariant(), results).ok());
    for (int g32 : {1, 2}) {
        QVariant goods = QVariantList {nd, g32, QStringLiteral("Гвозди"), QStringLiteral("7317006000"), 10.5, 10, 99};
        ASSERT_TRUE(db->UpdateRow(goods, QVariant(), results).ok());
    }
    ASSERT_TRUE(db->SetFilter(filter(QStringLiteral("ND"), nd), QVariant(), results).ok());
    ASSERT_TRUE(db->SetFilter(filter(QStringLiteral("G32"), 2), QVariant(), results).ok());
    QVariant values;
    ASSERT_TRUE(db->RowValues(values, QVariant(), results).ok());
    EXPECT_EQ(values.toList().at(1).toInt(), 2);
    // The filters leave one row and the read above used it up, so a second read must fail instead
    // of repeating it.
    EXPECT_EQ(db->RowValues(values, QVariant(), results).code, ConvStatus::kUnitFailure); // the end
    // A table name is matched without regard to case, as kvdecl above shows, but text beyond a
    // known name is refused.
    EXPECT_EQ(db->OpenTable(QStringLiteral("KVDECL; DROP TABLE KVGOODS"), QVariant(), results).code, ConvStatus::kUnitFailure);

    // With nothing marked, a selection counts as cancelled, not as a failure.
    EXPECT_EQ(unit.SelectDocument(QVariant(), results).code, ConvStatus::kCancelled);
    unit.setMarked({nd});
    ASSERT_TRUE(unit.SelectDocument(QVariant(), results).ok());
    EXPECT_EQ(ConvList::atPath(results, QStringLiteral("srcDocId/0/ID/ND")).toString(), nd);
}

} // namespace
