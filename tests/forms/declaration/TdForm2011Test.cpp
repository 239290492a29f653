/*
 * Checks the simplified declaration page, TdForm2011, mostly by holding it against the full
 * edition, TdFormGeneral. Some tests build a bare page and look only at its controls, captions and
 * bindings. Those that load or save call addDeclaration first and then open(true), work through
 * the form, and read the result back from QENPRIM with SQL. The remaining checks cover grids,
 * activation and the setter that picks an edition.
 */
#include "TdFormFixture.h"

#include "forms/declaration/TdForm2011Layout.h"
#include "forms/declaration/TdFormGrids.h"
#include "forms/declaration/TdFormInstall.h"
#include "documents/kinds/DocumentForms.h"
#include "documents/kinds/mdlTdFormFormSetter.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/ui/Twips.h"
#include "shell/settings/clsCustProgVer.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QLabel>
#include <QSet>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// findChildren searches the whole widget tree, so captions nested inside the form parts are
// collected too, not only direct children of the page.
QStringList labelTexts(const QWidget &form)
{
    QStringList texts;
    for (const QLabel *label : form.findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

} // namespace

TEST_F(TdFormFixture, TheSimplifiedPageHasItsOwnPartsInTheDesignedOrder)
{
    TdForm2011 page;
    EXPECT_EQ(page.objectName(), QStringLiteral("TdForm2011"));
    // Running bottom edge in pixels: each part has to start exactly where the previous one ended,
    // so a gap or an overlap fails at the first part affected.
    int top = 0;
    // The indices are listed from top to bottom as the parts appear on the page, which is not
    // their numeric order; 5 sits at y = 0 and there is no index 2.
    for (int i : {5, 6, 4, 3, 1, 0}) {
        QWidget *part = page.control(QStringLiteral("picFormPart_%1").arg(i));
        ASSERT_TRUE(part);
        EXPECT_EQ(part->y(), top) << i;
        top += part->height();
    }
    // The design height is in twips while the parts have whole-pixel heights. The tolerance allows
    // one pixel of rounding for each of the six parts.
    EXPECT_NEAR(Twips::fromPixels(top), 29684, 6 * Twips::perPixel());
}

TEST_F(TdFormFixture, TheSimplifiedPageLacksTheBoxesOfTheFullEditionOnly)
{
    TdForm2011 simple;
    TdFormGeneral full;
    // Columns bound only in the full edition. Each must be absent from both field lists of the
    // simplified page and present in at least one list of the full one, so a misspelt name here
    // fails the second check instead of passing unnoticed.
    const QStringList missing {"G35_NTF", "G38_NTF", "STRANSSIB", "OnlyOneGds", "ISWEAR", "DeliverTo", "D50_NLIC",
                               "D50_DATE", "FIO_DRIVER", "PASS_DRIVER", "DriversInfo", "G314", "G315", "G317"};
    for (const QString &field : missing) {
        EXPECT_FALSE(simple.DataMainFields().contains(field) || simple.DataFields().contains(field)) << field.toStdString();
        EXPECT_TRUE(full.DataMainFields().contains(field) || full.DataFields().contains(field)) << field.toStdString();
    }
    // Every other column of the full edition is on the simplified page too.
    QSet<QString> simpleFields(simple.DataMainFields().cbegin(), simple.DataMainFields().cend());
    // The two field lists are merged because a column may sit in either list; only its presence on
    // the page matters below.
    for (const QString &field : simple.DataFields())
        simpleFields.insert(field);
    for (const QString &field : full.DataMainFields() + full.DataFields())
        EXPECT_TRUE(missing.contains(field) || simpleFields.contains(field)) << field.toStdString();
    for (const char *name : {"grdCarrierDrivers", "picCarrierDrivers_0", "picCarrierDrivers_1", "chkOnlyOneGds"})
        EXPECT_FALSE(simple.control(QString::fromLatin1(name))) << name;
    const QStringList labels = labelTexts(simple);
    // contains() on a string list compares whole captions. The last entry is therefore not
    // satisfied by the similar caption that also names the driver, which the next loop requires.
    for (const char *gone : {"Общий вес брутто, кг", "Обязательство", "Склад №", "ФИО водителя",
                             "Ж/д ведомость в качестве тр. декларации (Транссиб)", "Место и дата, декларант/представитель см. в графе 50"})
        EXPECT_FALSE(labels.contains(s(gone))) << gone;
    for (const char *here : {"Место и дата, декларант/представитель/водитель см. в графе 50", "Пломбы",
                             "Срок доставки (дата)", "Номер бланка"})
        EXPECT_TRUE(labels.contains(s(here))) << here;
    // No element of a control array appears twice.
    QSet<QString> names;
    for (const TdFormLayout::Cell &cell : TdForm2011Layout::table().cells) {
        // A cell without an array name has no indexed control name to compare, so it is left out
        // of the duplicate check.
        if (!cell.array)
            continue;
        const QString name = TdFormLayout::controlName(cell.array, cell.index);
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names.insert(name);
    }
}

TEST_F(TdFormFixture, TheSimplifiedPagePlacesTheCardOfBox14AndThePreArrivalBoxesInOtherElements)
{
    TdForm2011 page;
    struct Case { const char *name; const char *field; bool header; };
    const Case cases[] {
        {"tDate_17", "G14_PersCardDate", true},       {"tExporter_4", "G14_PersCardSeries", true},
        {"tExporter_6", "G14_PersCardName", true},    {"tExporter_8", "G14_PersCardCode", true},
        {"tExporter_45", "G14_PersCardNum", true},    {"tExporter_46", "G14_PersCardOrg", true},
        {"tGoods_3", "PiExpDecl", true},              {"tGoods_4", "PiPreDecl", true},
        {"tGoods_23", "SMELLEDNAM", true},
    };
    QWidget *card = page.control(QStringLiteral("picXmlCarrierPersonIdCard_0"));
    ASSERT_TRUE(card);
    // The card frame goes by the carrier's name on this page, and no frame may exist under the
    // principal's name.
    EXPECT_FALSE(page.control(QStringLiteral("picXmlPrincipalPersonIdCard_0")));
    for (const Case &c : cases) {
        QWidget *box = page.control(QString::fromLatin1(c.name));
        ASSERT_TRUE(box) << c.name;
        EXPECT_EQ(BoundBoxes::column(box), QString::fromLatin1(c.field)) << c.name;
        // Comparing as untyped addresses shows that the box is bound to this page's own DataMain
        // object and not merely to an equal one.
        EXPECT_EQ(static_cast<void *>(BoundBoxes::data(box)), &page.DataMain) << c.name;
        // The comparison works in both directions: tExporter_4 holds G14_PersCardSeries and must
        // lie inside the card, while tGoods_3 holds PiExpDecl and must lie outside it.
        const bool onCard = QString::fromLatin1(c.field).startsWith(QLatin1String("G14_"));
        EXPECT_EQ(card->isAncestorOf(box), onCard) << c.name;
    }
}

TEST_F(TdFormFixture, TheSimplifiedEditionKeepsTheBlankNumberWhereTheFullEditionHasIt)
{
    addDeclaration(1);
    TdFormGeneral full;
    // This page is never opened, so the search may find nothing; the comparison with its box is
    // made only when it does.
    QWidget *fullBox = full.FindGrafa(QStringLiteral("N_BLANK"));
    TdFormGeneral &f = open(true);
    QWidget *box = f.FindGrafa(QStringLiteral("N_BLANK"));
    ASSERT_TRUE(box);
    if (fullBox) { // the full edition finds its boxes once loaded
        EXPECT_EQ(box->geometry(), fullBox->geometry());
    }
    EXPECT_EQ(box->geometry(), full.control(QStringLiteral("tExporter_4"))->geometry());
    // geometry() is relative to the parent widget, so equal rectangles mean the same place only if
    // the parent is checked as well.
    EXPECT_EQ(box->parentWidget()->objectName(), QStringLiteral("picFormPart_5"));

    // The version object is global. It is moved aside for this test and put back on the last line,
    // so that later tests do not run with the replacement.
    auto kept = std::move(gCustVerDost);
    gCustVerDost = std::make_unique<clsCustProgVer>();
    gCustVerDost->Initialize(s("ДОСТ"), QStringLiteral("DOST_VERSIONS"), QStringLiteral("381"), QStringLiteral("DostTest"));
    // Both checks refuse an empty number; the second one also reports it and puts the focus into
    // the box to be filled.
    EXPECT_FALSE(f.CheckNBlankNoMsg());
    EXPECT_FALSE(f.CheckNBlank());
    EXPECT_EQ(answers.texts().last(), s("Требуется заполнить номер бланка декларации."));
    EXPECT_EQ(f.focusWidget(), box);
    qobject_cast<QLineEdit *>(box)->setText(QStringLiteral("123456"));
    // QLineEdit::setText clears the modified flag, so the flag has to be set after the text for
    // the box to count as edited.
    qobject_cast<QLineEdit *>(box)->setModified(true);
    EXPECT_TRUE(f.CheckNBlank());
    f.OnSave();
    EXPECT_EQ(value(QStringLiteral("SELECT N_BLANK FROM QENPRIM")).toString(), QStringLiteral("123456"));
    gCustVerDost = std::move(kept);
}

TEST_F(TdFormFixture, TheSimplifiedEditionSavesTheMovedBoxesToTheirColumns)
{
    addDeclaration(1);
    open(true);
    struct Case { const char *name; const char *column; const char *text; };
    const Case cases[] {{"tExporter_4", "G14_PersCardSeries", "4510"}, {"tExporter_45", "G14_PersCardNum", "123456"},
                        {"tGoods_3", "PiExpDecl", "10005000/201226/0001234"}, {"tGoods_23", "SMELLEDNAM", "Иванов"}};
    for (const Case &c : cases) {
        line(c.name)->setText(s(c.text));
        line(c.name)->setModified(true);
    }
    // Saving and closing here means the second open below has to read the values from the
    // database, so both directions of the binding are tested.
    form->OnSave();
    form->close();
    for (const Case &c : cases)
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM QENPRIM").arg(QString::fromLatin1(c.column))).toString(), s(c.text))
            << c.name;
    open(true);
    for (const Case &c : cases)
        EXPECT_EQ(line(c.name)->text(), s(c.text)) << c.name;
}

TEST_F(TdFormFixture, TheSimplifiedEditionHasOnlyThePresentedDocumentsGrid)
{
    addDeclaration(1);
    TdFormGeneral &f = open(true);
    EXPECT_EQ(f.GetGridDataSource(f.control(QStringLiteral("grdPresDocs"))), &f.Grids()->datPresDocs);
    TdFormGeneral full;
    // The grid passed in belongs to another form, and the simplified form has no drivers grid of
    // its own, so no data source may come back.
    EXPECT_EQ(f.GetGridDataSource(full.control(QStringLiteral("grdCarrierDrivers"))), nullptr);
    EXPECT_FALSE(f.Grids()->clsGridCarrierDrivers());
    EXPECT_TRUE(f.Grids()->datCarrierDrivers.recordset == nullptr);
    EXPECT_EQ(f.clsClassifCaller_CallerName(), QStringLiteral("QENPrimFormNew"));
    EXPECT_EQ(f.clsStatusLineContext_FormName(), QStringLiteral("QENPrimFormNew"));
    f.OnSave();
    EXPECT_TRUE(f.Form_Unload());
}

TEST_F(TdFormFixture, ActivatingTheSimplifiedEditionShowsItemOneWithItsSheetsAndDocuments)
{
    addDeclaration(7);
    // The only document row belongs to item 1, so the single record counted at the end proves that
    // the grid follows the item shown.
    run(QStringLiteral("INSERT INTO QenDopPresDocs (ND, G32, NPP, LineNumber, DocCode, DocNum) VALUES (?, 1, 1, 1, '02015', 'A-1')"),
        {QString::fromLatin1(Nd)});
    TdFormGeneral &f = open(true);
    moveToItem(7);
    // Seven items give three sheets, which fits one item on the first sheet and three on each
    // further one: 1 + 6 / 3 = 3. Item 7 is therefore on sheet 3 and item 1 on sheet 1.
    EXPECT_EQ(line("tList_0")->text(), QStringLiteral("3"));
    f.Form_Activate();
    EXPECT_EQ(goods->value(QStringLiteral("G32")).toInt(), 1);
    EXPECT_EQ(line("tList_0")->text(), QStringLiteral("1"));
    EXPECT_EQ(line("tList_1")->text(), QStringLiteral("3"));
    ASSERT_TRUE(f.Grids()->datPresDocs.recordset);
    EXPECT_EQ(f.Grids()->datPresDocs.recordset->recordCount(), 1);
}

TEST_F(TdFormFixture, TheSetterMakesTheSimplifiedEditionForSetting1)
{
    // The forms have to be registered before the setter is asked to make one by its setting.
    installTdFormGeneral();
    EXPECT_TRUE(DocumentForms::IsRegistered(QStringLiteral("TdForm2011")));
    mdlTdFormFormSetter::SetActiveTdForm(1);
    EXPECT_TRUE(qobject_cast<TdForm2011 *>(mdlTdFormFormSetter::GetTdForm()));
    EXPECT_EQ(mdlTdFormFormSetter::GetTdFormName(), QStringLiteral("TdForm2011"));
    // The setting outlives a single call, so switching back to 0 must replace the simplified
    // edition and its name, and it leaves the full edition selected at the end.
    mdlTdFormFormSetter::SetActiveTdForm(0);
    EXPECT_FALSE(qobject_cast<TdForm2011 *>(mdlTdFormFormSetter::GetTdForm()));
    EXPECT_EQ(mdlTdFormFormSetter::GetTdFormName(), QStringLiteral("TdFormGeneral"));
}

TEST_F(TdFormFixture, EveryBoxOfTheSimplifiedPageLiesInsideItsPartAndNoTwoOverlap)
{
    TdForm2011 page;
    for (int i : {5, 6, 4, 3, 1, 0}) {
        QWidget *part = page.control(QStringLiteral("picFormPart_%1").arg(i));
        // Only direct children are taken, because their geometry is in the part's coordinates and
        // can be compared with its rect(); deeper widgets use another origin.
        const QList<QWidget *> children = part->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *w : children) {
            EXPECT_TRUE(part->rect().contains(w->geometry())) << i << " " << w->objectName().toStdString();
            // Labels and frames only have to stay inside the part; the overlap rule applies to
            // text boxes alone.
            if (!qobject_cast<QLineEdit *>(w) && !qobject_cast<QPlainTextEdit *>(w))
                continue;
            for (QWidget *other : children) {
                if (other == w || (!qobject_cast<QLineEdit *>(other) && !qobject_cast<QPlainTextEdit *>(other)))
                    continue;
                // Boxes that merely touch pass: with a width of 10, one at x = 0 covers pixels 0
                // to 9 and its neighbour at x = 10 starts just after it.
                EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                    << w->objectName().toStdString() << " " << other->objectName().toStdString();
            }
        }
    }
}
