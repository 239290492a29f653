#include "ProgramHome.h"

#include "app/ProgramApplication.h"
#include "forms/declaration/TdFormGeneral.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "foundation/ui/DialogSeam.h"
#include "window/QENMDIForm.h"
#include "shell/app/mdlMain.h"
#include "support/TestScreen.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>

namespace {

// Answers the modal dialogs of a command as a user does, through their
// widgets: whenever a modal dialog is up, the next step waiting for its title
// acts on it. A dialog no step waits for is recorded and closed, so nothing hangs.
class ModalAnswers
{
public:
    using Act = std::function<void(QWidget &dialog)>;

    ModalAnswers()
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { look(); });
        m_poll.start();
    }

    void on(const QString &title, Act act) { m_steps.append({title, std::move(act)}); }

    QStringList seen;       // titles of the dialogs acted on, in order
    QStringList unexpected; // titles of the dialogs no step waited for
    int pending() const { return int(m_steps.size()); }

private:
    struct Step
    {
        QString title;
        Act act;
    };

    void look()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_acting) {
            m_idleTicks = 0;
            return;
        }
        if (!m_steps.isEmpty() && modal->windowTitle().startsWith(m_steps.front().title)) {
            Step step = m_steps.takeFirst();
            seen << step.title;
            m_acting = modal;
            // The act may open a nested dialog: it runs from its own timer, so this poll goes on.
            QTimer::singleShot(0, modal, [this, modal, act = std::move(step.act)] {
                act(*modal);
                if (m_acting == modal)
                    m_acting = nullptr;
            });
            return;
        }
        if (++m_idleTicks < 100)
            return;
        unexpected << modal->windowTitle() + QStringLiteral(" after ") + seen.join(QLatin1Char(','));
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        m_idleTicks = 0;
    }

    QList<Step> m_steps;
    QTimer m_poll;
    QWidget *m_acting = nullptr;
    int m_idleTicks = 0;
};

void press(QWidget *widget)
{
    ASSERT_TRUE(widget);
    ASSERT_TRUE(widget->isVisible() && widget->isEnabled()) << widget->objectName().toStdString();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(widget->width() / 2, widget->height() / 2));
}

template <class W> W *child(QWidget &dialog, const char *name)
{
    return dialog.findChild<W *>(QString::fromLatin1(name));
}

// Ticks the option of the journal picker that carries the title, then OK.
void pickJournal(QWidget &picker, const QString &title)
{
    for (QRadioButton *option : picker.findChildren<QRadioButton *>())
        if (option->text() == title)
            press(option);
    press(child<QPushButton>(picker, "OKButton"));
}

// A desktop that activates the main window late (some activate a window only
// when the user first clicks into it): its activations are held back until
// activate() lets one through.
class LateDesktop : public QObject
{
public:
    LateDesktop() { qApp->installEventFilter(this); }
    ~LateDesktop() override { qApp->removeEventFilter(this); }
    void activate(QWidget &window)
    {
        m_held = false;
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(&window, &activation);
        m_held = true;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return m_held && event->type() == QEvent::WindowActivate && qobject_cast<QENMDIForm *>(watched);
    }

private:
    bool m_held = true;
};

// The texts a label shows each time it is painted.
class PaintWatch : public QObject
{
public:
    PaintWatch(QLabel &label, QStringList &texts) : m_label(label), m_texts(texts) { label.installEventFilter(this); }
    ~PaintWatch() override { m_label.removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_label && event->type() == QEvent::Paint)
            m_texts << m_label.text();
        return false;
    }

private:
    QLabel &m_label;
    QStringList &m_texts;
};

QList<QWidget *> openJournalPickers()
{
    QList<QWidget *> pickers;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == QStringLiteral("Выбор журнала"))
            pickers << top;
    return pickers;
}

} // namespace

