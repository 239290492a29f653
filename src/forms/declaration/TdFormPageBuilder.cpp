#include "forms/declaration/TdFormPageBuilder.h"

#include "forms/declaration/TdFormLayout.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/text/DateBoxFilter.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/ui/DateControls.h"
#include "foundation/ui/Twips.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextDocument>

#include <algorithm>

namespace TdFormPageBuilder {

namespace {

using namespace TdFormLayout;

QFrame *makeHolder(QWidget *parent, const QString &name, const QRect &twips)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(Twips::toPixels(twips));
    return frame;
}

// The room a caption has inside its control: a check box gives part of its width to the indicator.
QRect captionRoom(const QWidget *w)
{
    if (qobject_cast<const QCheckBox *>(w))
        return w->rect().adjusted(w->style()->pixelMetric(QStyle::PM_IndicatorWidth)
                                      + w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) + 2,
                                  0, 0, 0);
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->contentsRect();
    return w->rect();
}

// A check box whose caption of several lines wraps at words beside its indicator;
// the whole box, caption included, answers the mouse.
class WrappingCheckBox : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        painter.drawControl(QStyle::CE_CheckBox, option);
        painter.drawText(captionRoom(this), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text());
    }
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

bool fits(const QFont &font, const QString &text, const QRect &room, bool wrapped)
{
    const QFontMetrics metrics(font);
    if (!wrapped)
        return metrics.horizontalAdvance(text) <= room.width();
    return metrics.boundingRect(room, Qt::AlignLeft | Qt::TextWordWrap, text).height() <= room.height();
}

// A caption longer than its place on the blank is set in a smaller type, down
// to a still readable size (or the size it has, when the user's scale made it
// smaller still), so that it is shown whole (a caption of several lines wraps
// at words within its height); what still does not fit keeps its full text in
// the tool tip.
void fitCaption(QWidget *w, const QString &text, bool wrapped)
{
    constexpr qreal ReadablePoints = 6.5;
    if (text.isEmpty())
        return;
    QFont font = w->font();
    const qreal start = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
    const qreal smallest = std::min(start, ReadablePoints);
    for (qreal points = start; points >= smallest; points -= 0.5) {
        font.setPointSizeF(points);
        if (fits(font, text, captionRoom(w), wrapped)) {
            if (points < start)
                w->setFont(font);
            return;
        }
    }
    font.setPointSizeF(smallest);
    w->setFont(font);
    w->setToolTip(text);
}

// A text box of several lines shows its lines with a narrow margin; one of a
// single line's height reads like a one-line box: its first line from the start,
// no bars over the text, the rest reached with the caret.
QPlainTextEdit *makeLongText(QWidget *holder, int lines)
{
    auto *text = new QPlainTextEdit(holder);
    text->setTabChangesFocus(true);
    text->document()->setDocumentMargin(lines <= 1 ? 1 : 2);
    if (lines <= 1) {
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    return text;
}

// A one-line box: a text put into it (not typed) that is longer than the box is
// shown from its start, as the blank reads it; a typed one keeps its caret.
QLineEdit *makeBox(QWidget *holder)
{
    auto *box = new QLineEdit(holder);
    QObject::connect(box, &QLineEdit::cursorPositionChanged, box, [box](int, int now) {
        const bool putAtEnd = now != 0 && now == box->text().size() && !box->hasSelectedText();
        if (putAtEnd && !box->hasFocus() && !box->isModified())
            box->setCursorPosition(0);
    });
    return box;
}

int cellHeight(const Cell &cell)
{
    return cell.lines <= 1 ? BoxHeightTwips : cell.lines * RowTwips - (RowTwips - BoxHeightTwips);
}

QWidget *makeControl(const Cell &cell, QWidget *holder)
{
    const QString name = cell.array ? controlName(cell.array, cell.index) : QString();
    const QString text = cell.caption ? QString::fromUtf8(cell.caption) : QString();
    QWidget *w = nullptr;
    switch (cell.kind) {
    case Kind::Label:
    case Kind::BoundLabel: {
        auto *label = new QLabel(text, holder);
        label->setWordWrap(cell.lines > 1);
        w = label;
        break;
    }
    case Kind::Box:
        w = makeBox(holder);
        break;
    case Kind::LongText:
        w = makeLongText(holder, cell.lines);
        break;
    case Kind::Check:
    case Kind::XmlCheck:
        w = cell.lines > 1 ? new WrappingCheckBox(text, holder) : new QCheckBox(text, holder);
        break;
    case Kind::Button:
        w = new QPushButton(text, holder);
        break;
    case Kind::Grid: {
        // Its rows are the blank's lines.
        auto *grid = new TDBGrid(holder);
        grid->setRowHeight(Twips::toPixels(RowTwips));
        w = grid;
        break;
    }
    }
    w->setObjectName(name);
    return w;
}

// The rows of a cell: those of the nearest group around it that has rows of its own.
DataControl *sourceOf(const Cell &cell, const Sources &sources, const QHash<QString, QString> &parents)
{
    if (cell.goods)
        return sources.goods;
    QString holder = QString::fromLatin1(cell.holder);
    for (int depth = 0; !holder.isEmpty() && depth < 32; ++depth) {
        if (DataControl *data = sources.groups.value(holder))
            return data;
        holder = parents.value(holder);
    }
    return sources.header;
}

} // namespace

