/*
 * Runs the whole program inside a test and works it as a user would, through menu commands, clicks
 * and keys. SetUp writes registry values and installs fake printers before the start, then sends
 * the sheets and previews to counters; TearDown detaches them and ends the program. A command runs
 * to its end before trigger() returns, so whatever answers its dialog has to be in place
 * beforehand: an answerer is set, the command runs, the answerer is cleared. Results are read back
 * from the archive database, a grid's recordset or the form's boxes.
 */
#include "ProgramHome.h"

#include "app/InstallSubsystems.h"
#include "archive/chooser/ChoiceDocForm.h"
#include "archive/numbering/frmNewDoc.h"
#include "forms/declaration/TdFormGeneral.h"
#include "documents/kinds/mdlTdFormFormSetter.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/ui/OptionsDialog.h"
#include "foundation/ui/frmListMessages.h"
#include "platform/tools/LocalZavTools.h"
#include "window/QENMDIForm.h"
#include "shell/app/mdlMain.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/app/ConfigForm.h"
#include "printing/dialogs/PrintForm.h"
#include "printing/dialogs/RPTAdjust1Form.h"
#include "printing/dialogs/mdlPrintCommon.h"
#include "printing/host/JEPReportClass.h"
#include "printing/pages/PagesForm.h"
#include "foundation/system/AppFolders.h"
#include "support/PrintTree.h"
#include "support/FakePrinters.h"
#include "support/ProgramRun.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// The program's tools with the splash texts of the start-up written down.
class SplashRecordingTools : public LocalZavTools
{
public:
    // The list is held by reference, so it has to outlive the tools.
    explicit SplashRecordingTools(QStringList &texts) : m_texts(texts) {}
    void ZavSplashStatus(const QString &status) override
    {
        m_texts << status;
        LocalZavTools::ZavSplashStatus(status);
    }

private:
    QStringList &m_texts;
};

} // namespace

void ProgramHome::SetUp()
{
    // The registry store is one instance shared by the process, so it is reloaded before the
    // values below are put into it.
    RegistryStore::instance().reload();
    const QString user = mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\USER"));
    Registry().PutString(HKEY_CURRENT_USER, user, QStringLiteral("WorkPlace"), QStringLiteral("01"));
    Registry().PutString(HKEY_CURRENT_USER, user, QStringLiteral("CustomCode"), QStringLiteral("10210000"));
    // No backup at start: the due backup asks for its folder, which a test answers only where it means to.
    Registry().PutBoolean(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\Резервные копии")),
                          QStringLiteral("Автоматическое резервирование QEN.MDB"), false);
    // This version has run here before: the latest-changes help page of a first start opens only where a test means it to.
    Utilities::StoreRunningVersion();
    ProgramRun::prepare([this] { return std::make_unique<SplashRecordingTools>(splash); });
    InstallSubsystems();
    // The workstation's printers are never touched. The program folder holds the shipped
    // print tree, as beside the built program; the start-up fills the print folder from it.
    installPrinters();
    if (builtProgramFolder)
        AppFolders::setProgramDir(QString());
    else
        ASSERT_TRUE(PrintTree::install(AppFolders::programDir()));
    ASSERT_EQ(mdlMain::Main({}), -1);
    m_window = QENMDIForm::MainForm();
    ASSERT_TRUE(m_window && gArchiveDb);
    // The sheets go to a counting PDF printer; the preview and "Страницы" are answered
    // here unless a test answers them ("все", nothing changed in the preview).
    ASSERT_TRUE(gReports);
    // The report object is given a pointer to a member of the fixture, which is why TearDown takes
    // it away again.
    gReports->setPageOutput(&sheets);
    gReports->setPreviewRunner([this](DispJep &) { ++previews; });
    PagesForm::setAnswerer([](PagesForm &pages) {
        pages.optPages.at(0)->setChecked(true);
        pages.cmdOK_Click();
    });
    // The tests work in a window of their own size; a fresh start leaves the window maximised.
    startState = m_window->windowState();
    startGeometry = m_window->frameGeometry();
    m_window->setWindowState(Qt::WindowNoState);
    m_window->resize(1000, 750);
    settle();
}

