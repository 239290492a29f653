/*
 * Paints form controls from one palette of eleven entries, the user's when it is switched on and
 * the built-in one otherwise. Each widget is first sorted into a kind, the kind and its Tag choose
 * a pair of palette entries, and the entries become screen colours written into the widget's own
 * palette. ApplyFormColors does this for a whole form on loading, and ApplyControlStateColors
 * repaints one control as the focus comes and goes.
 */
#include "foundation/ui/mdlColors.h"

#include "foundation/ui/FormControls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>

namespace mdlColors {

namespace {

// Borrowed pointers, read again at each painting: a changed switch or palette entry shows at the
// next painting without a new call to UseUsersPalette. Both objects must live as long as painting
// goes on.
const bool *gIsUsersColors = nullptr;
const Palette *gUsersColors = nullptr;

constexpr quint32 SystemColorBit = 0x80000000u;
// Red 255, green 128, blue 128. A label whose text has this colour is taken as belonging to the
// lines and gets entry 9 instead of 10.
constexpr qint32 LineColoredLabel = 0x008080FF;

enum class Kind { TextBox, ComboBox, ListBox, ListView, Grid, CheckBox, OptionButton, PictureOrFrame, Line,
                  Label, CommandButton, Other };

// The order matters. Check boxes and option buttons are also QAbstractButton, and item views, text
// editors and labels are also QFrame, so the narrower classes must be tested before the general
// ones.
Kind kindOf(const QWidget *w)
{
    if (qobject_cast<const QTableView *>(w))
        return Kind::Grid;
    if (qobject_cast<const QListView *>(w))
        return Kind::ListBox;
    if (qobject_cast<const QTreeView *>(w))
        return Kind::ListView;
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
        || qobject_cast<const QTextEdit *>(w))
        return Kind::TextBox;
    if (qobject_cast<const QComboBox *>(w))
        return Kind::ComboBox;
    if (qobject_cast<const QCheckBox *>(w))
        return Kind::CheckBox;
    if (qobject_cast<const QRadioButton *>(w))
        return Kind::OptionButton;
    if (qobject_cast<const QAbstractButton *>(w))
        return Kind::CommandButton;
    if (qobject_cast<const QLabel *>(w))
        return Kind::Label;
    if (qobject_cast<const QGroupBox *>(w))
        return Kind::PictureOrFrame;
    if (const auto *frame = qobject_cast<const QFrame *>(w)) {
        if (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine)
            return Kind::Line;
        // Scroll areas are frames too. One that was not recognised above ends as Other, so it is
        // repainted only where its colours match the form or the content frame.
        if (!qobject_cast<const QAbstractScrollArea *>(w))
            return Kind::PictureOrFrame;
    }
    // The exact class name is compared because a cast would accept every widget; subclasses of
    // QWidget go to Other.
    if (w->metaObject()->className() == QByteArray("QWidget"))
        return Kind::PictureOrFrame;
    return Kind::Other;
}

bool isBox(Kind kind)
{
    return kind == Kind::TextBox || kind == Kind::ComboBox || kind == Kind::ListBox;
}

QString tagOf(const QWidget *w)
{
    return w->property("Tag").toString();
}

// The index is the low byte of a system colour value: 0x80000008 gives 8 and so the Text role.
// Numbers not listed fall back to the window colour.
QPalette::ColorRole systemRole(int index)
{
    switch (index) {
    case 4: return QPalette::Window;          // menu
    case 5: return QPalette::Base;            // window background
    case 7: return QPalette::WindowText;      // menu text
    case 8: return QPalette::Text;            // window text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;         // button face
    case 16: return QPalette::Dark;           // button shadow
    case 17: return QPalette::PlaceholderText; // grey text
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;          // button highlight
    case 21: return QPalette::Shadow;
    case 22: return QPalette::Midlight;
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Window;
    }
}

void setRole(QWidget *w, QPalette::ColorRole role, qint32 color)
{
    QPalette palette = w->palette();
    palette.setColor(role, ToQColor(color));
    w->setPalette(palette);
    // A label or plain container shows its background colour only when it fills itself, so the
    // fill is turned on for every role but Base, even when only the text colour is set.
    if (role != QPalette::Base)
        w->setAutoFillBackground(true);
}

// Each control paints its background and text with roles of its own kind
// (Base and Text for boxes, Window and WindowText for labels and frames).
void paint(QWidget *w, qint32 back, qint32 fore)
{
    setRole(w, w->backgroundRole(), back);
    setRole(w, w->foregroundRole(), fore);
}

void paintEntries(QWidget *w, int back, int fore)
{
    paint(w, GetPaletteColor(back), GetPaletteColor(fore));
}

// A box's pair when the focus leaves it: "F5" is tested before "#Tovar#".
std::pair<int, int> inactiveBoxEntries(const QString &tag)
{
    if (tag.contains(QLatin1String("F5")))
        return {4, 5};
    if (tag.contains(QLatin1String("#Tovar#")))
        return {6, 7};
    return {2, 3};
}

// With the focus the box takes the pair 0 / 1. Without it, the background is copied from the
// parent so that the box blends into its container, and the text takes entry 10; a box without a
// parent uses the application's window colour.
void paintOptionBox(QWidget *w, bool active)
{
    if (active) {
        paintEntries(w, 0, 1);
        return;
    }
    const QWidget *container = w->parentWidget();
    const QColor back = container ? container->palette().color(container->backgroundRole())
                                  : QApplication::palette().color(QPalette::Window);
    // The background is already a QColor, so it is written directly: setRole accepts only packed
    // colour values.
    QPalette palette = w->palette();
    palette.setColor(w->backgroundRole(), back);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
    setRole(w, w->foregroundRole(), GetPaletteColor(10));
}

void paintGridMargins(QTableView *grid)
{
    const QColor margin = ToQColor(GetPaletteColor(8));
    for (QWidget *part : {static_cast<QWidget *>(grid->horizontalHeader()),
                          static_cast<QWidget *>(grid->verticalHeader())}) {
        QPalette palette = part->palette();
        palette.setColor(QPalette::Button, margin);
        palette.setColor(QPalette::Window, margin);
        part->setPalette(palette);
    }
    // The palette is read back from the grid, so the Base and Text colours that paintEntries set
    // just before are kept and only Window changes.
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Window, margin);
    grid->setPalette(palette);
}

