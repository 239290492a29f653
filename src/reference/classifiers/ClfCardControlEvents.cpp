// The record card's editing, keys and focus, and its share of the host's
// width: showing and hiding, the splitter and the host's resize.
#include "reference/classifiers/ClfCardControl.h"

#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/grid/TDBColumn.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/ui/Twips.h"
#include "foundation/ui/mdlStatusLine.h"
#include "foundation/ui/zavUtilitiesForms.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QSplitter>

#include <algorithm>
#include <numeric>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// What a date box holds when nothing is typed into its mask.
const QString kEmptyDateMask = QStringLiteral("  .  .    ");

// The margin kept visible round a focused box, the least width of the
// neighbour and the room kept at the host's right edge while dragging, in twips.
constexpr int kScrollMarginTwips = 100;
constexpr int kSplitterBoundTwips = 100;

// Reads a cell's text as a tick. A number counts when it is not zero, so "-1" and "1" are ticked
// and "0" is not. Other text counts only as "Да" or "True", in upper or lower case; empty text is
// no number and comes out unticked.
bool isTicked(const QString &text)
{
    bool number = false;
    const double n = text.trimmed().toDouble(&number);
    if (number)
        return n != 0;
    return text.trimmed().compare(QStringLiteral("Да"), Qt::CaseInsensitive) == 0
        || text.trimmed().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

} // namespace

// --- editing through the card ---

void ClfCardControl::textChanged(const Field &field)
{
    // With m_refreshing set, a changed box is not taken as typing, so values being shown are not
    // written back to where they came from.
    if (m_refreshing || inert() || !gridUpdatable() || field.text->isReadOnly())
        return;
    const QString text = field.text->text();
    // An unbound row has column -1, so it must leave here, before the column lookup below.
    if (field.unbound()) {
        Q_EMIT UnboundDataChanged(field.dataField, text);
        return;
    }
    const TDBColumn column = m_grid->Columns(field.column);
    // An equal text is not written again, which would touch the row for nothing, and the bare date
    // mask is not written as if it were a value.
    if (text == column.Text() || text == kEmptyDateMask)
        return;
    column.setText(text);
}

void ClfCardControl::checkClicked(const Field &field, bool checked)
{
    if (m_refreshing || inert() || !gridUpdatable())
        return;
    if (field.unbound()) {
        QVariant current;
        // The host answers through the reference, so its slot has to run directly, before the emit
        // returns. With no answer the value stays invalid and the click is reported as a change.
        Q_EMIT UnboundDataRequest(current, field.dataField);
        if (!current.isValid() || isTicked(current.toString()) != checked)
            Q_EMIT UnboundDataChanged(field.dataField, checked);
        return;
    }
    const TDBColumn column = m_grid->Columns(field.column);
    // The meanings are compared, not the texts: a cell holding "1" keeps it when the box is
    // ticked, and only a cell that reads as unticked is given "-1".
    if (isTicked(column.Text()) != checked)
        column.setText(checked ? QStringLiteral("-1") : QStringLiteral("0"));
}

void ClfCardControl::boxEntered(const Field &field)
{
    // Enter stays in the card while one of its boxes has the focus.
    if (m_defaultButton)
        m_defaultButton->setDefault(false);
    const int margin = Twips::toPixels(kScrollMarginTwips);
    m_scroll->ensureWidgetVisible(field.box(), margin, margin);
    if (field.isDate())
        DateUtilities::DateBoxLostFocus(field.text);
    mdlStatusLine::ShowActiveControlHint();
}

// Gives the default button its Enter back. Between two card boxes the old one loses the focus
// before the new one gets it, so boxEntered has the last word and Enter stays in the card. A
// read-only date is not checked, as the user could not correct it.
void ClfCardControl::boxLeft(const Field &field)
{
    if (m_defaultButton)
        m_defaultButton->setDefault(true);
    if (field.isDate() && !field.text->isReadOnly())
        DateUtilities::ValidateDateBox(field.text, field.label->text());
}