class NewDocumentWindows : public ProgramHome
{
protected:
    // Each test starts the program itself once it has said how the start's dialogs are answered.
    void SetUp() override {}
    // A command of the "Документ" menu as a user picks it: the menu opened, the item clicked.
    void pickFromMenu(const char *name)
    {
        QAction *action = window().item(QString::fromLatin1(name));
        ASSERT_TRUE(action && action->isEnabled()) << name;
        QMenu *menu = nullptr;
        for (QMenu *candidate : window().menuBar()->findChildren<QMenu *>())
            if (candidate->actions().contains(action))
                menu = candidate;
        ASSERT_TRUE(menu) << name;
        menu->popup(window().mapToGlobal(QPoint(10, 10)));
        settle();
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        settle();
    }
    // A toolbar button as a user clicks it.
    void clickToolbar(const char *name)
    {
        QAction *action = window().item(QString::fromLatin1(name));
        auto *toolbar = window().findChild<QToolBar *>(QStringLiteral("pctToolbar"));
        ASSERT_TRUE(action && toolbar) << name;
        press(toolbar->widgetForAction(action));
        settle();
    }
    // Starts the program on a fresh install; the journal question at start is cancelled.
    void startCancellingTheJournalQuestion()
    {
        modal.on(u("Выбор журнала"), [](QWidget &picker) { press(child<QPushButton>(picker, "CancelButton")); });
        ProgramHome::SetUp();
        lookAtIt();
        ASSERT_EQ(modal.seen, QStringList {u("Выбор журнала")});
        ASSERT_EQ(window().DocId(), -1);
        modal.seen.clear();
    }
    // The new-document dialog answered through its widgets: "..." opens the
    // journal picker, the journal of the kind is ticked there, then OK, OK.
    // meanwhile runs when the dialog has come up.
    void answerNewDocument(int kind, const std::function<void()> &meanwhile = {})
    {
        const QString title = mdlGoods::DocumentKindTitle(kind);
        modal.on(u("Создание нового документа"), [meanwhile](QWidget &dialog) {
            if (meanwhile)
                meanwhile();
            press(child<QPushButton>(dialog, "cmdJournal"));
        });
        modal.on(u("Выбор журнала"), [title](QWidget &picker) { pickJournal(picker, title); });
        modal.on(u("Создание нового документа"), [this](QWidget &dialog) {
            journalShown = child<QLineEdit>(dialog, "txtJournal")->text();
            press(child<QPushButton>(dialog, "cmdOK"));
        });
    }
    // Lets the program run on until it has nothing queued, as a user looks at the result: a
    // question it would still ask has come up by then (and is answered through the seam). Each
    // round waits for a timer that fires once what was queued before it is done, so a slow
    // machine only takes longer.
    static void lookAtIt()
    {
        for (int round = 0; round < 5; ++round) {
            bool reached = false;
            QTimer::singleShot(0, qApp, [&reached] { reached = true; });
            ASSERT_TRUE(QTest::qWaitFor([&reached] { return reached; }, 30000));
        }
    }
    // The document of the kind was made through one dialog and nothing else is open.
    void expectNewDocument(int kind)
    {
        EXPECT_EQ(modal.seen.size(), 3) << modal.seen.join(u(" | ")).toStdString();
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_TRUE(modal.unexpected.isEmpty()) << modal.unexpected.join(u(" | ")).toStdString();
        EXPECT_EQ(journalShown, mdlGoods::DocumentKindTitle(kind));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(openJournalPickers().isEmpty());
        EXPECT_EQ(window().DocId(), kind);
        const QString nd = window().ND();
        EXPECT_TRUE(nd.startsWith(QStringLiteral("10210000/191226/01"))) << nd.toStdString();
        EXPECT_EQ(stored(QStringLiteral("SELECT TypeQEN FROM QENPRIM WHERE ND=?"), {nd}).toString(),
                  mdlGoods::TransitTypeCode(kind));
        EXPECT_TRUE(declarationForm());
        EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(u(" | ")).toStdString();
    }

    DialogSeam::ModalRun modalRun; // every dialog of these tests runs modally and is answered through its widgets
    ModalAnswers modal;
    QString journalShown;
};

