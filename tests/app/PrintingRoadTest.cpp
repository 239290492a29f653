#include "ProgramHome.h"

#include "documents/kinds/mdlStatus.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/system/AppFolders.h"
#include "platform/printprocessor/DispJep.h"
#include "platform/printprocessor/FormAdjustDialog.h"
#include "platform/printprocessor/FormFile.h"
#include "platform/printprocessor/JepPreview.h"
#include "platform/printprocessor/PageDrawing.h"
#include "printing/catalogue/PrintQEN.h"
#include "printing/catalogue/ReportCatalogue.h"
#include "printing/dialogs/PrintForm.h"
#include "printing/dialogs/RPTAdjust1Form.h"
#include "printing/forms/JepUpdater.h"
#include "printing/host/JEPReportClass.h"
#include "printing/pages/PagesForm.h"
#include "shell/settings/DirectorySettings.h"
#include "support/PrintTree.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

namespace {

constexpr int kMainSheet = 0;
constexpr int kAdditionalSheets = 1;

// The field's text on a sheet, "<none>" when the sheet has no such field.
QString text(const PrintedPage &sheet, const char *field)
{
    const PrintedField *f = sheet.field(QString::fromLatin1(field));
    return f ? f->text : QStringLiteral("<none>");
}

QPointF place(const PrintedPage &sheet, const char *field)
{
    const PrintedField *f = sheet.field(QString::fromLatin1(field));
    return f ? f->rect.topLeft() : QPointF(-1, -1);
}

} // namespace

// A declaration of goods typed as a user does, printed through "Печать" of the
// main window onto a counting PDF printer; every job's sheets are kept as the
// engine's page model had them.
class PrintingRoad : public ProgramHome
{
protected:
    void SetUp() override
    {
        ProgramHome::SetUp();
        sheets.atEnd = [this] { jobs << gReports->engine()->pages(); };
    }

    // "Печать" with the main and the additional sheets, both with the blank, to the
    // printer or the preview; choose may change the ticks before "Выполнить".
    void print(bool preview, const std::function<void(PrintForm &)> &choose = {})
    {
        PrintForm::setAnswerer([preview, choose](PrintForm &form) {
            for (int n : {kMainSheet, kAdditionalSheets}) {
                form.chkDoc.value(n)->setChecked(true);
                form.WithBlank.value(n)->setChecked(true);
            }
            form.optToWin.at(preview ? 0 : 1)->setChecked(true);
            if (choose)
                choose(form);
            form.cmdPrint->click();
        });
        trigger("cmdPrint");
        PrintForm::setAnswerer({});
    }

    // The catalogue's title of the main sheet with the blank, as print() prints it.
    static QString mainSheetTitle()
    {
        return gReportCatalogue[size_t(PrintQEN::ReportIndexOfForm(kMainSheet, true))].Title;
    }

    // "Настройка печати" on the declaration's main sheet, act pressing one of its buttons.
    void setup(const std::function<void(RPTAdjust1Form &)> &act)
    {
        RPTAdjust1Form::setAnswerer([act](RPTAdjust1Form &form) {
            form.optDoc.value(0)->setChecked(true);
            act(form);
        });
        trigger("mnuFilePrintSetup");
        RPTAdjust1Form::setAnswerer({});
    }

    QString mainForm() const { return gReports->GetJEPPath(QStringLiteral("LYD"), true) + QStringLiteral("TD1.LYD"); }

    QList<QVector<PrintedPage>> jobs;
};

