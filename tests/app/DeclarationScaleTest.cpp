#include "ProgramHome.h"

#include <algorithm>

#include "support/TestScreen.h"

#include "forms/declaration/TdForm2011.h"
#include "forms/declaration/TdFormGeneral.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/ui/mdlFormUtilities.h"
#include "shell/settings/ConfigClass.h"
#include "shell/app/ConfigForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>

#include <ostream>

namespace {

struct Screen
{
    const char *name;
    QSize size;
    int defaultScale; // "Масштаб изображения" of a fresh install: 100 % + 10 % a step
};

void PrintTo(const Screen &screen, std::ostream *out)
{
    *out << screen.name;
}

const Screen kScreens[] = {
    {"Desk1280x1024", {1280, 1024}, 6},
    {"Wide1920x1080", {1920, 1080}, 10},
};

// The widgets the page's builder made, in the order it made them: those whose
// holder is a part of the page or a group in one (plain frames), not the inner
// parts of Qt's widgets.
QList<QWidget *> pageWidgets(const QWidget *form)
{
    QList<QWidget *> out;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        const QWidget *holder = w->parentWidget();
        if (holder && holder->metaObject() == &QFrame::staticMetaObject
            && holder->objectName().contains(QLatin1Char('_')))
            out << w;
    }
    // The stacking order changes as fragments are brought to the front: the page is compared by place.
    std::stable_sort(out.begin(), out.end(), [](const QWidget *a, const QWidget *b) {
        const QString ha = a->parentWidget()->objectName(), hb = b->parentWidget()->objectName();
        if (ha != hb)
            return ha < hb;
        if (a->y() != b->y())
            return a->y() < b->y();
        if (a->x() != b->x())
            return a->x() < b->x();
        return a->objectName() < b->objectName();
    });
    return out;
}

QString captionOf(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (auto *check = qobject_cast<const QCheckBox *>(w))
        return check->text();
    return {};
}

bool isBox(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w);
}

QString where(const QWidget *w)
{
    return QStringLiteral("\"%1\" in %2 at %3,%4 %5x%6, %7 pt")
        .arg(captionOf(w), w->parentWidget()->objectName())
        .arg(w->x())
        .arg(w->y())
        .arg(w->width())
        .arg(w->height())
        .arg(w->font().pointSizeF());
}

// Whether the caption's text, by its font's metrics, fits the room the control gives it.
bool captionFits(const QWidget *w)
{
    const QString text = captionOf(w);
    const QFontMetrics metrics(w->font());
    if (auto *label = qobject_cast<const QLabel *>(w)) {
        const QRect room = label->contentsRect();
        if (label->wordWrap())
            return metrics.boundingRect(room, Qt::TextWordWrap, text).height() <= room.height();
        return metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height();
    }
    // A check box gives the room beside its indicator; one of two lines or more wraps its caption at words.
    const QStyle *style = w->style();
    const QRect room = w->rect().adjusted(
        style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w),
        0, 0, 0);
    if (w->height() >= 2 * metrics.height())
        return metrics.boundingRect(room, Qt::TextWordWrap, text).height() <= room.height();
    return metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height();
}

// A caption and the box beside it on its line (the nearest one to its right, a few pixels away).
struct Pair
{
    int caption;
    int box;
};

QList<Pair> captionsBesideBoxes(const QList<QWidget *> &page)
{
    constexpr int kNear = 40;
    QList<Pair> pairs;
    for (int c = 0; c < page.size(); ++c) {
        const QWidget *caption = page.at(c);
        if (!qobject_cast<const QLabel *>(caption) || captionOf(caption).isEmpty())
            continue;
        int best = -1;
        for (int b = 0; b < page.size(); ++b) {
            const QWidget *box = page.at(b);
            const QRect r = caption->geometry();
            const QRect g = box->geometry();
            const bool sameLine = g.top() < r.bottom() && r.top() < g.bottom();
            const int gap = g.left() - (r.left() + r.width());
            if (!isBox(box) || box->parentWidget() != caption->parentWidget() || !sameLine || gap < -1 || gap > kNear)
                continue;
            if (best < 0 || g.left() < page.at(best)->x())
                best = b;
        }
        if (best >= 0)
            pairs.append({c, best});
    }
    return pairs;
}

} // namespace

// The program on the screen of a broker's desk, at the scale a fresh install
// takes from it, and at every other step of "Масштаб изображения": every
// caption of the declaration form is shown whole and stays beside its box.
class DeclarationScale : public ProgramHome, public ::testing::WithParamInterface<Screen>
{
protected:
    void SetUp() override
    {
        m_elsewhere = TestScreen::size() != GetParam().size;
        if (!m_elsewhere)
            ProgramHome::SetUp();
    }
    void TearDown() override
    {
        if (!m_elsewhere)
            ProgramHome::TearDown();
    }

