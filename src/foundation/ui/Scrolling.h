#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QScrollArea;
class QScrollBar;
class QWidget;

// The scrolled document forms. A form shows its blank on the content frame
// `Frame`, the widget of a QScrollArea whose bars are `HScrollMain` and
// `VScrollMain` and whose corner holds `PicConner`. The arithmetic is kept in
// the pure functions below, in twips; the bars count in pixels, and each
// bar's Tag tells how many twips one of its units stands for.
namespace Scrolling {

inline constexpr int SmallChangeTwips = 270;
inline constexpr int CornerTwips = 262;
inline constexpr int WheelStepTwips = 400;

// --- Arithmetic ---

// The twips of one bar unit from the bar's Tag ("," read as "."); an empty,
// zero or unreadable Tag counts as 1.
double ScrollScale(const QString &tag);

struct PanesPlan
{
    bool hBar = false;
    bool vBar = false;
    bool corner = false;
    int shrinkWidth = 0;  // twips the window gives up to fit its content
    int shrinkHeight = 0;
};

// Which bars a content of frameSize needs in an inner area of innerSize;
// barAllowance is the room a bar takes from the other direction. A normal
// window larger than its content is shrunk to it.
PanesPlan PlanScrollPanes(const QSize &frameSize, const QSize &innerSize, int barAllowance, bool normalWindow);

// A wheel notch: towards the user (negative zDelta) one step down, else one
// step up, never beyond the bar's range.
int WheelValue(int value, int minimum, int maximum, int zDelta, int step);

// The bar value after scrolling by twips: integer part of twips / scale added,
// kept within 0 .. maximum.
int ScrolledValue(int value, int maximum, double twips, double scale);

// The twips to scroll (vertically, horizontally) so that control (its place
// in the visible area, in twips) comes into a visible area of that size: a
// box above or below it is centred vertically, one to the left shows from
// its left edge, one to the right up to its right edge.
QPoint ScrollToShow(const QRect &control, const QSize &visible);

// Twips a page key scrolls: PageUp (33) minus, PageDown (34) plus the page
// height; 0 for any other key.
int PageKeyTwips(int KeyCode, int pageHeight);

// --- The form ---

QScrollArea *ScrollArea(const QWidget *Form);

// First layout when the form loads: frame at 0, 0, bar steps, corner box,
// no tab stops on the bars, then LayoutScrollPanes.
void InitScrollBars(QWidget *Form);

// Shows the bars the content needs; on every resize of the form. A resize
// caused by the layout itself does not start another one.
void LayoutScrollPanes(QWidget *Form);

bool LayoutRunning();

void ScrollVerticallyBy(double Twips, QWidget *Form);
void ScrollHorizontallyBy(double Twips, QWidget *Form);

// The form's answer to its MWheel1 WheelScroll: one wheel step of VScrollBar.
void ScrollByWheel(QScrollBar *VScrollBar, int zDelta);

void ScrollByPageKey(int KeyCode, QWidget *Form);

// Brings Control into view when it gets the focus.
void ScrollToActiveControl(QWidget *Control, QWidget *Form);

} // namespace Scrolling