// A fresh install on a desktop that activates the main window late: the
// journal question still comes at start (cancelled here); then "Новый" on the
// toolbar, the desktop activating the window while the dialog is open and
// again after it. The journal picked in the dialog's picker is the journal of
// the new document, its number is in the archive, no other journal question
// comes up and nothing is left open.
TEST_F(NewDocumentWindows, ToolbarNewOnAFreshStartTakesThePickedJournal)
{
    LateDesktop desktop;
    ASSERT_NO_FATAL_FAILURE(startCancellingTheJournalQuestion());
    answerNewDocument(1, [this, &desktop] {
        desktop.activate(window());
        lookAtIt();
    });
    clickToolbar("cmdNew");
    lookAtIt();
    desktop.activate(window());
    lookAtIt();
    expectNewDocument(1);
}

// A fresh install as the program asks it at start: the journal question,
// answered with a journal, goes straight to that journal's chooser (no
// complaint about a missing last document), which the user closes; then
// "Новый..." from the "Документ" menu.
TEST_F(NewDocumentWindows, MenuNewAfterTheStartQuestionTakesThePickedJournal)
{
    const QString first = mdlGoods::DocumentKindTitle(0);
    modal.on(u("Выбор журнала"), [first](QWidget &picker) { pickJournal(picker, first); });
    modal.on(u("Открыть документ"), [](QWidget &chooser) { press(child<QPushButton>(chooser, "cmdCancel")); });
    ProgramHome::SetUp();
    lookAtIt();
    ASSERT_EQ(modal.seen, QStringList({u("Выбор журнала"), u("Открыть документ")}));
    EXPECT_EQ(window().DocId(), 0);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(u(" | ")).toStdString();
    modal.seen.clear();

    answerNewDocument(2);
    pickFromMenu("mnuFileOpen_0");
    lookAtIt();
    expectNewDocument(2);
}

// The caption as the desktop shows it: Qt adds the application's display
// name, when one was set, to a caption that does not already end in it.
QString shownCaption(const QWidget &window)
{
    const QString display = QGuiApplication::applicationDisplayName();
    const bool displayNameSet = display != QCoreApplication::applicationName();
    const QString caption = window.windowTitle();
    return displayNameSet && !caption.endsWith(display) ? caption + QStringLiteral(" \u2014 ") + display : caption;
}

// The application as the program prepares it, put back as it was afterwards.
class PreparedApplication
{
public:
    PreparedApplication() { m_translator = PrepareApplication(); }
    ~PreparedApplication()
    {
        delete m_translator;
        QCoreApplication::setApplicationName(m_name);
        QCoreApplication::setApplicationVersion(m_version);
        QGuiApplication::setApplicationDisplayName(QString());
    }
    QTranslator *translator() const { return m_translator; }

private:
    QString m_name = QCoreApplication::applicationName();
    QString m_version = QCoreApplication::applicationVersion();
    QTranslator *m_translator = nullptr;
};

// The caption is the program's title with its version, then the journal, the
// number and the electronic-information status; the title stands once.
TEST_F(NewDocumentWindows, CaptionNamesTheProgramOnceThenJournalAndNumber)
{
    PreparedApplication application;
    ASSERT_NO_FATAL_FAILURE(startCancellingTheJournalQuestion());
    const QString program = u("Зилмор ") + Utilities::RunningVersionText();
    EXPECT_EQ(shownCaption(window()), program);

    answerNewDocument(1);
    clickToolbar("cmdNew");
    lookAtIt();
    const QString caption = shownCaption(window());
    const QString expected = program + u("  - ") + mdlGoods::DocumentKindTitle(1) + u(" - ") + window().ND() + u(" - ");
    EXPECT_TRUE(caption.startsWith(expected)) << caption.toStdString() << " / " << expected.toStdString();
    EXPECT_EQ(caption.count(u("Зилмор")), 1) << caption.toStdString();
}

