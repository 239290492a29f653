/*
 * Shows a modal message box and hands back the answer with the state of its check box. The
 * constructor creates the controls, load() picks and places those that the public variables ask
 * for, and exec() runs load() first unless that is already done. An answer leaves through
 * pressed(), or through reject() for Escape and the close box, and is stored before the dialog
 * ends. The layout is reckoned in twips and converted to pixels for the widgets. The override
 * cursor is shared by the whole application, so an arrow pushed by load() has to be taken off
 * again.
 */
#include "foundation/ui/MsgBoxForm.h"

#include "foundation/system/ProgramTitle.h"
#include "foundation/text/StringUtilitiesWrap.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

// Layout of the form, in twips.
const int ButtonWidth = 1215;
const int ButtonHeight = 375;
const int ButtonGap = 60;
const int BaseWidth = 3100;
const int LabelLeft = 960;
const int LabelTop = 240;
const int IconLeft = 240;
const int IconTop = 240;
const int IconSize = 480;
const int BottomMargin = 550;
const int LongText = 256;

const int WrapWidth = 110;
const int WrapLines = 100;

// The buttons of one style from left to right. closeResult counts only where closeAllowed is true.
struct ButtonSet
{
    QList<int> buttons;
    bool closeAllowed;
    int closeResult;
};

// By bits 0-2 of the style word.
const ButtonSet buttonSets[] = {
    {{MessageSeam::OK}, true, MessageSeam::OK},
    {{MessageSeam::OK, MessageSeam::Cancel}, true, MessageSeam::Cancel},
    {{MessageSeam::Abort, MessageSeam::Retry, MessageSeam::Ignore}, false, 0},
    {{MessageSeam::Yes, MessageSeam::No, MessageSeam::Cancel}, true, MessageSeam::Cancel},
    {{MessageSeam::Yes, MessageSeam::No}, false, 0},
    {{MessageSeam::Retry, MessageSeam::Cancel}, true, MessageSeam::Cancel},
};

// Indexed by button number, which starts at 1, so entry 0 is a filler.
const char *const buttonCaptions[] = {"", "ОК", "Отмена", "С&топ", "По&втор", "&Пропустить", "&Да", "&Нет"};

const ButtonSet &setOf(int style)
{
    return buttonSets[MessageSeam::buttonSet(style)];
}

// The position counts from 1. A request the set cannot meet falls back to the first button, as
// when DefaultButton3 comes with just Yes and No.
int defaultPosition(int style, int buttons)
{
    if ((style & MessageSeam::DefaultButton2) && buttons >= 2)
        return 2;
    if ((style & MessageSeam::DefaultButton3) && buttons == 3)
        return 3;
    return 1;
}

// The result is an index into pctStyle; -1 matches none of them, so load() leaves all four icons
// hidden.
int iconIndex(int style)
{
    switch (style & 0x70) {
    case MessageSeam::Critical: return 0;
    case MessageSeam::Question: return 1;
    case MessageSeam::Exclamation: return 2;
    case MessageSeam::Information: return 3;
    default: return -1;
    }
}

} // namespace

MsgBoxForm::MsgBoxForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MsgBoxForm"));
    buildControls();
}

MsgBoxForm::~MsgBoxForm()
{
    // Covers a form that is destroyed after load() without having been answered.
    restorePointer();
}

void MsgBoxForm::buildControls()
{
    static const QStyle::StandardPixmap icons[] = {QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion,
                                                   QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxInformation};
    lblMainInfo = new QLabel(this);
    lblMainInfo->setObjectName(QStringLiteral("lblMainInfo"));
    lblMainInfo->setTextFormat(Qt::PlainText);
    for (int i = 0; i < 4; ++i) {
        pctStyle[i] = new QLabel(this);
        pctStyle[i]->setObjectName(QStringLiteral("pctStyle_%1").arg(i));
        const int size = twipsToPixels(IconSize);
        pctStyle[i]->setPixmap(style()->standardIcon(icons[i]).pixmap(size, size));
        pctStyle[i]->setGeometry(twipsToPixels(IconLeft), twipsToPixels(IconTop), size, size);
        pctStyle[i]->hide();
    }
    for (int number = 1; number <= 7; ++number) {
        cmdButton[number] = new QPushButton(QString::fromUtf8(buttonCaptions[number]), this);
        cmdButton[number]->setObjectName(QStringLiteral("cmdButton_%1").arg(number));
        // With auto-default on, Qt would make the focused button the default one. Off, Enter keeps
        // going to the button that load() chose.
        cmdButton[number]->setAutoDefault(false);
        cmdButton[number]->hide();
        connect(cmdButton[number], &QPushButton::clicked, this, [this, number] { pressed(number); });
    }
    cmdAddInfo = new QPushButton(QStringLiteral("Сведения"), this);
    cmdAddInfo->setObjectName(QStringLiteral("cmdAddInfo"));
    cmdAddInfo->setAutoDefault(false);
    connect(cmdAddInfo, &QPushButton::clicked, this, &MsgBoxForm::showAddInfo);
    chkNoMsgInFuture = new QCheckBox(QStringLiteral("Не показывать это предупреждение в дальнейшем"), this);
    chkNoMsgInFuture->setObjectName(QStringLiteral("chkNoMsgInFuture"));
}

