#include "../declaration/TdFormFixture.h"

#include "forms/boxes/frmBackNew.h"
#include "foundation/grid/TDBGrid.h"
#include "shell/settings/DirectorySettings.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>

namespace {

using MessageSeam::Button;

class SubTableEditorTest : public TdFormFixture
{
protected:
    void SetUp() override
    {
        TdFormFixture::SetUp();
        m_referenceDir = gReferenceDir;
        gReferenceDir = home.path();
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("NSI"), Utilities::NsiDatabasePath()));
        ASSERT_TRUE(Utilities::OpenNsiDatabase());
        m_unpacked = gUnpackedCodes;
    }
    void TearDown() override
    {
        frmBackNew::setAnswerer({});
        gUnpackedCodes = m_unpacked;
        gReferenceDb.reset();
        gReferenceDir = m_referenceDir;
        TdFormFixture::TearDown();
    }

    QString nd() const { return QString::fromLatin1(Nd); }

    // "NGR:NTRANS" of the document's vehicles in their order.
    QStringList vehicles()
    {
        QStringList out;
        auto rs = Recordset::open(*gArchiveDb,
                                  QStringLiteral("SELECT Nz(NGR, ''), NTRANS FROM GTDDKD WHERE ND=? ORDER BY Counter"),
                                  Recordset::Snapshot, {nd()});
        for (int i = 0; rs && i < rs->recordCount(); ++i)
            out << rs->valueAt(i, 0).toString() + QLatin1Char(':') + rs->valueAt(i, 1).toString();
        return out;
    }

    void addVehicles()
    {
        run(QStringLiteral("INSERT INTO GTDDKD (ND, NGR, NTRANS) VALUES (?, '18', 'А111АА'), (?, '21', 'В222ВВ'), "
                           "(?, '19', 'контейнер'), (?, NULL, 'без графы')"),
            {nd(), nd(), nd(), nd()});
    }

    // A new row typed into the grid: its cells by data field, then written.
    static bool typeNewRow(frmBackNew &window, const QList<QPair<QString, QString>> &cells)
    {
        TDBGrid *grid = window.GridBack;
        grid->setRow(grid->recordset() ? grid->recordset()->recordCount() : 0);
        for (const auto &[field, text] : cells) {
            for (int c = 0; c < grid->ColumnCount(); ++c) {
                if (grid->Columns(c).DataField() != field)
                    continue;
                grid->setCol(c);
                int key = 0;
                bool cancel = false;
                Q_EMIT grid->BeforeColEdit(c, key, cancel);
                grid->Columns(c).setText(text);
            }
        }
        return grid->Update();
    }

    static QString cell(TDBGrid *grid, const QString &field)
    {
        for (int c = 0; c < grid->ColumnCount(); ++c)
            if (grid->Columns(c).DataField() == field)
                return grid->Columns(c).Text();
        return QStringLiteral("(нет столбца)");
    }

    QString m_referenceDir;
    QString m_unpacked;
};

} // namespace

// The vehicles list of box 21 shows the vehicles of boxes 18 and 21 only; a
// row typed into it belongs to box 21. "Копировать графу 18 в графу 21"
// replaces every box 21 vehicle with a copy of each box 18 vehicle.
TEST_F(SubTableEditorTest, TheVehiclesOfBox21AreTypedAndCopiedFromBox18)
{
    addDeclaration(1);
    addVehicles();
    QStringList shown;
    bool menuShown = false;
    frmBackNew::setAnswerer([&](frmBackNew &window) {
        menuShown = window.bkService->menuAction()->isVisible();
        for (int row = 0; row < window.GridBack->recordset()->recordCount(); ++row) {
            window.GridBack->setRow(row);
            shown << cell(window.GridBack, QStringLiteral("NGR")) + QLatin1Char(':')
                    + cell(window.GridBack, QStringLiteral("NTRANS"));
        }
        EXPECT_TRUE(typeNewRow(window, {{QStringLiteral("NTRANS"), QStringLiteral("С333СС")}}));
        window.cmdClose->click();
    });
    const frmBackNew::Result result = frmBackNew::EditBoxList(nullptr, 4, QStringLiteral("G211"), 1);
    EXPECT_TRUE(menuShown);
    EXPECT_EQ(shown, (QStringList {QStringLiteral("18:А111АА"), QStringLiteral("21:В222ВВ")}));
    EXPECT_EQ(vehicles(), (QStringList {QStringLiteral("18:А111АА"), QStringLiteral("21:В222ВВ"),
                                       QStringLiteral("19:контейнер"), QStringLiteral(":без графы"),
                                       QStringLiteral("21:С333СС")}));
    EXPECT_TRUE(result.appendixed);
    EXPECT_EQ(answers.texts(), QStringList());

    frmBackNew::setAnswerer([&](frmBackNew &window) {
        window.bkCopy->trigger();
        EXPECT_EQ(window.GridBack->recordset()->recordCount(), 2);
        window.cmdClose->click();
    });
    frmBackNew::EditBoxList(nullptr, 4, QStringLiteral("G211"), 1);
    EXPECT_EQ(vehicles(), (QStringList {QStringLiteral("18:А111АА"), QStringLiteral("19:контейнер"),
                                       QStringLiteral(":без графы"), QStringLiteral("21:А111АА")}));
}

