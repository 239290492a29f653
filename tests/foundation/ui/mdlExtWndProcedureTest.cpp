/*
 * Sends wheel turns, right clicks, Enter and tray clicks to a small document form and checks what
 * subclassing its controls changes. SubclassFormControls fills a list of handlers: the menu it is
 * given replaces the boxes' own, and the wheel receiver it is given turns wheel events into a
 * WheelScroll signal that the form connects to its scroll bar. Marks that keep a control's own
 * menu count at the moment of subclassing, so they have to be set before it. UnsubclassControls
 * empties the list and ends the redirection.
 */
#include "foundation/ui/mdlExtWndProcedure.h"

#include "foundation/ui/MWheel.h"
#include "foundation/ui/Scrolling.h"
#include "foundation/ui/clsExtWndProc.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// A document form: a tall content frame with a single-line box, a multi-line
// box and a check box, its wheel receiver and the main window's Edit menu.
class DocumentForm : public QWidget
{
    Q_OBJECT

public:
    // Builds the boxes on the frame before the scroll area takes it over, and shows the form
    // before the scroll bars are set up. The closing processEvents lets the layout settle, so a
    // test finds the scroll range ready.
    DocumentForm()
    {
        setObjectName(QStringLiteral("frmDoc"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        area = new QScrollArea(this);
        layout->addWidget(area);
        frame = new QWidget;
        frame->setObjectName(QStringLiteral("Frame"));
        // Ten times the height of the window, so there is room for several wheel steps.
        frame->resize(300, 3000);
        line = addBox<QLineEdit>(QStringLiteral("txtG01"), 10);
        text = addBox<QPlainTextEdit>(QStringLiteral("txtG31"), 40);
        check = addBox<QCheckBox>(QStringLiteral("chkG02"), 200);
        area->setWidget(frame);
        wheel = new MWheel(this);
        // Nothing scrolls by itself here: the bar moves only when the receiver raises its signal,
        // which makes its value a record of the turns that arrived.
        QObject::connect(wheel, &MWheel::WheelScroll, this,
                         [this](int, int zDelta, float, float) { Scrolling::ScrollByWheel(area->verticalScrollBar(), zDelta); });
        editMenu.addAction(QStringLiteral("Копировать"));
        resize(400, 300);
        show();
        Scrolling::InitScrollBars(this);
        QApplication::processEvents();
    }

    // Invokable, so that code knowing the form only as a QWidget can call it by name.
    Q_INVOKABLE void OnSysTrayIcon(int reason) { trayMessages.append(reason); }

    // The frame owns the box and has no layout, so the box stays at the given top.
    template <typename T>
    T *addBox(const QString &name, int top)
    {
        auto *box = new T(frame);
        box->setObjectName(name);
        box->setGeometry(10, top, 200, 100);
        return box;
    }

    QScrollArea *area = nullptr;
    QWidget *frame = nullptr;
    QLineEdit *line = nullptr;
    QPlainTextEdit *text = nullptr;
    QCheckBox *check = nullptr;
    MWheel *wheel = nullptr;
    QMenu editMenu;
    QList<int> trayMessages;
};

// True when the target took the turn. A turn that a widget leaves goes on to
// its parents only when it comes from the window system, so a test hands it
// to the parent itself.
bool turnWheel(QWidget *target, int zDelta)
{
    const QPointF local(5, 5);
    // Only the angle is filled in, not the pixel distance; 120 is one notch of an ordinary wheel.
    QWheelEvent event(local, target->mapToGlobal(local), QPoint(), QPoint(0, zDelta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

// A scrolling box such as QPlainTextEdit receives the mouse on its viewport, so events for it must
// be sent there. Other widgets are their own target.
QWidget *viewportOf(QWidget *box)
{
    auto *area = qobject_cast<QAbstractScrollArea *>(box);
    return area ? area->viewport() : box;
}

} // namespace

TEST(MWheelTest, AWheelTurnBecomesTheWheelScrollArguments)
{
    MWheel wheel;
    EXPECT_EQ(wheel.objectName(), QStringLiteral("MWheel1"));
    EXPECT_EQ(wheel.size(), QSize(32, 32));
    EXPECT_TRUE(wheel.isHidden());
    QList<QList<double>> raised;
    QObject::connect(&wheel, &MWheel::WheelScroll, [&](int shift, int zDelta, float x, float y) {
        raised.append({double(shift), double(zDelta), x, y});
    });
    const auto turn = [&](QPoint angle, QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
        // The handler is called directly with a made-up event, which allows positions and angles
        // that no real screen or wheel would give.
        wheel.OnWMWheelScroll(QWheelEvent(QPointF(), at, QPoint(), angle, buttons, modifiers, Qt::NoScrollPhase, false));
    };
    turn(QPoint(0, -120), QPoint(-5, 1200), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    turn(QPoint(0, 240), QPoint(30000, -32768), Qt::RightButton | Qt::MiddleButton, Qt::NoModifier);
    // With no vertical part, the horizontal angle is passed on as the turn.
    turn(QPoint(120, 0), QPoint(7, 8), Qt::NoButton, Qt::NoModifier); // a sideways turn
    turn(QPoint(0, 99999), QPoint(0, 0), Qt::NoButton, Qt::NoModifier);
    ASSERT_EQ(raised.size(), 4);
    // The first argument is a sum of flags: 1 for the left button, 2 for the right, 4 for Shift, 8
    // for Ctrl and 16 for the middle button. The left button with Shift and Ctrl gives 13.
    EXPECT_EQ(raised[0], (QList<double>{1 + 4 + 8, -120, -5, 1200}));
    EXPECT_EQ(raised[1], (QList<double>{2 + 16, 240, 30000, -32768}));
    EXPECT_EQ(raised[2], (QList<double>{0, 120, 7, 8}));
    // The turn is limited to 32767, the largest signed 16-bit value, rather than wrapping round to
    // a wrong direction.
    EXPECT_EQ(raised[3], (QList<double>{0, 32767, 0, 0}));
}

TEST(mdlExtWndProcedureTest, WheelOverAnyBoxScrollsTheWholeForm)
{
    DocumentForm form;
    mdlExtWndProcedure::WndProcList procs;
    mdlExtWndProcedure::SubclassFormControls(&form, procs, &form.editMenu, form.wheel);
    QScrollBar *vbar = form.area->verticalScrollBar();
    // One notch moves the bar by 400 divided by the scale kept in the bar's Tag.
    const int step = qRound(400 / Scrolling::ScrollScale(vbar->property("Tag").toString()));

    // Fifty lines overflow the box, so with the focus in it the box could scroll by itself;
    // ownScroll shows that it does not.
    form.text->setPlainText(QString(QStringLiteral("строка\n")).repeated(50));
    form.text->setFocus();
    const int ownScroll = form.text->verticalScrollBar()->value();
    for (QWidget *target : {viewportOf(form.text), static_cast<QWidget *>(form.check), form.area->viewport()}) {
        const int before = vbar->value();
        EXPECT_TRUE(turnWheel(target, -120));
        EXPECT_EQ(vbar->value(), before + step) << target->objectName().toStdString();
    }
    EXPECT_EQ(form.text->verticalScrollBar()->value(), ownScroll);
    // The frame moves up as the bar goes down, by one step for each of the three targets.
    EXPECT_EQ(form.frame->y(), -3 * step);
    // A single-line box leaves the turn to the frame and the scroll area.
    EXPECT_FALSE(form.line->property("MWheel").isValid());
    EXPECT_FALSE(turnWheel(form.line, -120));
    EXPECT_TRUE(turnWheel(form.area->viewport(), -120));
    turnWheel(form.check, 120);
    // The unaccepted turn over the line box moved nothing. The turn over the viewport made it four
    // steps and the opposite one over the check box took it back to three.
    EXPECT_EQ(vbar->value(), 3 * step);

    mdlExtWndProcedure::UnsubclassControls(procs);
    EXPECT_TRUE(procs.empty());
    EXPECT_FALSE(form.text->property("MWheel").isValid());
    // Without the handlers the turn stays with the text box, and the form's bar keeps its value.
    turnWheel(viewportOf(form.text), -120);
    EXPECT_EQ(vbar->value(), 3 * step);
}

TEST(mdlExtWndProcedureTest, RightClickPopsUpTheEditMenuInsteadOfTheBoxsOwn)
{
    DocumentForm form;
    // The mark has to be in place before subclassing, as that is when the check box is passed
    // over.
    mdlExtWndProcedure::DisableCustomPopupMenuForWindow(true, form.check);
    mdlExtWndProcedure::WndProcList procs;
    mdlExtWndProcedure::SubclassFormControls(&form, procs, &form.editMenu, nullptr);
    EXPECT_EQ(procs.size(), 2u); // the two text boxes; the marked check box and the form are left alone
    int ownMenus = 0;
    // Under this policy Qt raises a signal for a menu request, so the counter shows any request
    // that slipped through to the box.
    form.line->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(form.line, &QWidget::customContextMenuRequested, [&] { ++ownMenus; });

    // The focus starts in the other box, so finding it in the line box later proves that the right
    // click moved it.
    form.text->setFocus();
    QTest::mousePress(form.line, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    // A synthetic press brings no menu request with it, so the request is sent separately, as the
    // window system would.
    QContextMenuEvent context(QContextMenuEvent::Mouse, QPoint(5, 5), form.line->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form.line, &context);

    EXPECT_TRUE(form.editMenu.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form.line);
    EXPECT_EQ(ownMenus, 0);
    // Has to be closed, or the check after the next click would see the menu left open by this
    // one.
    form.editMenu.hide();

    QTest::mousePress(form.check, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(form.editMenu.isVisible());
    mdlExtWndProcedure::UnsubclassControls(procs);
}

TEST(mdlExtWndProcedureTest, BoxesChosenByNameKeepTheirOwnMenuAndAreNotSubclassed)
{
    DocumentForm form;
    // Three controls can be subclassed here, and the ones whose names match keep their own menu,
    // so the count is 3 less the matches. The modes are whole name, beginning, end and anywhere.
    const struct
    {
        QStringList patterns;
        int mode;
        int subclassed;
    } cases[] = {
        {{"TXTG01"}, 0, 2},        // the line box by its name, any case: the multi-line box and the check box remain
        {{"txtG"}, 1, 1},          // both text boxes begin with "txtG"
        {{"G02", "G31"}, 2, 1},    // ends with: the check box and the multi-line box
        {{"nothing"}, 3, 3},
    };
    for (const auto &c : cases) {
        mdlExtWndProcedure::DisableCustomPopupMenu(true, &form, QStringLiteral("NAME"), c.patterns, c.mode);
        mdlExtWndProcedure::WndProcList procs;
        mdlExtWndProcedure::SubclassFormControls(&form, procs, &form.editMenu, nullptr);
        EXPECT_EQ(int(procs.size()), c.subclassed) << c.patterns.join(',').toStdString();
        // Releasing one handler sets its slot to null but leaves the slot in the list, so
        // UnsubclassControls must cope with an empty slot.
        mdlExtWndProcedure::ReleaseExtWndProc(procs.front());
        EXPECT_EQ(procs.front(), nullptr);
        mdlExtWndProcedure::UnsubclassControls(procs);
        EXPECT_TRUE(procs.empty());
        // Takes the marks off with the same patterns and mode; any left behind would lower the
        // count of the next case.
        mdlExtWndProcedure::DisableCustomPopupMenu(false, &form, QStringLiteral("NAME"), c.patterns, c.mode);
    }
    mdlExtWndProcedure::WndProcList procs;
    mdlExtWndProcedure::SubclassFormControls(&form, procs, &form.editMenu, nullptr);
    EXPECT_EQ(procs.size(), 3u); // every mark removed again
    mdlExtWndProcedure::UnsubclassControls(procs);
}

TEST(mdlExtWndProcedureTest, EnterInAFullMultiLineBoxBeepsAndInsertsNothing)
{
    // The limit is 100 and a line break counts as two characters: 99 + 2 is 101 and is refused,
    // while 98 + 2 is exactly 100 and fits.
    struct Case { int length; bool inserted; };
    for (const Case c : {Case{99, false}, Case{98, true}, Case{50, true}}) {
        DocumentForm form;
        mdlExtWndProcedure::WndProcList procs;
        mdlExtWndProcedure::SubclassFormControls(&form, procs, &form.editMenu, form.wheel);
        // Set after subclassing, so the limit has to be read when the key arrives.
        form.text->setProperty("MaxLength", 100);
        form.text->setPlainText(QString(c.length, QLatin1Char('x')));
        form.text->setFocus();
        form.text->moveCursor(QTextCursor::End);
        QTest::keyClick(form.text, Qt::Key_Return);
        EXPECT_EQ(form.text->toPlainText().contains(QLatin1Char('\n')), c.inserted) << c.length;
    }
}

TEST(mdlExtWndProcedureTest, TrayClicksReachTheFormOnlyWhenAskedFor)
{
    DocumentForm form;
    QSystemTrayIcon icon;
    // Connects the icon to the form, but a click goes no further until a handler for that form has
    // been asked to pass it on and is enabled.
    mdlExtWndProcedure::ForwardSysTrayIcon(&icon, &form);
    Q_EMIT icon.activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(form.trayMessages.isEmpty());

    clsExtWndProc proc(&form);
    proc.ProcessSysTrayIcon(true);
    proc.EnableExtWndProc();
    Q_EMIT icon.activated(QSystemTrayIcon::DoubleClick);
    Q_EMIT icon.activated(QSystemTrayIcon::Context);
    EXPECT_EQ(form.trayMessages, (QList<int>{QSystemTrayIcon::DoubleClick, QSystemTrayIcon::Context}));
    proc.DisableExtWndProc();
    Q_EMIT icon.activated(QSystemTrayIcon::Trigger);
    // Still the two from before: a disabled handler passes nothing on, although the icon is still
    // connected.
    EXPECT_EQ(form.trayMessages.size(), 2);
}

#include "mdlExtWndProcedureTest.moc"