// F4 and F9 go to the host; Enter moves on to the next row that takes typing, or to the next record.
bool ClfCardControl::keyPressed(const Field &field, int key, Qt::KeyboardModifiers modifiers)
{
    // False for a check box row, whose F4 and F9 are therefore left to the normal handling.
    const bool textBox = field.box() == field.text;
    if (key == Qt::Key_F4 && textBox && modifiers == Qt::NoModifier) {
        Q_EMIT ClassifRequest();
        return true;
    }
    if (key == Qt::Key_F9 && textBox && modifiers == Qt::NoModifier) {
        Q_EMIT AutoFillRequest();
        return true;
    }
    // Only Shift is tested, because Enter on the keypad carries a modifier of its own and a
    // comparison with NoModifier would miss it. When no row is editable, Enter is not taken here.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(modifiers & Qt::ShiftModifier) && m_anyEditable) {
        focusNextRow(indexOf(field.box()));
        return true;
    }
    return false;
}

// Looks for a box below row `after` that is not hidden itself, is enabled and accepts the focus by
// Tab; -1 starts the search at the top row. When none is left, the card goes on to another record
// if there is one, otherwise the focus stays where it is.
void ClfCardControl::focusNextRow(int after)
{
    for (int i = after + 1; i < m_fields.size(); ++i) {
        QWidget *box = m_fields.at(i).box();
        if (!box->isHidden() && box->isEnabled() && (box->focusPolicy() & Qt::TabFocus)) {
            box->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // Positions count from 0 here: with 5 records, position 3 may move on and position 4 is the
    // last. A negative position means there is no current record to move from.
    Recordset *rs = m_data ? m_data->recordset.get() : nullptr;
    if (!rs || !rs->isOpen() || rs->absolutePosition() < 0 || rs->absolutePosition() + 1 >= rs->recordCount())
        return;
    // The record changes first, so that the box focused afterwards already belongs to the new one.
    moveRecord(2);
    focusFirstRow();
}

// Applies the same test as focusNextRow, from the top row down; false means no row could take the
// focus and it was not moved.
bool ClfCardControl::focusFirstRow()
{
    for (const Field &f : std::as_const(m_fields)) {
        QWidget *box = f.box();
        if (!box->isHidden() && box->isEnabled() && (box->focusPolicy() & Qt::TabFocus)) {
            box->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

// Serves two kinds of watched objects. Splitter events are only observed and always passed on.
// Events of a card box are passed on too, except a key that keyPressed took and a double click on
// a text box, which end here.
bool ClfCardControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_splitter) {
        // Events of other types arrive here as well, so the pointer may be read only behind a test
        // of the event type, as the conditions below do.
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Global coordinates are needed because the splitter moves along with the drag, and a
        // position relative to it would shift under the mouse.
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
            splitterPressed(int(mouse->globalPosition().x()));
        else if (event->type() == QEvent::MouseMove && m_dragging)
            splitterMoved(int(mouse->globalPosition().x()));
        else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton && m_dragging)
            splitterReleased();
        return QWidget::eventFilter(watched, event);
    }
    const Field *field = fieldOf(watched);
    if (!field || inert())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        boxEntered(*field);
        break;
    case QEvent::FocusOut:
        boxLeft(*field);
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (keyPressed(*field, key->key(), key->modifiers()))
            return true;
        break;
    }
    // Returning true keeps the text box from also selecting the word under the mouse.
    case QEvent::MouseButtonDblClick:
        if (field->box() == field->text) {
            Q_EMIT ClassifRequest();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// --- showing and hiding ---

void ClfCardControl::OnVisibilityChange(bool bNewVisibility)
{
    if (!bNewVisibility) {
        if (isHidden())
            return;
        // The widths are measured before hide(), since the host may share out the room anew once
        // the card is gone. A window 1000 wide with the card's right edge at 990 gives a right
        // margin of 10.
        QWidget *first = m_neighbours.isEmpty() ? nullptr : m_neighbours.first().data();
        const int neighbourWidth = first ? first->width() : 0;
        QWidget *window = this->window();
        const int rightMargin = window->width() - mapTo(window, QPoint(width(), 0)).x();
        hide();
        forgetShownWidths();
        if (m_initialised && first) {
            // Keeps the widest neighbour seen, which giveRoomBack uses as the least width to
            // leave, so this has to come before that call.
            m_savedNeighbourWidth = std::max(m_savedNeighbourWidth, neighbourWidth);
            giveRoomBack(std::max(0, rightMargin));
        }
        return;
    }
    // The card is shown before it is placed, because a hidden widget has size 0 in a QSplitter and
    // could not be given its width there.
    show();
    PlaceCard();
    Refresh();
    if (m_processRegistry && m_initialised)
        Registry().PutBoolean(HKEY_CURRENT_USER, m_key, s("ViewInCardMode"), true);
}

// The card is no longer shown, and the next showing starts from the widths of the layout.
void ClfCardControl::forgetShownWidths()
{
    if (!m_initialised || !m_processRegistry)
        return;
    // Without the two stored widths PlaceCard falls back to m_savedCardWidth and
    // m_savedNeighbourWidth.
    Registry().PutBoolean(HKEY_CURRENT_USER, m_key, s("ViewInCardMode"), false);
    Registry().DeleteValue(HKEY_CURRENT_USER, m_key, s("Card_Width"));
    Registry().DeleteValue(HKEY_CURRENT_USER, m_key, s("Card_VertNeighbour_Width"));
}

void ClfCardControl::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Queued, so that the host can finish its own layout first; the splitter has no usable sizes
    // to share out before that.
    if (m_pendingWidth > 0)
        QMetaObject::invokeMethod(this, &ClfCardControl::applyPendingWidth, Qt::QueuedConnection);
    // A spontaneous event comes from the window system, such as a restored window, and says
    // nothing about the user's choice of view.
    if (!event->spontaneous() && m_initialised && m_processRegistry)
        Registry().PutBoolean(HKEY_CURRENT_USER, m_key, s("ViewInCardMode"), true);
}

// Hidden by its host (not with the host's window).
void ClfCardControl::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // isHidden() is true only when the card itself was hidden. When its window closes, the card
    // gets a hide event too but is not hidden on its own account, so the stored view and widths
    // survive.
    if (!event->spontaneous() && isHidden())
        forgetShownWidths();
}

QWidget *ClfCardControl::host() const
{
    return parentWidget();
}

// The card's width: the host's splitter, the host's layout or the card's own geometry keeps it.
void ClfCardControl::setCardWidth(int width)
{
    // In a splitter the card gets the wanted width and the others share the rest in their old
    // proportions. For sizes 400, 200 and a card of 200, a new card width of 300 leaves 500: 400 *
    // 500 / 600 = 333 and 200 * 500 / 600 = 166.
    if (auto *hostSplitter = qobject_cast<QSplitter *>(host())) {
        QList<int> sizes = hostSplitter->sizes();
        const int me = hostSplitter->indexOf(this);
        const int total = std::accumulate(sizes.cbegin(), sizes.cend(), 0);
        if (me < 0 || sizes.size() < 2)
            return;
        // The width is kept for later; showEvent and resizeEvent queue applyPendingWidth, which
        // tries again until the splitter is visible and wider than the card.
        if (total <= width || !hostSplitter->isVisible()) {
            m_pendingWidth = width; // the splitter is not laid out yet
            return;
        }
        m_pendingWidth = 0;
        const int others = total - sizes.at(me);
        for (int i = 0; i < sizes.size(); ++i)
            sizes[i] = i == me ? width : (others > 0 ? sizes.at(i) * (total - width) / others : 0);
        hostSplitter->setSizes(sizes);
    } else if (host() && host()->layout()) {
        // A layout would overrule a plain resize, so the width is fixed, and activate() applies it
        // at once for code that reads the geometry next.
        setFixedWidth(width);
        host()->layout()->activate();
    } else {
        resize(width, height());
    }
}

// Several queued calls may be waiting. The first one that succeeds sets m_pendingWidth to 0 and
// the others then do nothing.
void ClfCardControl::applyPendingWidth()
{
    if (m_pendingWidth > 0 && isVisible())
        setCardWidth(m_pendingWidth);
}

void ClfCardControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_pendingWidth > 0)
        QMetaObject::invokeMethod(this, &ClfCardControl::applyPendingWidth, Qt::QueuedConnection);
}