// With goods 2 it types box 18 and "Товар 1", adds one item, types "Товар 2" and saves. The goods
// box has the same name for each item and is looked up again after an addition, so the text goes
// to the item then on the form.
QString ProgramHome::typeDeclaration(int goods)
{
    const QString nd = newDocument(0);
    EXPECT_FALSE(nd.isEmpty());
    type(box<QLineEdit>("Gr18_0"), u("А123ВС77"));
    for (int item = 1; item <= goods; ++item) {
        if (item > 1)
            addGoodsItem();
        type(box<QPlainTextEdit>("tGoods_0"), u("Товар %1").arg(item));
    }
    trigger("cmdSave");
    return nd;
}

void ProgramHome::installPrinters()
{
    FakePrinters::install({QStringLiteral("Лазерный")}, QStringLiteral("Лазерный"));
}

void ProgramHome::TearDown()
{
    // The answerers are static and outlive the fixture, so one left set would answer dialogs of a
    // later test.
    frmNewDoc::setAnswerer({});
    ConfigForm::setAnswerer({});
    PrintForm::setAnswerer({});
    PagesForm::setAnswerer({});
    RPTAdjust1Form::setAnswerer({});
    if (gReports)
        gReports->setPageOutput(nullptr);
    PrinterChoice::setPrinters(nullptr);
    mdlPrintCommon::ForgetPrinterState();
    frmListMessages::setAnswerer({});
    OptionsDialog::setAnswerer({});
    ProgramRun::finish();
    // The program's end told the application to leave its event loop, which every later loop
    // (a modal dialog's) would obey at once: one pass of the application's loop clears that.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    mdlTdFormFormSetter::SetActiveTdForm(0);
    RegistryStore::instance().reload();
}

TdFormGeneral *ProgramHome::declarationForm() const
{
    auto *form = qobject_cast<TdFormGeneral *>(mdlTdFormFormSetter::GetTdForm());
    return form && form->isVisible() ? form : nullptr;
}

// Returns only after the command has ended, with any modal dialog it opened. A disabled action
// would ignore trigger() silently, so that is asserted first. A failed assertion leaves this
// method only; the caller goes on.
void ProgramHome::trigger(const char *name)
{
    QAction *action = m_window->item(QString::fromLatin1(name));
    ASSERT_TRUE(action) << name;
    ASSERT_TRUE(action->isEnabled()) << name;
    action->trigger();
    settle();
}

QString ProgramHome::newDocument(int kind)
{
    frmNewDoc::setAnswerer([kind](frmNewDoc &dialog) {
        dialog.SetJournal(kind);
        dialog.cmdOK_Click();
    });
    trigger("mnuFileOpen_0");
    frmNewDoc::setAnswerer({});
    return m_window->ND();
}

// The first option is chosen whatever the caption says, while asked notes whether it was the
// expected one; a different options dialog therefore fails the test instead of blocking it.
void ProgramHome::addGoodsItem()
{
    bool asked = false;
    OptionsDialog::setAnswerer([&asked](OptionsDialog &dialog) {
        asked = dialog.sDialogCaption == QStringLiteral("Добавление товара");
        dialog.Option1.at(0)->setChecked(true);
        dialog.OKButton->click();
    });
    trigger("cmdTovar_1");
    // Cleared before returning, because the answerer refers to the local flag.
    OptionsDialog::setAnswerer({});
    EXPECT_TRUE(asked) << "the way of adding was not asked";
}

void ProgramHome::markInChooser(ChoiceDocForm &chooser, const QStringList &numbers)
{
    Recordset *rs = chooser.data().recordset.get();
    const int field = rs->fieldIndex(QStringLiteral("ND"));
    // Without an ND column the index is negative and the loop does not run. Stored numbers are
    // trimmed before the comparison; the numbers passed in are taken as they are.
    for (int row = 0; field >= 0 && row < rs->recordCount(); ++row)
        if (numbers.contains(rs->valueAt(row, field).toString().trimmed()))
            chooser.grid()->SelBookmarksAdd(rs->bookmarkAt(row));
}