    // On a screen of another size the test runs again in a test program of its
    // own on its screen: true when it did so (and its result is this one's).
    bool ranOnItsScreen()
    {
        if (!m_elsewhere)
            return false;
        const TestScreen::Run run = TestScreen::currentTestOn(GetParam().size);
        EXPECT_TRUE(run.passed()) << run.output.constData();
        return true;
    }

    void setScale(int step)
    {
        changeSettings([step](ConfigForm &form) { form.cmbScales->setCurrentIndex(form.cmbScales->findData(step)); });
        ASSERT_EQ(ConfigClass::UserScale, step);
    }

    // The form shown at the scale now set, against the page as designed.
    void checkForm(const QList<QWidget *> &designed)
    {
        TdFormGeneral *form = declarationForm();
        ASSERT_TRUE(form);
        const QList<QWidget *> page = pageWidgets(form);
        ASSERT_EQ(page.size(), designed.size());
        int cut = 0;
        for (int i = 0; i < page.size(); ++i) {
            // A caption is a text of the page itself, not a value a label shows.
            const QString caption = captionOf(designed.at(i));
            ASSERT_EQ(page.at(i)->metaObject(), designed.at(i)->metaObject()) << i;
            if (caption.isEmpty())
                continue;
            ASSERT_EQ(captionOf(page.at(i)), caption) << i;
            if (!captionFits(page.at(i)) && ++cut <= 10)
                ADD_FAILURE() << "cut: " << where(page.at(i)).toStdString();
        }
        EXPECT_EQ(cut, 0) << "captions cut";
        int apart = 0;
        for (const Pair &p : captionsBesideBoxes(designed)) {
            const QRect c0 = designed.at(p.caption)->geometry();
            const QRect b0 = designed.at(p.box)->geometry();
            const QRect c = page.at(p.caption)->geometry();
            const QRect b = page.at(p.box)->geometry();
            const double w = double(b.width()) / b0.width();
            const double h = double(b.height()) / b0.height();
            const double gap0 = b0.left() - (c0.left() + c0.width());
            const double gap = b.left() - (c.left() + c.width());
            const bool beside = std::abs(gap - gap0 * w) <= 2 && std::abs((c.top() - b.top()) - (c0.top() - b0.top()) * h) <= 2;
            if (!beside && ++apart <= 10)
                ADD_FAILURE() << "away from " << page.at(p.box)->objectName().toStdString() << ": "
                              << where(page.at(p.caption)).toStdString();
        }
        EXPECT_EQ(apart, 0) << "captions away from their boxes";
    }

private:
    bool m_elsewhere = false;
};

TEST_P(DeclarationScale, EveryCaptionIsWholeBesideItsBoxAtEveryStep)
{
    if (ranOnItsScreen())
        return;
    // A fresh install takes its scale from the screen.
    EXPECT_EQ(ConfigClass::UserScale, GetParam().defaultScale);
    const TdFormGeneral designedForm;
    const QList<QWidget *> designed = pageWidgets(&designedForm);
    ASSERT_FALSE(captionsBesideBoxes(designed).isEmpty());

    const QString nd = newDocument(0);
    ASSERT_FALSE(nd.isEmpty());
    {
        SCOPED_TRACE("the default scale");
        checkForm(designed);
        const QWidget *box = control("RefNumber");
        ASSERT_TRUE(box);
        EXPECT_GT(box->width(), designedForm.control(QStringLiteral("RefNumber"))->width() * 3 / 2);
    }
    // The document window grows with its form.
    const QSize scaledWindow = declarationForm()->parentWidget()->size();
    QSize plainWindow;
    for (int step = ConfigClass::USER_SCALE_MIN; step <= ConfigClass::USER_SCALE_MAX; ++step) {
        SCOPED_TRACE(QStringLiteral("scale %1 %").arg(100 + 10 * step).toStdString());
        setScale(step);
        closeDocumentWindows();
        if (step == 0) // the window as it opens the first time, not as it was left at the step before
            Registry().DeleteKey(HKEY_CURRENT_USER,
                                 mdlFormUtilities::GridSettingsRegistryPath(QStringLiteral("TdFormGeneral"), QStringLiteral("0")));
        openFromJournal(nd);
        checkForm(designed);
        if (step == 0 && declarationForm())
            plainWindow = declarationForm()->parentWidget()->size();
    }
    // (as far as the main window's document area lets it: a plain form already takes the area's height)
    EXPECT_GT(scaledWindow.width(), plainWindow.width());
    EXPECT_GE(scaledWindow.height(), plainWindow.height());
    {
        SCOPED_TRACE("the simplified edition at the default scale");
        const TdForm2011 designed2011;
        setScale(GetParam().defaultScale);
        changeSettings([](ConfigForm &form) { form.optTdFormForm[1]->setChecked(true); });
        closeDocumentWindows();
        openFromJournal(nd);
        ASSERT_TRUE(declarationForm());
        ASSERT_EQ(declarationForm()->objectName(), QStringLiteral("TdForm2011"));
        checkForm(pageWidgets(&designed2011));
    }
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, DeclarationScale, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen> &info) { return std::string(info.param.name); });