void paintLabel(QLabel *label, const QWidget *form)
{
    // The old text colour must be read before paint overwrites it.
    const bool lineColored = label->palette().color(QPalette::WindowText) == ToQColor(LineColoredLabel);
    paint(label, GetPaletteColor(8), GetPaletteColor(lineColored ? 9 : 10));
    // The form's name is matched with regard to case, the label's without; both must fit for the
    // plain box border.
    if (form->objectName().contains(QLatin1String("KTC"))
        && label->objectName().compare(QLatin1String("TLABEL"), Qt::CaseInsensitive) == 0) {
        label->setFrameShape(QFrame::Box);
        label->setFrameShadow(QFrame::Plain);
    }
}

// A control of no known kind takes the window colours only where it showed
// the form's or the content frame's own.
void paintOther(QWidget *w, const QWidget *form, const QWidget *frame)
{
    // Background and text are judged separately, so a control with a colour of its own in one of
    // them keeps it. Without a content frame the text colour is left alone.
    const QColor back = w->palette().color(w->backgroundRole());
    if (back == form->palette().color(form->backgroundRole())
        || (frame && back == frame->palette().color(frame->backgroundRole())))
        setRole(w, w->backgroundRole(), GetPaletteColor(8));
    if (frame && w->palette().color(w->foregroundRole()) == frame->palette().color(frame->foregroundRole()))
        setRole(w, w->foregroundRole(), GetPaletteColor(10));
}