// trigger() blocks while the chooser is modal, but the timer keeps firing in the dialog's event
// loop. Every 5 ms it looks at the active modal widget until that is a chooser with its journal
// loaded, then runs act and closes the chooser, which lets trigger() return.
bool ProgramHome::answerChooser(const char *command, const std::function<void(ChoiceDocForm &)> &act, bool accept)
{
    // The chooser runs modally and is answered as soon as it has loaded its journal.
    const DialogSeam::ModalRun modalRun;
    bool answered = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *chooser = qobject_cast<ChoiceDocForm *>(QApplication::activeModalWidget());
        if (!chooser || !chooser->isJournalLoaded())
            return;
        // Stopped before act runs, since act may process events and a further tick would answer
        // the same chooser twice.
        poll.stop();
        answered = true;
        act(*chooser);
        if (accept)
            chooser->AcceptChoice();
        else
            chooser->CancelChoice();
    });
    poll.start();
    trigger(command);
    poll.stop();
    return answered;
}

// Moves the grid to the row whose ND equals nd exactly, and answerChooser then accepts it. The
// number has to be in the journal: without a match the current row stays where it was.
void ProgramHome::openFromJournal(const QString &nd)
{
    const bool answered = answerChooser("mnuFileOpen_3", [&nd](ChoiceDocForm &chooser) {
        Recordset *rs = chooser.data().recordset.get();
        const int field = rs ? rs->fieldIndex(QStringLiteral("ND")) : -1;
        for (int row = 0; field >= 0 && row < rs->recordCount(); ++row)
            if (rs->valueAt(row, field).toString() == nd)
                chooser.grid()->setRow(row);
    });
    EXPECT_TRUE(answered) << "the journal chooser was not shown";
}

void ProgramHome::closeDocumentWindows()
{
    m_window->mdiArea()->closeAllSubWindows();
    // Objects deleted later wait for deferred-delete events, which processEvents alone does not
    // deliver outside an event loop, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
}

void ProgramHome::changeSettings(const std::function<void(ConfigForm &)> &set)
{
    ConfigForm::setAnswerer([set](ConfigForm &form) {
        set(form);
        form.cmdOK_Click();
    });
    trigger("mnuSettingsOpen");
    ConfigForm::setAnswerer({});
}

// Gives the first column of the first row. A null value comes back both for no rows and for a
// query that did not open.
QVariant ProgramHome::stored(const QString &sql, const QVariantList &values) const
{
    auto rs = Recordset::open(*gArchiveDb, sql, Recordset::Snapshot, values);
    return rs && rs->recordCount() > 0 ? rs->valueAt(0, 0) : QVariant();
}

// -1 marks a query that did not open, which keeps it apart from 0 rows.
int ProgramHome::count(const QString &sql, const QVariantList &values) const
{
    auto rs = Recordset::open(*gArchiveDb, sql, Recordset::Snapshot, values);
    return rs ? rs->recordCount() : -1;
}

QWidget *ProgramHome::control(const char *name) const
{
    TdFormGeneral *form = declarationForm();
    return form ? form->control(QString::fromLatin1(name)) : nullptr;
}

// For "ж" (U+0436) the key is the code of "Ж" (U+0416). The case is lost here, so type() sends the
// character itself as the event's text.
Qt::Key ProgramHome::keyOf(QChar ch)
{
    if (ch.unicode() < 128)
        return QTest::asciiToKey(char(ch.unicode()));
    return Qt::Key(ch.toUpper().unicode());
}

