#include "ProgramHome.h"

#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "foundation/db/Recordset.h"
#include "shell/databases/ProgramDatabases.h"
#include "forms/ie15/IE15CargoForm.h"
#include "forms/ie15/IE15Form.h"
#include "forms/ie15/IE15Grid.h"
#include "window/QENMDIForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class IE015Road : public ProgramHome
{
protected:
    void TearDown() override
    {
        IE15CargoForm::setAnswerer({});
        ProgramHome::TearDown();
    }

    IE15Form *shownForm() const { return qobject_cast<IE15Form *>(mdlGoods::DocumentFormOfKind(15)); }

    // The rows of a query, "a|b" each, joined by ",".
    QString rows(const QString &sql, const QVariantList &values = {}) const
    {
        QStringList out;
        auto rs = Recordset::open(*gArchiveDb, sql, Recordset::Snapshot, values);
        for (int i = 0; rs && i < rs->recordCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < rs->fieldCount(); ++c)
                cells << rs->valueAt(i, c).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char(','));
    }
};

} // namespace

// A broker makes a new IE015 declaration, types its guarantees and its goods
// with their packages, deletes the second of three items, and gives the
// declaration the number the customs office gave it: every row follows.
TEST_F(IE015Road, ANewDeclarationKeepsItsGuaranteesGoodsRowsAndTotalsUnderItsNumber)
{
    const QString nd = newDocument(15);
    EXPECT_EQ(nd, QStringLiteral("00000000000001"));
    IE15Form *form = shownForm();
    ASSERT_TRUE(form);
    ASSERT_TRUE(QTest::qWaitFor([form] { return form->isVisible(); }));
    EXPECT_EQ(form->box(QStringLiteral("IE015ID"))->text(), nd);

    // guarantees: a reference repeated in another letter case is refused
    TDBGrid *guarantees = form->grid(IE15Form::Guarantees)->grid();
    typeGridRow(guarantees, {{QStringLiteral("GRNID"), QStringLiteral("RU-GA")}});
    trigger("mnuFileSave");
    const int before = int(answers.shown().size());
    typeGridRow(guarantees, {{QStringLiteral("GRNID"), QStringLiteral("ru-ga")}});
    EXPECT_EQ(answers.texts().mid(before),
              QStringList {QStringLiteral("Значения в поле <№ ссылки> не должны повторяться")});

    // the goods window: three items, a package each; the second item deleted
    IE15CargoForm::setAnswerer([this](IE15CargoForm &cargo) {
        cargo.show();
        TDBGrid *goods = cargo.grid(IE15CargoForm::Goods)->grid();
        TDBGrid *packages = cargo.grid(IE15CargoForm::Packages)->grid();
        // a row is written when the user leaves the grid for another
        // the row typed is written as the focus leaves the grid (for the window's button)
        const auto leave = [this, &cargo](TDBGrid *) {
            cargo.cmdClose->setFocus(Qt::TabFocusReason);
            settle();
        };
        for (const char *weight : {"10", "20", "30"}) {
            typeGridRow(goods, {{QStringLiteral("GOODSDESC"), QStringLiteral("T") + QLatin1String(weight)},
                                {QStringLiteral("GROSSMASS"), QLatin1String(weight)}});
            leave(goods);
        }
        EXPECT_EQ(cargo.grid(IE15CargoForm::Goods)->rowCount(), 3);
        for (int item = 1; item <= 3; ++item) {
            goods->setRow(item - 1);
            settle();
            EXPECT_EQ(cargo.shownItem(), item);
            typeGridRow(packages, {{QStringLiteral("MARKS"), QStringLiteral("M%1").arg(item)}});
            leave(packages);
        }
        goods->setRow(0);
        settle();
        answers.push(MessageSeam::Yes);
        goods->SelBookmarksAdd(cargo.grid(IE15CargoForm::Goods)->rows()->bookmarkAt(1));
        QTest::keyClick(goods, Qt::Key_Delete);
        settle();
        EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM I15_CARGO")).toInt(), 2);
        QTest::mouseClick(cargo.cmdClose, Qt::LeftButton);
    });
    QTest::keyClick(form->box(QStringLiteral("DH_VRKPLCE")), Qt::Key_F3);
    settle();
    EXPECT_EQ(rows(QStringLiteral("SELECT c.ITEMNUMBER, c.GOODSDESC, p.MARKS FROM I15_CARGO c JOIN I15_PACK p"
                                  " ON p.IE015ID = c.IE015ID AND p.ITEMNUMBER = c.ITEMNUMBER ORDER BY c.ITEMNUMBER")),
              QStringLiteral("1|T10|M1,2|T30|M3"));
    // closing the goods window recomputed the four totals
    EXPECT_EQ(rows(QStringLiteral("SELECT DH_TTLGRSS, DH_TTLGOOD, DH_PCKTTL FROM I15_HEADER")), QStringLiteral("40|2|2"));

    // the number the customs office gave: every row follows it
    const QString fresh = QStringLiteral("10216100260001");
    type(form->box(QStringLiteral("IE015ID")), fresh);
    QTest::keyClick(form->box(QStringLiteral("IE015ID")), Qt::Key_Tab);
    trigger("mnuFileSave");
    settle();
    EXPECT_EQ(window().ND(), fresh);
    for (const char *table : {"I15_HEADER", "I15_CARGO", "I15_PACK", "I15_GARANT"})
        EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT IE015ID FROM %1").arg(QLatin1String(table))), fresh) << table;
    closeDocumentWindows();
    EXPECT_EQ(rows(QStringLiteral("SELECT GRNID FROM I15_GARANT")), QStringLiteral("RU-GA"));
}