int MsgBoxForm::twipsToPixels(int twips) const
{
    // A twip is 1/1440 inch: at 96 dpi the button width of 1215 becomes 81 pixels. 96 is also the
    // fallback without a screen.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen && screen->logicalDotsPerInch() > 0 ? screen->logicalDotsPerInch() : 96.0;
    return qRound(twips * dpi / 1440.0);
}

int MsgBoxForm::pixelsToTwips(int pixels) const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen && screen->logicalDotsPerInch() > 0 ? screen->logicalDotsPerInch() : 96.0;
    return qRound(pixels * 1440.0 / dpi);
}

void MsgBoxForm::load()
{
    setWindowTitle(ProgramTitle());
    if (!AddInfoCaption.isEmpty())
        cmdAddInfo->setText(AddInfoCaption);
    if (!CheckBoxCaption.isEmpty())
        chkNoMsgInFuture->setText(CheckBoxCaption);

    const ButtonSet &set = setOf(iStyle);
    QList<QPushButton *> row;
    for (int number : set.buttons)
        row.append(cmdButton[number]);
    for (int number = 1; number <= 7; ++number)
        cmdButton[number]->setVisible(set.buttons.contains(number));
    // Counted before the details button joins the row, so that button can neither be the default
    // nor shift the default's position.
    m_visibleButtons = static_cast<int>(row.size());
    m_default = row.at(defaultPosition(iStyle, m_visibleButtons) - 1);
    m_default->setDefault(true);

    const int icon = iconIndex(iStyle);
    for (int i = 0; i < 4; ++i)
        pctStyle[i]->setVisible(i == icon);

    bool truncated = false;
    lblMainInfo->setText(StringUtilities::WrapTextToLines(strMainInfo, WrapLines, WrapWidth, 0, true, false, truncated));
    cmdAddInfo->setVisible(!NoAddInfo);
    if (!NoAddInfo)
        row.append(cmdAddInfo);
    chkNoMsgInFuture->setVisible(CheckBoxVisible);
    // A box that is not shown stays unchecked, so CheckBoxChecked comes back false whatever the
    // caller had set.
    chkNoMsgInFuture->setChecked(CheckBoxVisible && CheckBoxChecked);
    placeControls(row);

    // An override cursor such as an hourglass would also cover this box, so an arrow goes on top
    // of it. The flag keeps a second load() from pushing another.
    if (QGuiApplication::overrideCursor() && !m_pointerPushed) {
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        m_pointerPushed = true;
    }
    // Keeps exec() from loading again, which would overwrite a title set after load().
    m_loaded = true;
}

