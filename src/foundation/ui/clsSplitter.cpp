/*
 * Keeps the bars of up to two splitters inside their bounds and carries their positions over
 * between runs. Positions are twips at the interface and in the registry, while the remembered
 * pane sizes are pixels. Programmed moves, refits after a resize and restored values go through
 * moveBar, which checks the position, sets the sizes and remembers the result; a drag by the user
 * arrives in barMoved instead. m_moving marks the class's own setSizes calls so that they are not
 * treated as outside changes.
 */
#include "foundation/ui/clsSplitter.h"

#include "foundation/registry/clsRegistry.h"
#include "foundation/ui/Twips.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

constexpr int MinimumPaneTwips = 200;
const char *const VSplitterValue = "VSplitterLeft";
const char *const HSplitterValue = "HSplitterTop";

// Qt::Horizontal means panes side by side, so the bar between them moves along x and widths count.
int along(const QSplitter *bar, const QSize &size)
{
    return bar->orientation() == Qt::Horizontal ? size.width() : size.height();
}

int along(const QSplitter *bar, const QPoint &point)
{
    return bar->orientation() == Qt::Horizontal ? point.x() : point.y();
}

} // namespace

clsSplitter::clsSplitter(QObject *parent) : QObject(parent)
{
}

void clsSplitter::Init(QWidget *frmInClient, QSplitter *oInVSplitter, QSplitter *oInHSplitter, int lInAddGapAfter,
                       const QString &sInRegKey)
{
    m_client = frmInClient;
    m_vSplitter = oInVSplitter;
    m_hSplitter = oInHSplitter;
    m_gapAfter = lInAddGapAfter;
    m_regKey = sInRegKey;
    m_storedApplied = false;
    if (m_client)
        m_client->installEventFilter(this);
    watch(m_vSplitter);
    watch(m_hSplitter);
    // A form already on screen may send no further Show event, so the work is done at once.
    if (m_client && m_client->isVisible()) {
        refit(m_vSplitter);
        refit(m_hSplitter);
        applyStoredPositions();
    }
}

int clsSplitter::VSplitterLeft() const
{
    return barPosition(m_vSplitter);
}

int clsSplitter::HSplitterTop() const
{
    return barPosition(m_hSplitter);
}

bool clsSplitter::MoveVSplitter(int left)
{
    return moveBar(m_vSplitter, left);
}

bool clsSplitter::MoveHSplitter(int top)
{
    return moveBar(m_hSplitter, top);
}

// With firstStart 0, containerSize 6000 and gapAfter 300, positions 200 to 5500 are valid. The
// 64-bit sums cannot overflow, and a container that is too small has no valid position.
bool clsSplitter::ValidPosition(int position, int firstStart, int containerSize, int gapAfter)
{
    const qint64 lowest = qint64(firstStart) + MinimumPaneTwips;
    const qint64 highest = qint64(containerSize) - gapAfter - MinimumPaneTwips;
    return position >= lowest && position <= highest;
}

bool clsSplitter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_client) {
        // Whichever of the two events comes first restores the positions; the flag keeps later
        // activations from undoing the user's moves.
        if ((event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) && !m_storedApplied)
            applyStoredPositions();
        else if (event->type() == QEvent::Close)
            storePositions();
    } else if (event->type() == QEvent::Resize && !m_moving) {
        // The splitter spreads its new size over the panes after this filter;
        // the bar is put back once that is done.
        QPointer<QSplitter> bar = qobject_cast<QSplitter *>(watched);
        // The call runs later from the event loop, when the splitter may be gone; the QPointer is
        // then null and refit returns.
        QMetaObject::invokeMethod(this, [this, bar] { refit(bar); }, Qt::QueuedConnection);
    }
    return false;
}

int clsSplitter::barPosition(const QSplitter *bar) const
{
    if (!bar || bar->count() < 2)
        return -1;
    // Handle 1 lies between the first two panes; QSplitter keeps handle 0 hidden.
    return Twips::fromPixels(along(bar, bar->handle(1)->pos()));
}