// Packages (CT, 10), (NE, 0), (VL, 0) with NE unpacked: line 1 names the
// unpacked and the bulk packages, line 2 the markings; the names of the
// package kinds come from the reference. An item without packages is "без упаковки".
TEST_F(SubTableEditorTest, PackagesComposeTheLinesOfTheBoxWithTheUnpackedKindsNamed)
{
    addDeclaration(2);
    run(QStringLiteral("INSERT INTO QENDOPPACK (ND, G32, NPP, G318, G314, G313) VALUES "
                       "(?, 1, 5, 'CT', 10, 'М1'), (?, 1, 7, 'NE', 0, ''), (?, 1, 9, 'VL', 0, 'налив'), "
                       "(?, 2, 1, 'BX', 3, '')"),
        {nd(), nd(), nd(), nd()});
    gUnpackedCodes = QStringLiteral(" ne ,ZZ");
    QString caption;
    QString name;
    frmBackNew::setAnswerer([&](frmBackNew &window) {
        caption = window.windowTitle();
        EXPECT_FALSE(window.btnCopy->isVisibleTo(&window));
        TDBGrid *grid = window.GridBack;
        EXPECT_EQ(grid->recordset()->recordCount(), 3);
        const int last = grid->ColumnCount() - 1;
        name = grid->model()->index(0, last).data().toString();
        window.cmdClose->click();
    });
    frmBackNew::Result result = frmBackNew::EditBoxList(nullptr, 7, QStringLiteral("G318"), 1);
    EXPECT_EQ(caption, QStringLiteral("Сведения об упаковке товара 1"));
    EXPECT_EQ(name, QStringLiteral("Коробка картонная")) << name.toStdString();
    EXPECT_EQ(result.lines, (QStringList {QStringLiteral("CT-10,без упаковки,без упаковки/VL"),
                                          QStringLiteral("М1,,налив")}));
    // The packages are numbered 1, 2, 3 in their order as the list opens.
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(NPP) FROM QENDOPPACK WHERE ND=? AND G32=1"), {nd()}).toString(),
              QStringLiteral("1,2,3"));

    run(QStringLiteral("DELETE FROM QENDOPPACK WHERE G32=1"));
    frmBackNew::setAnswerer([](frmBackNew &window) { window.cmdClose->click(); });
    result = frmBackNew::EditBoxList(nullptr, 7, QStringLiteral("G318"), 1);
    EXPECT_EQ(result.lines, (QStringList {QStringLiteral("без упаковки"), QString()}));
}

// With "Показать все товары" a package typed for an item the document lacks
// goes to the window's item; one typed for an existing item keeps its number.
TEST_F(SubTableEditorTest, APackageTypedForAllGoodsKeepsOnlyAnExistingItemNumber)
{
    addDeclaration(2);
    frmBackNew::setAnswerer([](frmBackNew &window) {
        EXPECT_TRUE(window.chkShowAllGoods->isVisibleTo(&window));
        window.chkShowAllGoods->click();
        EXPECT_TRUE(typeNewRow(window, {{QStringLiteral("G32"), QStringLiteral("99")}, {QStringLiteral("G318"), QStringLiteral("CT")}}));
        EXPECT_TRUE(typeNewRow(window, {{QStringLiteral("G32"), QStringLiteral("2")}, {QStringLiteral("G318"), QStringLiteral("BX")}}));
        window.cmdClose->click();
    });
    frmBackNew::EditBoxList(nullptr, 7, QStringLiteral("G318"), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(G32 || ':' || G318 || ':' || NPP) FROM QENDOPPACK WHERE ND=?"),
                    {nd()})
                  .toString(),
              QStringLiteral("1:CT:1,2:BX:2"));
}