// Buttons in one row under the text, centred on a form that grows with the
// number of buttons and with a long text.
void MsgBoxForm::placeControls(const QList<QPushButton *> &row)
{
    const QSize labelSize = lblMainInfo->sizeHint();
    // Qt measures the label in pixels; the sums below are in twips.
    const int labelWidth = pixelsToTwips(labelSize.width());
    const int labelHeight = pixelsToTwips(labelSize.height());
    lblMainInfo->setGeometry(twipsToPixels(LabelLeft), twipsToPixels(LabelTop), labelSize.width(), labelSize.height());

    const int n = static_cast<int>(row.size());
    const int step = ButtonWidth + ButtonGap;
    // A short text with two buttons gives 3100 + 1275 = 4375 twips. From 256 characters on, the
    // form is as wide as for four buttons, 6925. The details button counts in n.
    int width = strMainInfo.size() < LongText ? BaseWidth + step * (n - 1) : BaseWidth + step * 3;
    // A wide label still stretches the form: 7000 twips of text need 960 + 7000 + 180 = 8140.
    width = std::max(width, LabelLeft + labelWidth + 180);
    const QSize boxSize = chkNoMsgInFuture->sizeHint();
    if (CheckBoxVisible) // a caption wider than the text must not be clipped
        width = std::max(width, LabelLeft + pixelsToTwips(boxSize.width()) + 180);

    const int left = (width - n * step - ButtonGap) / 2;
    // LabelTop serves above and below the text: a label 300 high puts the buttons at 780.
    const int top = 2 * LabelTop + labelHeight;
    for (int i = 0; i < n; ++i)
        row.at(i)->setGeometry(twipsToPixels(left + i * step), twipsToPixels(top), twipsToPixels(ButtonWidth),
                               twipsToPixels(ButtonHeight));

    int bottom = top + ButtonHeight;
    if (CheckBoxVisible) {
        const int boxHeight = pixelsToTwips(boxSize.height());
        // The middle of the check box lies 240 twips under the buttons, so a box 240 high starts
        // 120 below them.
        const int boxTop = top + ButtonHeight + LabelTop - boxHeight / 2;
        chkNoMsgInFuture->setGeometry(twipsToPixels(LabelLeft), twipsToPixels(boxTop),
                                      std::max(labelSize.width(), boxSize.width()),
                                      twipsToPixels(boxHeight));
        bottom = boxTop + boxHeight;
    }
    setFixedSize(twipsToPixels(width), twipsToPixels(bottom + BottomMargin));
}

int MsgBoxForm::exec()
{
    if (!m_loaded)
        load();
    return QDialog::exec();
}

void MsgBoxForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_default is null until load() has run. With the focus on it, Space answers the same as
    // Enter.
    if (m_default) {
        m_default->setDefault(true);
        m_default->setFocus();
    }
}

// The window's close box and Escape: refused for Abort/Retry/Ignore and
// Yes/No, else answered as the set's Cancel (OK for a lone OK button).
void MsgBoxForm::reject()
{
    const ButtonSet &set = setOf(iStyle);
    if (!m_mayClose && !set.closeAllowed)
        return;
    // After pressed() has set m_mayClose, the answer of that button must not be replaced by the
    // close result.
    if (!m_mayClose) {
        iResult = static_cast<qint16>(set.closeResult);
        CheckBoxChecked = chkNoMsgInFuture->isChecked();
    }
    restorePointer();
    QDialog::reject();
}

void MsgBoxForm::pressed(int button)
{
    // The answer is complete before accept() ends the modal loop, because present() reads it as
    // soon as exec() returns.
    m_mayClose = true;
    CheckBoxChecked = chkNoMsgInFuture->isChecked();
    iResult = static_cast<qint16>(button);
    restorePointer();
    accept();
}

void MsgBoxForm::showAddInfo()
{
    // Neither accept() nor reject() is called here, so the question stays open behind the details.
    MsgBox(strAddInfo.isEmpty() ? QStringLiteral("Нет данных.") : strAddInfo, MessageSeam::Information);
}

void MsgBoxForm::restorePointer()
{
    // Several ways out lead here. The flag lets just the first one pop the cursor; another pop
    // would take off an override that belongs to someone else.
    if (!m_pointerPushed)
        return;
    QGuiApplication::restoreOverrideCursor();
    m_pointerPushed = false;
}

MessageSeam::Answer MsgBoxForm::present(const MessageSeam::Request &request)
{
    MsgBoxForm form;
    form.strMainInfo = request.text;
    form.strAddInfo = request.details;
    form.iStyle = static_cast<qint16>(request.style);
    form.NoAddInfo = request.noDetails;
    form.AddInfoCaption = request.detailsCaption;
    form.CheckBoxVisible = MessageSeam::showsCheckBox(request);
    form.CheckBoxCaption = request.checkBoxCaption;
    form.CheckBoxChecked = request.checkBoxState;
    form.load();
    // Must follow load(), which sets the program's title.
    if (!request.title.isEmpty())
        form.setWindowTitle(request.title);
    form.exec();
    return MessageSeam::Answer {form.iResult, form.CheckBoxChecked};
}