void ProgramHome::type(QWidget *box, const QString &keys)
{
    ASSERT_TRUE(box);
    ASSERT_TRUE(box->isVisible() && box->isEnabled()) << box->objectName().toStdString();
    box->setFocus();
    // Focus handling is finished first, so it cannot undo the selection made next. With the text
    // selected the first key replaces it; with empty keys the old text stays.
    settle();
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->selectAll();
    else if (auto *text = qobject_cast<QPlainTextEdit *>(box))
        text->selectAll();
    for (const QChar ch : keys) {
        if (ch == QLatin1Char('\n')) {
            QTest::keyClick(box, Qt::Key_Return);
            continue;
        }
        QTest::sendKeyEvent(QTest::Press, box, keyOf(ch), QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, keyOf(ch), QString(ch), Qt::NoModifier);
    }
    settle();
}

void ProgramHome::click(QWidget *box)
{
    ASSERT_TRUE(box);
    ASSERT_TRUE(box->isVisible() && box->isEnabled()) << box->objectName().toStdString();
    box->setFocus();
    // Five pixels from the left edge at half height falls on the mark of a check box; the middle
    // of a wide one may lie beyond its label.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
    settle();
}

void ProgramHome::setXmlMode(bool on, const char *name)
{
    auto *tick = box<QCheckBox>(name);
    ASSERT_TRUE(tick) << name;
    // A click flips the box, so one already in the wanted state must not be clicked.
    if (tick->isChecked() == on)
        return;
    // Counting the messages before and after shows whether the question came: with 3 shown so far,
    // switching on must give 4 and switching off must leave 3.
    const qsizetype asked = answers.shown().size();
    if (on)
        answers.push(MessageSeam::No);
    click(tick);
    ASSERT_EQ(tick->isChecked(), on) << name;
    ASSERT_EQ(answers.shown().size(), asked + (on ? 1 : 0));
}

void ProgramHome::typeGridRow(TDBGrid *grid, const QList<QPair<QString, QString>> &cells)
{
    ASSERT_TRUE(grid && grid->recordset());
    const int row = grid->model()->rowCount() - 1; // the add-new row, below the rows and the one typed last
    for (const auto &[field, text] : cells) {
        int column = -1;
        for (int c = 0; c < grid->ColumnCount(); ++c)
            if (grid->Columns(c).DataField() == field)
                column = c;
        ASSERT_GE(column, 0) << field.toStdString();
        // A click into the cell, then the keys: the first opens the cell's editor, the others go to it.
        const QModelIndex cell = grid->model()->index(row, column);
        // A cell scrolled out of view has no place to click, so the grid is scrolled before
        // visualRect is used.
        grid->scrollTo(cell);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(cell).center());
        settle();
        ASSERT_EQ(grid->currentIndex(), cell) << field.toStdString();
        for (const QChar ch : text) {
            QWidget *target = grid->editorIn(column) ? static_cast<QWidget *>(grid->editorIn(column)) : grid;
            QTest::sendKeyEvent(QTest::Press, target, keyOf(ch), QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, target, keyOf(ch), QString(ch), Qt::NoModifier);
        }
        QLineEdit *editor = grid->editorIn(column);
        ASSERT_TRUE(editor) << field.toStdString();
        EXPECT_EQ(editor->text(), text) << field.toStdString(); // the cell holds what was typed
        QTest::keyClick(editor, Qt::Key_Tab);
        settle();
    }
}

// Reads the recordset, not the painted cells; for fields A and B a row may read "A=1 B=2". No grid
// or no recordset gives an empty list.
QStringList ProgramHome::gridRows(TDBGrid *grid, const QStringList &fields)
{
    QStringList rows;
    Recordset *rs = grid ? grid->recordset() : nullptr;
    for (int row = 0; rs && row < rs->recordCount(); ++row) {
        QStringList cells;
        for (const QString &field : fields)
            cells << field + QLatin1Char('=') + rs->valueAt(row, rs->fieldIndex(field)).toString();
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

// Handling one event can post others, so the queue is gone through three times. The fixed number
// keeps a widget that goes on posting from holding up the test.
void ProgramHome::settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}
