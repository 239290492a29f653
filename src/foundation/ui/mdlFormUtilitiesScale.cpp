#include "foundation/ui/mdlFormUtilitiesScale.h"

#include "foundation/ui/mdlAPIUtils.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTableView>

#include <cmath>
#include <vector>

namespace mdlFormUtilities {
namespace {

constexpr int kHiddenPageOffset = 75000;
const QString kTestText = QStringLiteral("TestText");

double g_heightRatio = 1.0;
double g_widthRatio = 1.0;

struct Ratios
{
    double h = 1.0;
    double w = 1.0;
};

// A widget that Qt builds of inner parts of its own (a grid's headers and
// scroll bars, a text box's viewport, a combo box's list): it is scaled as
// one control and its parts follow it. Containers (frames, group boxes, tab
// pages, a scroll area's page) hold controls of the form.
bool isCompound(const QWidget *w)
{
    return qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QLineEdit *>(w)
        || qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLabel *>(w)
        || qobject_cast<const QTabBar *>(w) || qobject_cast<const QAbstractSlider *>(w)
        || qobject_cast<const QSplitterHandle *>(w);
}

// Qt's own containers inside its widgets ("qt_tabwidget_stackedwidget") are no controls.
bool isQtPart(const QWidget *w)
{
    return w->objectName().startsWith(QLatin1String("qt_"));
}

// Every control of the form, named or not: a caption made without a name grows
// with the boxes it stands beside. The inner parts of Qt's widgets are left to them.
void collectControls(const QWidget *holder, std::vector<QWidget *> &controls)
{
    for (QObject *child : holder->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow())
            continue;
        if (!isQtPart(w))
            controls.push_back(w);
        if (auto *area = qobject_cast<QScrollArea *>(w); area && area->widget()) {
            controls.push_back(area->widget());
            collectControls(area->widget(), controls);
        } else if (!isCompound(w)) {
            collectControls(w, controls);
        }
    }
}

bool inLayout(const QLayout *layout, const QWidget *w)
{
    if (!layout)
        return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == w || inLayout(item->layout(), w))
            return true;
    }
    return false;
}

// A control placed by a layout gets its size from the layout, not from us.
bool placedByLayout(const QWidget *w)
{
    return w->parentWidget() && inLayout(w->parentWidget()->layout(), w);
}

bool isLine(const QWidget *w)
{
    const auto *frame = qobject_cast<const QFrame *>(w);
    return frame && !qobject_cast<const QLabel *>(w)
        && (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine);
}

double pointSize(const QFont &font)
{
    return font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
}

// The font grown by step points; a size that would fall to 0 or below stays,
// and then a negative step turns "MS Sans Serif" 8 into "Small Fonts".
QFont grown(const QFont &font, int step)
{
    QFont out = font;
    const double size = pointSize(font);
    if (size + step > 0)
        out.setPointSizeF(size + step);
    else if (step < 0 && UseSmallFonts(out) && size + step > 0)
        out.setPointSizeF(size + step);
    return out;
}

Ratios measure(const QFont &font, int step)
{
    const QFontMetricsF before(font);
    const double h0 = std::round(before.height() * mdlAPIUtils::TwipsPerPixelY());
    const double w0 = std::round(before.horizontalAdvance(kTestText) * mdlAPIUtils::TwipsPerPixelX());
    const QFont after = grown(font, step);
    if (qFuzzyCompare(pointSize(after), pointSize(font)) || h0 <= 0 || w0 <= 0)
        return {};
    const QFontMetricsF now(after);
    return {std::round(now.height() * mdlAPIUtils::TwipsPerPixelY()) / h0,
            std::round(now.horizontalAdvance(kTestText) * mdlAPIUtils::TwipsPerPixelX()) / w0};
}

Ratios measureForm(const std::vector<QWidget *> &controls, int step)
{
    Ratios largest{0.0, 0.0};
    for (const QWidget *w : controls) {
        if (!qobject_cast<const QLabel *>(w) && !qobject_cast<const QLineEdit *>(w)
            && !qobject_cast<const QPlainTextEdit *>(w))
            continue;
        const Ratios r = measure(w->font(), step);
        largest.h = std::max(largest.h, r.h);
        largest.w = std::max(largest.w, r.w);
    }
    if (largest.h <= 0)
        largest.h = 1.0;
    if (largest.w <= 0)
        largest.w = 1.0;
    return largest;
}

int scaledX(int x, double w)
{
    if (x >= 0)
        return qRound(x * w);
    const double tpp = mdlAPIUtils::TwipsPerPixelX();
    return qRound(ScaledLeft(qRound(x * tpp), w) / tpp);
}

// A place grown edge by edge, so that controls that stood apart (or touched)
// still do: rounding left and width each by itself could make neighbours overlap.
QRect scaledPlace(const QRect &g, const Ratios &r)
{
    const int left = scaledX(g.x(), r.w);
    const int top = qRound(g.y() * r.h);
    const int right = scaledX(g.x() + g.width(), r.w);
    const int bottom = qRound((g.y() + g.height()) * r.h);
    return QRect(left, top, right - left, bottom - top);
}