// Chooses the widths of the card and its first neighbour, makes room in the window for both and
// hands the card's width to setCardWidth. Stored widths take precedence over those of the layout.
void ClfCardControl::PlaceCard()
{
    if (inert() || m_neighbours.isEmpty() || !m_neighbours.first())
        return;
    const QRect work = screen() ? screen()->availableGeometry() : QRect(0, 0, 1920, 1080);
    int cardWidth = m_savedCardWidth;
    if (m_processRegistry) {
        const int saved = Registry().GetValueAsNumber(HKEY_CURRENT_USER, m_key, s("Card_Width"), cardWidth);
        // A stored width outside 1 to the screen's width is ignored, for example one saved on a
        // wider screen.
        if (saved >= 1 && saved <= work.width())
            cardWidth = saved;
    }
    int neighbourWidth = m_savedNeighbourWidth;
    if (m_processRegistry) {
        const int saved = Registry().GetValueAsNumber(HKEY_CURRENT_USER, m_key, s("Card_VertNeighbour_Width"),
                                                      neighbourWidth);
        if (saved >= 1 && saved <= work.width())
            neighbourWidth = saved;
    }
    QWidget *window = this->window();
    QWidget *first = m_neighbours.first();
    // The room is counted from the window's left edge: a neighbour of 500 at x 10, a card of 300
    // and 16 for the window frame need 826.
    const int needed = neighbourWidth + cardWidth + first->mapTo(window, QPoint(0, 0)).x()
        + (window->frameGeometry().width() - window->width());
    // The window is only ever widened here. When it is maximised or the screen is too narrow, it
    // keeps its size and the card has to give way instead.
    if (!window->isMaximized() && work.width() >= needed) {
        if (window != this && window->isWindow() && window->width() < needed)
            window->resize(needed, window->height());
    } else if (cardWidth >= first->width() && first->width() > 0) {
        // A card of 450 beside a neighbour of 400 is cut to 200, so that it cannot crowd the
        // neighbour out.
        cardWidth = first->width() / 2;
    }
    setCardWidth(cardWidth);
    if (window != this && window->height() < MinValidHeight)
        window->resize(window->width(), std::min(MinValidHeight, work.height()));
}