// The pane before the bar ends at position; the pane after it takes the rest.
bool clsSplitter::moveBar(QSplitter *bar, int position)
{
    if (!bar || bar->count() < 2)
        return false;
    const int firstStart = Twips::fromPixels(along(bar, bar->widget(0)->pos()));
    if (!ValidPosition(position, firstStart, Twips::fromPixels(along(bar, bar->size())), m_gapAfter))
        return false;
    QList<int> sizes = bar->sizes();
    // Pixels left for panes once the handles are taken off. At width 600 with one handle of 5 that
    // is 595, so a first pane of 200 leaves 395 for the second. Panes from the third on keep their
    // sizes.
    const int total = along(bar, bar->size()) - bar->handleWidth() * (bar->count() - 1);
    int others = 0;
    for (int i = 2; i < sizes.size(); ++i)
        others += sizes[i];
    sizes[0] = std::max(0, Twips::toPixels(position) - along(bar, bar->widget(0)->pos()));
    sizes[1] = std::max(0, total - sizes[0] - others);
    m_moving = true;
    // QSplitter may adjust the sizes, for instance to minimum widths, so those it settled on are
    // read back and remembered.
    bar->setSizes(sizes);
    m_moving = false;
    (bar == m_vSplitter ? m_vSizes : m_hSizes) = bar->sizes();
    QCoreApplication::processEvents();
    Q_EMIT OnSplitterReposition();
    return true;
}

// After a resize the bar keeps its place, or comes back inside the container.
void clsSplitter::refit(QSplitter *bar)
{
    if (!bar || bar->count() < 2)
        return;
    const QList<int> &kept = bar == m_vSplitter ? m_vSizes : m_hSizes;
    int position = barPosition(bar);
    // The remembered pane size is used because QSplitter has by now spread the resize over the
    // panes and shifted the bar.
    if (!kept.isEmpty())
        position = Twips::fromPixels(along(bar, bar->widget(0)->pos()) + kept[0]);
    // Falls back to the highest valid position: 3500 for a container of 4000 and a gap of 300.
    // That becomes the remembered place, so the bar does not return when the container grows
    // again. If this is refused too, the bar stays where QSplitter put it.
    if (!moveBar(bar, position))
        moveBar(bar, Twips::fromPixels(along(bar, bar->size())) - m_gapAfter - MinimumPaneTwips);
}

// A drag by the user: a position out of bounds is taken back.
void clsSplitter::barMoved(QSplitter *bar)
{
    if (m_moving || !bar)
        return;
    QList<int> &kept = bar == m_vSplitter ? m_vSizes : m_hSizes;
    const int firstStart = Twips::fromPixels(along(bar, bar->widget(0)->pos()));
    if (!ValidPosition(barPosition(bar), firstStart, Twips::fromPixels(along(bar, bar->size())), m_gapAfter)) {
        if (!kept.isEmpty()) {
            m_moving = true;
            bar->setSizes(kept);
            m_moving = false;
        }
        return;
    }
    // An accepted drag becomes the place that refit restores and that a later invalid drag returns
    // to.
    kept = bar->sizes();
    Q_EMIT OnSplitterReposition();
}

void clsSplitter::applyStoredPositions()
{
    // Set before the moves, because moveBar processes pending events and a Show or WindowActivate
    // among them would otherwise start this again.
    m_storedApplied = true;
    if (m_regKey.isEmpty())
        return;
    // A stored position that no longer fits the splitter is refused by moveBar, and the bar stays
    // where it is.
    if (m_vSplitter)
        MoveVSplitter(Registry().GetValueAsNumber(HKEY_CURRENT_USER, m_regKey, QLatin1String(VSplitterValue),
                                                  VSplitterLeft()));
    if (m_hSplitter)
        MoveHSplitter(Registry().GetValueAsNumber(HKEY_CURRENT_USER, m_regKey, QLatin1String(HSplitterValue),
                                                  HSplitterTop()));
}

void clsSplitter::storePositions()
{
    if (m_regKey.isEmpty())
        return;
    // With fewer than two panes the position reads as -1, which must not replace a stored value.
    if (m_vSplitter && m_vSplitter->count() >= 2)
        Registry().PutNumber(HKEY_CURRENT_USER, m_regKey, QLatin1String(VSplitterValue), VSplitterLeft());
    if (m_hSplitter && m_hSplitter->count() >= 2)
        Registry().PutNumber(HKEY_CURRENT_USER, m_regKey, QLatin1String(HSplitterValue), HSplitterTop());
}

void clsSplitter::watch(QSplitter *bar)
{
    if (!bar)
        return;
    bar->installEventFilter(this);
    connect(bar, &QSplitter::splitterMoved, this, [this, bar] { barMoved(bar); });
}