void paintOnFormLoad(QWidget *w, const QWidget *form, const QWidget *frame)
{
    const Kind kind = kindOf(w);
    if (isBox(kind) || kind == Kind::ListView) {
        // The "F5" pair is painted even with the built-in palette, while other boxes change only
        // when the user's palette is on. "#Tovar#" is not looked at here; its pair comes when the
        // focus leaves the box.
        if (tagOf(w).contains(QLatin1String("F5")))
            paintEntries(w, 4, 5);
        else if (UsersColorsOn())
            paintEntries(w, 2, 3);
        return;
    }
    if (!UsersColorsOn())
        return;
    switch (kind) {
    case Kind::Grid:
        paintEntries(w, 2, 3);
        paintGridMargins(static_cast<QTableView *>(w));
        break;
    case Kind::CheckBox:
    case Kind::OptionButton:
    case Kind::PictureOrFrame:
        paintEntries(w, 8, 10);
        break;
    case Kind::Line:
        setRole(w, QPalette::WindowText, GetPaletteColor(9));
        break;
    case Kind::Label:
        paintLabel(static_cast<QLabel *>(w), form);
        break;
    case Kind::CommandButton:
        break;
    default:
        paintOther(w, form, frame);
        break;
    }
}

} // namespace

void UseUsersPalette(const bool *isUsersColors, const Palette *UsersColors)
{
    gIsUsersColors = isUsersColors;
    gUsersColors = UsersColors;
}

bool UsersColorsOn()
{
    // Both pointers are tested before the switch is read, so the built-in palette serves until
    // UseUsersPalette has been called, and again after a call with null.
    return gIsUsersColors && gUsersColors && *gIsUsersColors;
}

qint32 GetPaletteColor(int Index)
{
    if (Index < 0 || Index >= PaletteSize)
        return 0;
    return UsersColorsOn() ? (*gUsersColors)[size_t(Index)] : BuiltInColors[size_t(Index)];
}

QColor ToQColor(qint32 color)
{
    // Unsigned, so that the top bit can be tested and the shifts bring in no sign. For example,
    // 0x00C0E0FF gives red 255, green 224, blue 192, and 0x80000005 gives the Base role.
    const auto value = quint32(color);
    if (value & SystemColorBit)
        return QApplication::palette().color(systemRole(int(value & 0xFFu)));
    return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

// Works with either palette, as there is no test of UsersColorsOn. Kinds other than boxes, check
// boxes, option buttons and grids keep their colours.
void ApplyControlStateColors(QWidget *Control, bool Active)
{
    if (!Control)
        return;
    const Kind kind = kindOf(Control);
    if (isBox(kind)) {
        const auto [back, fore] = Active ? std::pair{0, 1} : inactiveBoxEntries(tagOf(Control));
        paintEntries(Control, back, fore);
    } else if (kind == Kind::CheckBox || kind == Kind::OptionButton) {
        paintOptionBox(Control, Active);
    } else if (kind == Kind::Grid) {
        paintEntries(Control, Active ? 0 : 2, Active ? 1 : 3);
    }
}

void ApplyFormColors(QWidget *Form)
{
    if (!Form)
        return;
    // The content frame is held back and painted last: paintOther compares other controls with the
    // frame's colours, and a frame painted earlier would no longer match them.
    QWidget *frame = FormControls::find(Form, QStringLiteral("Frame"));
    for (QWidget *w : FormControls::of(Form)) {
        if (w != frame)
            paintOnFormLoad(w, Form, frame);
    }
    if (frame && UsersColorsOn()) {
        paintEntries(frame, 8, 9);
    }
}

void ApplyUserColorsToControls(const QList<QWidget *> &Controls)
{
    if (!UsersColorsOn())
        return;
    for (QWidget *w : Controls) {
        // The user's entries can be read directly because UsersColorsOn has already shown that the
        // pointer is set.
        if (w)
            paint(w, (*gUsersColors)[8], (*gUsersColors)[10]);
    }
}

} // namespace mdlColors