// The host window shrinks to its neighbours again and is centred; a maximised one keeps its size.
void ClfCardControl::giveRoomBack(int rightMargin)
{
    QWidget *window = this->window();
    QWidget *first = m_neighbours.first();
    if (!first || window == this || !window->isWindow())
        return;
    if (window->isMaximized()) {
        stretchNeighbours(false);
        return;
    }
    // A neighbour at x 10, now 500 wide but 520 before, with a right margin of 10, gives a target
    // of 540.
    const int target = first->mapTo(window, QPoint(0, 0)).x() + std::max(first->width(), m_savedNeighbourWidth)
        + rightMargin;
    // The window only shrinks here; when the target is no smaller, the neighbours just take over
    // the free room.
    if (target >= window->width()) {
        stretchNeighbours(false);
        return;
    }
    // The order matters: stretchNeighbours reads the host's width, and centring needs the window's
    // final size.
    window->resize(target, window->height());
    stretchNeighbours(false);
    zavUtilities::CenterForm(window);
}

// Neighbours placed by the host itself share the free width (a layout shares it on its own).
void ClfCardControl::stretchNeighbours(bool cardVisible)
{
    QWidget *h = host();
    if (!h || h->layout() || qobject_cast<QSplitter *>(h) || m_neighbours.isEmpty() || !m_neighbours.first())
        return;
    QWidget *first = m_neighbours.first();
    if (!cardVisible) {
        // With the card gone, the neighbours reach from the first one's left edge to the host's
        // right edge.
        const int width = h->width() - first->x();
        for (const QPointer<QWidget> &n : std::as_const(m_neighbours)) {
            if (!n)
                continue;
            if (!m_splitterBeforeCard)
                n->move(first->x(), n->y());
            n->resize(width, n->height());
        }
        return;
    }
    // The free width may be negative, which narrows the neighbours. With the card on the right, a
    // host of 1000, a neighbour of 600 at x 0 and a card of 300 leave 100: the neighbour grows to
    // 700 and the card moves to x 700.
    const int free = h->width() - first->x() - width() - first->width();
    for (const QPointer<QWidget> &n : std::as_const(m_neighbours)) {
        if (!n)
            continue;
        n->resize(n->width() + free, n->height());
        if (!m_splitterBeforeCard)
            n->move(n->x() - free, n->y());
    }
    if (m_splitterBeforeCard)
        move(first->x() + first->width(), y());
}