// The goods buttons and the goods panel are there while a document is open
// and gone, moves included, once its window has been closed.
TEST_F(NewDocumentWindows, GoodsNavigationGoesWithTheDocumentWindow)
{
    ASSERT_NO_FATAL_FAILURE(startCancellingTheJournalQuestion());
    answerNewDocument(0);
    clickToolbar("cmdNew");
    lookAtIt();
    ASSERT_TRUE(declarationForm());
    const QStringList moves {u("cmdTovar_2"), u("cmdTovar_3"), u("cmdTovar_4"), u("cmdTovar_5"), u("cmdGoTovar")};
    for (const QString &name : moves)
        EXPECT_TRUE(window().item(name)->isVisible()) << name.toStdString();
    for (const QString &name : moves.mid(0, 4))
        EXPECT_TRUE(window().item(name)->isEnabled()) << name.toStdString();
    EXPECT_TRUE(window().item(u("cmdTovar_1"))->isEnabled());

    closeDocumentWindows();
    EXPECT_FALSE(declarationForm());
    for (const QString &name : moves + QStringList {u("cmdTovar_0"), u("cmdTovar_1")})
        EXPECT_FALSE(window().item(name)->isEnabled()) << name.toStdString();
    for (const QString &name : moves + QStringList {u("cmdTovar_0"), u("cmdTovar_1"), u("Picture1")})
        EXPECT_FALSE(window().item(name)->isVisible()) << name.toStdString();
}

// The journal chooser "Открыть документ" and the document window open inside
// the space they have, and each comes back with the size it was closed with.
TEST_F(NewDocumentWindows, WindowsFitTheScreenAndComeBackAsClosed)
{
    ASSERT_NO_FATAL_FAILURE(startCancellingTheJournalQuestion());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();

    // The chooser, first as it opens, then resized by the user, closed and opened again.
    answerNewDocument(0);
    clickToolbar("cmdNew");
    lookAtIt();
    ASSERT_TRUE(declarationForm());
    closeDocumentWindows();
    QRect first;
    QRect again;
    modal.on(u("Открыть документ"), [&first](QWidget &chooser) {
        first = chooser.frameGeometry();
        chooser.resize(chooser.width(), 410);
        press(child<QPushButton>(chooser, "cmdCancel"));
    });
    pickFromMenu("mnuFileOpen_3");
    lookAtIt();
    modal.on(u("Открыть документ"), [&again](QWidget &chooser) {
        again = chooser.geometry();
        press(child<QPushButton>(chooser, "cmdCancel"));
    });
    pickFromMenu("mnuFileOpen_3");
    lookAtIt();
    EXPECT_TRUE(modal.unexpected.isEmpty()) << modal.unexpected.join(u(" | ")).toStdString();
    // (Its tool rows need a little more than the 800 pixels of the test screen's width.)
    EXPECT_TRUE(first.top() >= screen.top() && first.bottom() <= screen.bottom())
        << first.top() << ".." << first.bottom() << " of " << screen.height();
    EXPECT_EQ(again.height(), 410);

    // The document window: the first time it fills the document area, then it comes back as it was left.
    pickFromMenu("mnuFileOpen_1");
    lookAtIt();
    ASSERT_TRUE(declarationForm());
    QMdiArea *area = window().mdiArea();
    QMdiSubWindow *sub = area->subWindowList().value(0);
    ASSERT_TRUE(sub);
    EXPECT_TRUE(area->viewport()->rect().contains(sub->geometry()));
    EXPECT_EQ(sub->height(), area->viewport()->height());
    sub->setGeometry(20, 10, 430, 280);
    closeDocumentWindows();
    pickFromMenu("mnuFileOpen_1");
    lookAtIt();
    sub = area->subWindowList().value(0);
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->geometry(), QRect(20, 10, 430, 280));
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(u(" | ")).toStdString();
}

// Qt's own dialogs speak Russian where Qt's Russian translation is installed.
TEST(ProgramApplication, QtOwnDialogsSpeakRussian)
{
    const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
    if (!QFile::exists(file))
        GTEST_SKIP() << "no " << file.toStdString();
    PreparedApplication application;
    ASSERT_TRUE(application.translator());
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), u("Отмена"));
    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    const QString lookIn = files.labelText(QFileDialog::LookIn);
    EXPECT_NE(lookIn, QStringLiteral("Look in:"));
    EXPECT_TRUE(lookIn.contains(QRegularExpression(QStringLiteral("[а-яА-Я]")))) << lookIn.toStdString();
}