Page Build(QWidget *frame1, DataControl *header, DataControl *goods, const Table &table)
{
    return Build(frame1, Sources {header, goods, {}}, table);
}

bool ShowPictureSet(const Page &page, const QString &array, int set)
{
    QWidget *shown = page.controls.value(array + QLatin1Char('_') + QString::number(set));
    QWidget *hidden = page.controls.value(array + QLatin1Char('_') + QString::number(set == 0 ? 1 : 0));
    if (!shown || !hidden)
        return false;
    hidden->setVisible(false);
    shown->setVisible(true);
    return true;
}

Page Build(QWidget *frame1, const Sources &sources, const Table &table)
{
    Page page;
    QHash<QString, QString> parents; // group -> its holder
    for (const Part &part : table.parts) {
        const QString name = controlName("picFormPart", part.index);
        QFrame *frame = makeHolder(frame1, name, QRect(0, part.designedTop, Width, part.height));
        page.parts.append(frame);
        page.controls.insert(name, frame);
    }
    for (const Group &group : table.groups) {
        const QString name = controlName(group.array, group.index);
        QWidget *parent = page.controls.value(QString::fromLatin1(group.parent), frame1);
        QFrame *frame = makeHolder(parent, name, QRect(group.x, group.row * RowTwips, group.width, group.rows * RowTwips));
        page.controls.insert(name, frame);
        parents.insert(name, QString::fromLatin1(group.parent));
    }
    QHash<QString, int> lineEnds; // holder + row -> x where the next following cell starts
    for (const Cell &cell : table.cells) {
        const QString holderName = QString::fromLatin1(cell.holder);
        QWidget *holder = page.controls.value(holderName, frame1);
        const QString line = holderName + QLatin1Char('/') + QString::number(cell.row);
        const int x = cell.x >= 0 ? cell.x : lineEnds.value(line, 0);
        lineEnds.insert(line, x + cell.width + 15);
        QWidget *w = makeControl(cell, holder);
        const int height = cell.kind == Kind::Grid ? cell.lines * RowTwips : cellHeight(cell);
        w->setGeometry(Twips::toPixels(QRect(x, cell.row * RowTwips, cell.width, height)));
        const bool captioned = cell.kind == Kind::Label || cell.kind == Kind::Check || cell.kind == Kind::XmlCheck;
        if (captioned && cell.caption) {
            fitCaption(w, QString::fromUtf8(cell.caption), cell.lines > 1);
            page.captions.append(w);
        }
        if (auto *box = qobject_cast<QLineEdit *>(w); box && DateUtilities::IsDateControl(box)) {
            box->setMaxLength(DateUtilities::DateTextLength);
            DateBoxFilter::install(box);
        }
        if (!w->objectName().isEmpty())
            page.controls.insert(w->objectName(), w);
        if (cell.field && cell.kind != Kind::Grid)
            page.bindings.append({w, sourceOf(cell, sources, parents), QString::fromLatin1(cell.field)});
    }
    return page;
}

void FitCaptions(const QList<QWidget *> &captions)
{
    for (QWidget *w : captions) {
        if (auto *label = qobject_cast<QLabel *>(w))
            fitCaption(label, label->text(), label->wordWrap());
        else if (auto *check = qobject_cast<QCheckBox *>(w))
            fitCaption(check, check->text(), dynamic_cast<WrappingCheckBox *>(check) != nullptr);
    }
}

} // namespace TdFormPageBuilder