// "Копировать" adds the current row again, with a counter of its own.
TEST_F(SubTableEditorTest, CopiedRowsGetCountersOfTheirOwn)
{
    addDeclaration(1);
    run(QStringLiteral("INSERT INTO GTD40 (ND, G32, DocCode, G402) VALUES (?, 1, '09', 'ДТ-1')"), {nd()});
    frmBackNew::setAnswerer([](frmBackNew &window) {
        window.GridBack->setRow(0);
        window.btnCopy->click();
        EXPECT_EQ(window.GridBack->recordset()->recordCount(), 2);
        window.cmdClose->click();
    });
    const frmBackNew::Result result = frmBackNew::EditBoxList(nullptr, 1, QStringLiteral("G40"), 1);
    EXPECT_EQ(answers.texts(), QStringList());
    EXPECT_EQ(value(QStringLiteral("SELECT count(DISTINCT Counter) || '/' || group_concat(G402) FROM GTD40 WHERE ND=?"),
                    {nd()})
                  .toString(),
              QStringLiteral("2/ДТ-1,ДТ-1"));
    EXPECT_TRUE(result.appendixed);
}

// A document without its header row: the window closes at once and nothing is written.
TEST_F(SubTableEditorTest, AMissingHeaderRowClosesTheWindowWithoutSaving)
{
    openGoods(); // the session of a number the archive has no header for
    bool shown = false;
    frmBackNew::setAnswerer([&](frmBackNew &) { shown = true; });
    const frmBackNew::Result result = frmBackNew::EditBoxList(nullptr, 4, QStringLiteral("G181"), 1);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(result.appendixed);
    EXPECT_EQ(result.lines, QStringList {QString()});
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM GTDDKD")).toInt(), 0);
}

// A save the archive refuses is offered again; after "Отмена" the typed row
// keeps its values in the grid and the archive holds what it held: the box 21
// vehicles are not deleted without their copies.
TEST_F(SubTableEditorTest, ARefusedSaveOffersRetryAndCancelKeepsTheTypedValuesAndTheArchive)
{
    addDeclaration(1);
    addVehicles();
    run(QStringLiteral("CREATE TRIGGER refuse_vehicles BEFORE INSERT ON GTDDKD "
                       "BEGIN SELECT RAISE(ABORT, 'диск недоступен'); END"));
    QString kept;
    bool changed = false;
    frmBackNew::setAnswerer([&](frmBackNew &window) {
        for (int i = 0; i < 2; ++i) {
            answers.push(Button::OK);    // the failure
            answers.push(Button::Retry); // offered again
        }
        answers.push(Button::OK);
        answers.push(Button::Cancel);
        EXPECT_FALSE(typeNewRow(window, {{QStringLiteral("NTRANS"), QStringLiteral("С333СС")}}));
        kept = cell(window.GridBack, QStringLiteral("NTRANS"));
        changed = window.GridBack->DataChanged();
        window.GridBack->Close();

        answers.push(Button::OK);
        answers.push(Button::Cancel);
        window.bkCopy->trigger();
        window.cmdClose->click();
    });
    frmBackNew::EditBoxList(nullptr, 4, QStringLiteral("G211"), 1);
    int retries = 0;
    for (const MessageSeam::Request &request : answers.shown())
        retries += (request.style & 7) == MessageSeam::RetryCancel;
    EXPECT_EQ(retries, 4) << answers.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(kept, QStringLiteral("С333СС"));
    EXPECT_TRUE(changed);
    EXPECT_EQ(vehicles(), (QStringList {QStringLiteral("18:А111АА"), QStringLiteral("21:В222ВВ"),
                                       QStringLiteral("19:контейнер"), QStringLiteral(":без графы")}));
}