void ClfCardControl::OnParentResize(bool bCurrentVisibility, int lNewHeight, int lNewTop)
{
    // A layout or a QSplitter sizes the card itself, so only a host that places its children by
    // hand is served here.
    if (inert() || m_neighbours.isEmpty() || !m_neighbours.first() || !host() || host()->layout()
        || qobject_cast<QSplitter *>(host()))
        return;
    resize(width(), std::max(0, lNewHeight));
    if (lNewTop > 0)
        move(x(), lNewTop);
    QWidget *first = m_neighbours.first();
    // The neighbours are taken as stacked, and the first one absorbs the whole difference: heights
    // 300 and 100 with a new height of 500 make the first one 400.
    int heights = 0;
    for (const QPointer<QWidget> &n : std::as_const(m_neighbours))
        heights += n ? n->height() : 0;
    if (heights != lNewHeight)
        first->resize(first->width(), std::max(0, first->height() + lNewHeight - heights));
    stretchNeighbours(bCurrentVisibility);
}

// --- the splitter ---

void ClfCardControl::splitterPressed(int x)
{
    m_dragging = true;
    m_dragX = x;
}

void ClfCardControl::splitterMoved(int x)
{
    QWidget *h = host();
    QWidget *first = m_neighbours.isEmpty() ? nullptr : m_neighbours.first().data();
    // Resizing below can bring in another move before this one is done; m_moving turns it away.
    if (!m_dragging || m_moving || !h || !first)
        return;
    // A positive dx narrows the card on either side. With the splitter before the card, a drag
    // from 500 to 520 gives 20 and a card of 300 becomes 280.
    const int dx = m_splitterBeforeCard ? x - m_dragX : m_dragX - x;
    if (dx == 0)
        return;
    const int bound = Twips::toPixels(kSplitterBoundTwips);
    // The boundary between the card and its neighbours, where the move would take it.
    const int boundary = m_splitterBeforeCard ? this->x() + dx : this->x() + width() - dx;
    const int lowest = m_splitterBeforeCard ? first->x() + bound : this->x() + bound;
    // A move past a bound is dropped whole and m_dragX stays, so the splitter catches up as soon
    // as the mouse is back within range.
    if (boundary <= lowest || boundary > h->width() - bound || width() - dx < bound)
        return;
    m_moving = true;
    const bool placedByHost = !h->layout() && !qobject_cast<QSplitter *>(h);
    if (placedByHost) {
        for (const QPointer<QWidget> &n : std::as_const(m_neighbours)) {
            if (!n)
                continue;
            n->resize(n->width() + dx, n->height());
            if (!m_splitterBeforeCard)
                n->move(n->x() - dx, n->y());
        }
        // The left edge moves by dx and the width drops by dx, which keeps the card's right edge
        // in place.
        if (m_splitterBeforeCard)
            move(this->x() + dx, y());
    }
    setCardWidth(width() - dx);
    m_dragX = x;
    m_moving = false;
}

// Ends a drag and stores the widths PlaceCard reads back. hostSplitterMoved calls it as well, so
// it must also work when no drag was started.
void ClfCardControl::splitterReleased()
{
    m_dragging = false;
    QWidget *first = m_neighbours.isEmpty() ? nullptr : m_neighbours.first().data();
    if (!m_initialised || !m_processRegistry || !first)
        return;
    Registry().PutNumber(HKEY_CURRENT_USER, m_key, s("Card_Width"), width());
    Registry().PutNumber(HKEY_CURRENT_USER, m_key, s("Card_VertNeighbour_Width"), first->width());
}