void scaleGrid(QTableView *grid, const QFont &headFont, int step, const Ratios &r, bool columns)
{
    grid->horizontalHeader()->setFont(grown(headFont, step));
    grid->verticalHeader()->setDefaultSectionSize(qRound(grid->verticalHeader()->defaultSectionSize() * r.h));
    if (!columns)
        return;
    for (int c = 0; c < grid->horizontalHeader()->count(); ++c) {
        if (!grid->isColumnHidden(c))
            grid->setColumnWidth(c, qRound(grid->columnWidth(c) * r.w));
    }
}

struct Original
{
    QWidget *widget;
    QFont font;
    QFont headFont;
    QRect geometry;
};

void scaleControl(const Original &o, int step, const Ratios &r, bool gridColumns)
{
    QWidget *w = o.widget;
    const QRect g = o.geometry;
    if (isLine(w) || qobject_cast<QScrollBar *>(w)) {
        if (placedByLayout(w))
            return;
        const auto *bar = qobject_cast<QScrollBar *>(w);
        if (!bar)
            w->setGeometry(scaledPlace(g, r));
        else if (bar->orientation() == Qt::Vertical)
            w->resize(g.width(), qRound(g.height() * r.h));
        else
            w->resize(qRound(g.width() * r.w), g.height());
        return;
    }
    w->setFont(grown(o.font, step));
    if (auto *grid = qobject_cast<QTableView *>(w))
        scaleGrid(grid, o.headFont, step, r, gridColumns);
    if (!placedByLayout(w))
        w->setGeometry(scaledPlace(g, r));
}

// A document window is the frame round its form: the frame grows so that the form
// gets its new size, as far as the main window's area for documents has room.
void scaleDocumentWindow(QMdiSubWindow *window, QWidget *form, int width, int height)
{
    if (window->isMaximized())
        return;
    QSize size = QSize(width, height) + (window->size() - form->size());
    if (const QMdiArea *area = window->mdiArea())
        size = size.boundedTo(area->viewport()->size());
    window->setGeometry(0, 0, std::max(size.width(), 1), std::max(size.height(), 1));
}

void scaleFormSize(QWidget *form, const Ratios &r)
{
    const int width = qRound(form->width() * r.w);
    const int height = qRound(form->height() * r.h);
    if (auto *window = qobject_cast<QMdiSubWindow *>(form->parentWidget())) {
        scaleDocumentWindow(window, form, width, height);
        return;
    }
    if (form->isMaximized())
        return;
    QSize size(width, height);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo({screen->geometry().width(),
                               screen->geometry().height() - qRound(500 / mdlAPIUtils::TwipsPerPixelY())});
    form->setGeometry(0, 0, std::max(size.width(), 1), std::max(size.height(), 1));
}

bool passesFilter(const QWidget *w, const QString &filter)
{
    return filter.isEmpty() || QString::fromLatin1(w->metaObject()->className()).toUpper().contains(filter);
}

} // namespace

double LastHeightRatio() { return g_heightRatio; }
double LastWidthRatio() { return g_widthRatio; }

int ScaledLeft(int Left, double W)
{
    if (Left >= 0)
        return qRound(Left * W);
    return qRound(W * (Left + kHiddenPageOffset)) - kHiddenPageOffset;
}

bool IsSansSerif8(const QFont &Font)
{
    const double size = pointSize(Font);
    return Font.family().compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0 && size >= 8 && size < 9;
}

bool UseSmallFonts(QFont &Font)
{
    if (!IsSansSerif8(Font))
        return Font.family().compare(QLatin1String("Small Fonts"), Qt::CaseInsensitive) == 0;
    const QFont before = Font;
    Font.setFamily(QStringLiteral("Small Fonts"));
    if (Font.family() == QLatin1String("Small Fonts"))
        return true;
    Font = before;
    return false;
}

void ResizeFormToUserScale(QWidget *Form, int UserScale, bool FilterMode, const QString &TypeFilter)
{
    if (!Form || UserScale == 0)
        return;
    std::vector<QWidget *> controls;
    collectControls(Form, controls);
    const QString filter = FilterMode ? TypeFilter.toUpper() : QString();
    Ratios r{g_heightRatio, g_widthRatio};
    if (!FilterMode) {
        r = measureForm(controls, UserScale);
        g_heightRatio = r.h;
        g_widthRatio = r.w;
    }
    // Fonts are taken before any is changed: a control that inherits its
    // font from a container must grow once, not with the container again.
    std::vector<Original> originals;
    for (QWidget *w : controls) {
        if (!passesFilter(w, filter))
            continue;
        const auto *grid = qobject_cast<QTableView *>(w);
        originals.push_back({w, w->font(), grid ? grid->horizontalHeader()->font() : QFont(), w->geometry()});
    }
    const bool gridColumns = !FilterMode || filter.contains(QLatin1String("COLUMN"));
    for (const Original &o : originals)
        scaleControl(o, UserScale, r, gridColumns);
    if (!FilterMode)
        scaleFormSize(Form, r);
}

} // namespace mdlFormUtilities