// Five goods: the main sheet holds item 1, the additional sheets items 2-4 and 5,
// each value at its box's place; the document counts as printed once, and the
// choices are there when the dialog opens again for this kind.
TEST_F(PrintingRoad, TheMainAndAdditionalSheetsOfFiveGoodsPrintOnThreeSheets)
{
    const QString nd = typeDeclaration(5);
    ASSERT_EQ(mdlStatus::GetPrintedCount(nd), 0);
    print(false);
    EXPECT_EQ(sheets.jobs(), QList<int>({1, 2})) << answers.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(jobs.size(), 2);
    ASSERT_EQ(jobs.at(0).size(), 1);
    ASSERT_EQ(jobs.at(1).size(), 2);
    const PrintedPage &main = jobs.at(0).at(0);
    EXPECT_TRUE(main.blank);
    EXPECT_EQ(text(main, "G32_1"), QStringLiteral("1"));
    EXPECT_EQ(text(main, "G312_1"), u("Товар 1"));
    EXPECT_EQ(text(main, "G031"), QStringLiteral("1"));
    EXPECT_EQ(text(main, "G032"), QStringLiteral("3"));
    EXPECT_EQ(place(main, "G32_1"), QPointF(131, 87.6));
    for (const auto &[sheet, slot, item] : {std::tuple {0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {1, 1, 5}}) {
        const PrintedPage &page = jobs.at(1).at(sheet);
        const QByteArray s = QByteArray::number(slot);
        EXPECT_TRUE(page.blank);
        EXPECT_EQ(text(page, ("G32_" + s).constData()), QString::number(item)) << sheet << slot;
        EXPECT_EQ(text(page, ("G312_" + s).constData()), u("Товар %1").arg(item)) << sheet << slot;
    }
    EXPECT_TRUE(QStringList({QString(), QStringLiteral("<none>")}).contains(text(jobs.at(1).at(1), "G32_2")));
    EXPECT_EQ(mdlStatus::GetPrintedCount(nd), 1);

    QList<int> ticked;
    bool blanks = false;
    bool toPrinter = false;
    PrintForm::setAnswerer([&](PrintForm &form) {
        for (int n : PrintForm::FormNumbers())
            if (form.chkDoc.value(n)->isChecked())
                ticked << n;
        blanks = form.WithBlank.value(kMainSheet)->isChecked() && form.WithBlank.value(kAdditionalSheets)->isChecked();
        toPrinter = form.optToWin.at(1)->isChecked();
        form.cmdCancel->click();
    });
    trigger("cmdPrint");
    EXPECT_EQ(ticked, QList<int>({kMainSheet, kAdditionalSheets}));
    EXPECT_TRUE(blanks);
    EXPECT_TRUE(toPrinter);
}

// A value changed in the preview ("Изменить значения...") is kept with the document;
// the next print offers that view and prints the changed value. A page list
// ",1,3," prints those two sheets.
TEST_F(PrintingRoad, APreviewEditIsKeptAndAPageListPrintsItsSheets)
{
    typeDeclaration(5);
    gReports->setPreviewRunner([](DispJep &engine) {
        JepPreview preview(engine);
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&poll] {
            auto *values = QApplication::activeModalWidget();
            auto *table = values ? values->findChild<QTableWidget *>() : nullptr;
            if (!table)
                return;
            poll.stop();
            for (int row = 0; row < table->rowCount(); ++row)
                if (table->item(row, 0)->text() == QLatin1String("G312_1"))
                    table->item(row, 1)->setText(u("Станки токарные"));
            values->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        poll.start();
        preview.editValues();
    });
    answers.push(MessageSeam::Yes); // keep the printed view with the document
    print(true, [](PrintForm &form) { form.chkDoc.value(kAdditionalSheets)->setChecked(false); });
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_EQ(answers.texts().at(0),
              u("Хранить с документом его печатный вид (форма \"%1\") для повторной печати?").arg(mainSheetTitle()));
    EXPECT_TRUE(sheets.jobs().isEmpty());

    answers.push(MessageSeam::Yes); // print the kept view
    answers.push(MessageSeam::No);
    print(false, [](PrintForm &form) { form.chkDoc.value(kAdditionalSheets)->setChecked(false); });
    ASSERT_EQ(answers.texts().size(), 3);
    EXPECT_EQ(answers.texts().at(1),
              u("Использовать для печати сохраненный ранее вид (форма \"%1\")?").arg(mainSheetTitle()));
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(text(jobs.at(0).at(0), "G312_1"), u("Станки токарные"));
    EXPECT_EQ(text(jobs.at(0).at(0), "G32_1"), QStringLiteral("1"));

    // three more goods give a third additional sheet; "номера" 1 and 3 print two of them
    for (int item = 6; item <= 8; ++item) {
        addGoodsItem();
        type(box<QPlainTextEdit>("tGoods_0"), u("Товар %1").arg(item));
    }
    trigger("cmdSave");
    QString asked;
    PagesForm::setAnswerer([&asked](PagesForm &pages) {
        asked = pages.lblPagesTotal->text();
        pages.optPages.at(1)->setChecked(true);
        pages.txtPages->setText(QStringLiteral("1,3"));
        pages.cmdOK_Click();
    });
    sheets.clear();
    jobs.clear();
    answers.push(MessageSeam::No);
    print(false, [](PrintForm &form) { form.chkDoc.value(kMainSheet)->setChecked(false); });
    EXPECT_FALSE(asked.isEmpty());
    EXPECT_EQ(sheets.jobs(), QList<int>({2}));
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(gReports->engine()->printedPages(), QList<int>({1, 3}));
    EXPECT_EQ(text(jobs.at(0).at(2), "G32_1"), QStringLiteral("8"));
}

// A description longer than box 31 loses nothing on paper: what the main sheet cannot hold
// is printed on "Дополнение", which opening "Печать" enables; a goods list that cannot hold
// it, or the sheets printed without their supplement, are named before they print.
TEST_F(PrintingRoad, ALongDescriptionGoesOnInTheSupplementAndIsNamedWhereNothingCarriesIt)
{
    QStringList typed, second;
    for (int i = 1; i <= 80; ++i)
        typed << u("СЛОВО%1").arg(i);
    for (int i = 1; i <= 60; ++i)
        second << u("ЧАСТЬ%1").arg(i);
    newDocument(0);
    type(box<QPlainTextEdit>("tGoods_0"), typed.join(u' '));
    addGoodsItem();
    type(box<QPlainTextEdit>("tGoods_0"), second.join(u' '));
    trigger("cmdSave");
    constexpr int kGoodsList = 4, kSupplement = 9;
    bool supplementOffered = false;
    print(false, [&](PrintForm &form) {
        supplementOffered = form.chkDoc.value(kSupplement)->isEnabled();
        form.chkDoc.value(kSupplement)->setChecked(true);
    });
    EXPECT_TRUE(supplementOffered);
    ASSERT_EQ(jobs.size(), 3) << answers.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(jobs.at(2).size(), 2); // the supplement of the main sheet and of the additional sheet
    // each item: its sheet's box 31 and its page of the supplement hold every word typed
    for (const auto &[job, words] : {std::pair {0, typed}, std::pair {1, second}}) {
        SCOPED_TRACE(job);
        const PrintedField *box31 = jobs.at(job).at(0).field(QStringLiteral("G312_1"));
        const PrintedField *supplement = jobs.at(2).at(job).field(QStringLiteral("Text1"));
        ASSERT_TRUE(box31 && supplement);
        const QString onSheet = PageDrawing::fieldLines(*box31, sheets.resolution()).join(u' ');
        EXPECT_FALSE(onSheet.contains(words.last())) << "the box is full";
        const QStringList onPaper = (onSheet + u' ' + supplement->text).split(QRegularExpression(QStringLiteral("\\s+")));
        for (const QString &word : words)
            EXPECT_TRUE(onPaper.contains(word)) << word.toStdString();
        EXPECT_TRUE(supplement->text.contains(u("ГРАФА 31"))) << supplement->text.toStdString();
    }
    const auto warned = [this](const char *part) {
        const QStringList said = answers.texts();
        return std::any_of(said.cbegin(), said.cend(), [part](const QString &t) { return t.contains(u(part)); });
    };
    EXPECT_FALSE(warned("не помещается"));

    print(false, [&](PrintForm &form) {
        for (int n : {kMainSheet, kAdditionalSheets, kSupplement})
            form.chkDoc.value(n)->setChecked(false);
        form.chkDoc.value(kGoodsList)->setChecked(true);
    });
    EXPECT_TRUE(warned("Описания товаров № 1, 2 не помещаются в форму \"Список товаров\" целиком"))
        << answers.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(warned("в графу 31"));
    print(false, [&](PrintForm &form) {
        form.chkDoc.value(kGoodsList)->setChecked(false);
        form.chkDoc.value(kSupplement)->setChecked(false);
    });
    EXPECT_TRUE(warned("Описания товаров № 1, 2 не помещаются в графу 31: продолжение печатается на листе \"Дополнение\""))
        << answers.texts().join(QLatin1Char('|')).toStdString();
}

// "Настроить" moves a field 2 mm and the next print has it there; "Восстановить" puts the
// shipped form back, keeping the adjusted one in RES/BAK_LYD; "Обновить все" runs the
// updater on the renewal folder's forms and resets the report object.
TEST_F(PrintingRoad, AdjustRestoreAndRenewTheFormFiles)
{
    typeDeclaration(1);
    gReports->setAdjustRunner([](FormFile &form) {
        return FormAdjust::moveField(form, form.pages.first().name, QStringLiteral("G32_1"), 4, 0);
    });
    setup([](RPTAdjust1Form &form) { form.cmdAdjustJEP->click(); });
    print(false);
    ASSERT_FALSE(jobs.isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(place(jobs.at(0).at(0), "G32_1"), QPointF(133, 87.6));

    const QString shipped = AppFolders::programDir() + QStringLiteral("/DISTR/JEP/RES/LYD/TD1.LYD");
    QFile adjusted(mainForm());
    ASSERT_TRUE(adjusted.open(QIODevice::ReadOnly));
    const QByteArray adjustedBytes = adjusted.readAll();
    adjusted.close();
    answers.push(MessageSeam::Yes);
    setup([](RPTAdjust1Form &form) { form.cmdRestore->click(); });
    const QString backup = gJepDirectory + QStringLiteral("RES/BAK_LYD/TD1.LYD");
    ASSERT_TRUE(QFileInfo(backup).isFile()) << answers.texts().join(QLatin1Char('|')).toStdString();
    QFile kept(backup);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), adjustedBytes);
    QFile shippedFile(shipped);
    ASSERT_TRUE(shippedFile.open(QIODevice::ReadOnly));
    const QByteArray shippedBytes = shippedFile.readAll();
    QFile restored(mainForm());
    ASSERT_TRUE(restored.open(QIODevice::ReadOnly));
    EXPECT_EQ(restored.readAll(), shippedBytes);
    restored.close();
    jobs.clear();
    print(false);
    ASSERT_FALSE(jobs.isEmpty());
    EXPECT_EQ(place(jobs.at(0).at(0), "G32_1"), QPointF(131, 87.6));

    // a renewal brings a changed main sheet in the renewal folder; the others as shipped
    const QString renew = gReports->GetJEPPath(QStringLiteral("RENEW"));
    for (const QString &name : QDir(AppFolders::programDir() + QStringLiteral("/DISTR/JEP/RES/LYD")).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(AppFolders::programDir() + QStringLiteral("/DISTR/JEP/RES/LYD/") + name, renew + name));
    QFile::remove(renew + QStringLiteral("TD1.LYD"));
    ASSERT_TRUE(QFile::copy(backup, renew + QStringLiteral("TD1.LYD")));
    JepUpdater::setProgramFolder(QFileInfo(QStringLiteral(ZILMOR_JEPUPDATE)).absolutePath());
    const int said = int(answers.texts().size());
    setup([](RPTAdjust1Form &form) { form.cmdRenewJEP->click(); });
    JepUpdater::setProgramFolder(QString());
    EXPECT_EQ(answers.texts().mid(said), QStringList()) << answers.texts().join(QLatin1Char('|')).toStdString();
    QFile renewed(mainForm());
    ASSERT_TRUE(renewed.open(QIODevice::ReadOnly));
    EXPECT_EQ(renewed.readAll(), adjustedBytes);
    EXPECT_TRUE(gReports->JEP_OK());
}

// The start-up ran its printing step, filled the print folder from the distribution
// and started the engine.
TEST_F(PrintingRoad, TheStartUpMakesThePrintFolder)
{
    EXPECT_TRUE(splash.contains(u("Инициализация процессора печати..."))) << splash.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(splash.filter(u("печат")), QStringList {u("Инициализация процессора печати...")});
    EXPECT_EQ(gJepDirectory, AppFolders::dataDir() + QStringLiteral("/JEP/"));
    EXPECT_TRUE(QFileInfo(gJepDirectory + QStringLiteral("OUT32/JEP32.DLL")).isFile());
    ASSERT_TRUE(gReports);
    EXPECT_TRUE(gReports->JEP_OK());
    EXPECT_TRUE(gReports->engine());
}