// A fresh install on a wide screen: the main window fills the work area and
// the journal question of the start stands in the middle of it; a dialog
// comes up on the main window wherever the user has put that.
TEST_F(NewDocumentWindows, TheMainWindowFillsTheScreenAndDialogsComeUpOnIt)
{
    const QSize wide(1920, 1080);
    if (TestScreen::size() != wide) {
        const TestScreen::Run run = TestScreen::currentTestOn(wide);
        EXPECT_TRUE(run.passed()) << run.output.constData();
        return;
    }
    QRect picker;
    modal.on(u("Выбор журнала"), [&picker](QWidget &dialog) {
        picker = dialog.geometry();
        press(child<QPushButton>(dialog, "CancelButton"));
    });
    ProgramHome::SetUp();
    lookAtIt();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(startState & Qt::WindowMaximized) << int(startState);
    EXPECT_EQ(startGeometry, area);
    ASSERT_TRUE(picker.isValid());
    EXPECT_LE((picker.center() - startGeometry.center()).manhattanLength(), 8) << picker.x() << "," << picker.y();

    // The user has put the main window on the right half of the screen.
    const QRect placed(area.x() + 1000, area.y() + 300, 880, 700);
    window().setGeometry(placed);
    settle();
    modal.on(u("Выбор журнала"), [&picker](QWidget &dialog) {
        picker = dialog.geometry();
        press(child<QPushButton>(dialog, "CancelButton"));
    });
    pickFromMenu("mnuFileOpen_3");
    lookAtIt();
    EXPECT_TRUE(placed.contains(picker)) << picker.x() << "," << picker.y() << " " << picker.width() << "x" << picker.height();
    EXPECT_LE((picker.center() - placed.center()).manhattanLength(), 8) << picker.x() << "," << picker.y();
    EXPECT_TRUE(modal.unexpected.isEmpty()) << modal.unexpected.join(u(" | ")).toStdString();
}

// The goods counter of a new declaration shows its one goods item, as box 5
// does, from the first time it is painted.
TEST_F(NewDocumentWindows, TheGoodsCounterOfANewDocumentShowsItsItemAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(startCancellingTheJournalQuestion());
    auto *counter = window().findChild<QLabel *>(u("lblCountGoods"));
    ASSERT_TRUE(counter);
    QStringList painted;
    PaintWatch watch(*counter, painted);
    answerNewDocument(0);
    clickToolbar("cmdNew");
    lookAtIt();
    ASSERT_TRUE(declarationForm());
    auto *box5 = box<QLineEdit>("tList_2");
    ASSERT_TRUE(box5);
    EXPECT_EQ(box5->text(), u("1"));
    EXPECT_EQ(counter->text(), u("1"));
    EXPECT_EQ(window().findChild<QLabel *>(u("lblCurrGoods"))->text(), u("1"));
    painted.removeAll(QString());
    EXPECT_FALSE(painted.isEmpty());
    EXPECT_FALSE(painted.contains(u("0"))) << painted.join(u(",")).toStdString();
}

// The file dialogs name the kind of a folder in Russian too ("Тип").
TEST(ProgramApplication, TheFileDialogNamesAFolderInRussian)
{
    const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
    if (!QFile::exists(file))
        GTEST_SKIP() << "no " << file.toStdString();
    PreparedApplication application;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid() && QDir(folder.path()).mkdir(QStringLiteral("BACKUP")));
    QFileDialog files(nullptr, QString(), folder.path());
    files.setOption(QFileDialog::DontUseNativeDialog);
    auto *model = files.findChild<QFileSystemModel *>();
    ASSERT_TRUE(model);
    QModelIndex backup;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        backup = model->index(folder.path() + QStringLiteral("/BACKUP"));
        return backup.isValid() && !model->data(backup.siblingAtColumn(2)).toString().isEmpty();
    }, 10000));
    EXPECT_EQ(model->data(backup.siblingAtColumn(2)).toString(), u("Папка"));
}
