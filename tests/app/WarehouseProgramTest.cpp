// "На основе ДО1 (Борхан)": a declaration made from the warehouse program's export.
#include "ProgramHome.h"

#include "archive/numbering/frmNewDoc.h"
#include "foundation/registry/mdlINI.h"
#include "support/ZavIni.h"
#include "window/QENMDIForm.h"

#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

namespace {

class WarehouseProgram : public ProgramHome
{
protected:
    // The stand-in installed in a folder of its own with one report of two goods items.
    void installWarehouse()
    {
        const QString folder = home.filePath(u("mxr"));
        InstallMakerProgram(u("MXR"), folder);
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZILMOR_MXR), folder + u("/MXR.EXE")));
        const QString ini = folder + u("/MXR.INI");
        const QList<QPair<const char *, const char *>> report {
            {"G071", "10210010"}, {"G072", "18.12.2026"}, {"G073", "0004321"}, {"G022", "ООО \"Склад\""},
            {"G082", "Получатель"}, {"G15C", "643"}, {"G17C", "276"}};
        for (const auto &[key, value] : report)
            mdlINI::WriteIniString(u(key), u(value), u("Report"), ini);
        // Count gives the number of items, and each item's keys end in its number from 1, so a
        // third item needs Count 3 and keys ending in _3.
        const QList<QPair<const char *, const char *>> goods {
            {"Count", "2"}, {"G33_1", "8471300000"}, {"G312_1", "Компьютеры"}, {"G35_1", "120.5"},
            {"G33_2", "8528720000"}, {"G312_2", "Мониторы"}, {"G35_2", "80"}};
        for (const auto &[key, value] : goods)
            mdlINI::WriteIniString(u(key), u(value), u("Goods"), ini);
    }
};

TEST_F(WarehouseProgram, ADeclarationIsMadeFromTheWarehouseExport)
{
    installWarehouse();
    bool offered = false;
    // The dialog is answered from inside the menu command. Whether the button is enabled is noted
    // before the click, since Qt ignores a click on a disabled button.
    frmNewDoc::setAnswerer([&offered](frmNewDoc &dialog) {
        dialog.SetJournal(0);
        QRadioButton *warehouse = dialog.optFromType[frmNewDoc::ModeFromMxr];
        offered = warehouse->isEnabled();
        warehouse->click();
        // This date differs from the report's 18.12.2026 on purpose of the later check: G542 must
        // hold the 19th, the date typed here.
        dialog.tDate->setText(u("19.12.2026"));
        dialog.cmdOK_Click();
    });
    trigger("mnuFileOpen_0");
    frmNewDoc::setAnswerer({});
    settle();
    ASSERT_TRUE(offered) << "the warehouse way is offered once the program is installed";
    const QString nd = window().ND();
    ASSERT_FALSE(nd.isEmpty()) << answers.texts().join(u("|")).toStdString();
    // the declaration program's texts are read in capitals, as its set's rules say
    EXPECT_EQ(stored(u("SELECT G022 FROM QENPRIM WHERE ND = ?"), {nd}).toString(), u("ООО \"СКЛАД\""));
    EXPECT_EQ(stored(u("SELECT G542 FROM QENPRIM WHERE ND = ?"), {nd}).toDate(), QDate(2026, 12, 19));
    // The inner query sorts by G32 before the rows are joined, so the goods are compared in item
    // order: 8471300000 first, then 8528720000.
    EXPECT_EQ(stored(u("SELECT group_concat(G33 || ':' || G312, ',') FROM (SELECT G33, G312 FROM QENDOP WHERE ND = ? ORDER BY G32)"),
                     {nd}).toString(),
              u("8471300000:КОМПЬЮТЕРЫ,8528720000:МОНИТОРЫ"));
    EXPECT_NE(declarationForm(), nullptr) << "the new declaration is shown";
}

} // namespace
