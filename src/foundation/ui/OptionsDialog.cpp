/*
 * Builds a dialog of radio buttons from tab-separated captions and reports the chosen index and
 * tag. The public variables are both input and output: Load() reads them once to build the
 * controls, and the OK and Cancel handlers write the result back. GetOptionFromOptionsDialog()
 * wraps the whole course in one call: it fills the variables, loads, runs the dialog and returns
 * the index or the tag. Captions and tags are split to the same count, so one index serves both
 * lists.
 */
#include "foundation/ui/OptionsDialog.h"

#include "foundation/ui/ArrowCursor.h"
#include "foundation/ui/DialogSeam.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// count items of a tab-separated list; the last one takes the rest.
QStringList splitItems(const QString &list, int count)
{
    QStringList items;
    qsizetype from = 0;
    for (int i = 0; i < count; ++i) {
        // Passed once the text is used up, so missing items come out empty: "A", tab, "B" with a
        // count of 3 gives A, B and an empty text.
        if (from > list.size()) {
            items << QString();
            continue;
        }
        const qsizetype tab = list.indexOf(QLatin1Char('\t'), from);
        // With a count of 2, "A", tab, "B", tab, "C" gives A and then "B", tab, "C" as one item.
        if (i == count - 1 || tab < 0) {
            items << list.mid(from);
            from = list.size() + 1;
        } else {
            items << list.mid(from, tab - from);
            from = tab + 1;
        }
    }
    return items;
}

} // namespace

OptionsDialog::OptionsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OptionsDialog"));
    setModal(true);
}

OptionsDialog::~OptionsDialog() = default;

void OptionsDialog::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<OptionsDialog>::install(std::move(answerer));
}

void OptionsDialog::Load()
{
    // At least one option is built, even for a count of 0, because selectInitial() falls back to
    // the first button.
    const int count = std::max(iOptionCount, 1);
    const QStringList captions = splitItems(sOptionCaptions, count);
    m_tags = splitItems(sOptionTags, count);
    // On entry NoDlgInFuture says whether to show the check box; after the answer it holds the
    // state of that box. The wish is therefore kept apart.
    m_checkBoxWanted = NoDlgInFuture;
    buildLayout(captions);
    // Needs the buttons that buildLayout() has put into Option1.
    selectInitial(m_tags);
}

void OptionsDialog::buildLayout(const QStringList &captions)
{
    setWindowTitle(sDialogCaption);
    auto *layout = new QVBoxLayout(this);
    // The dialog follows the size hint of its contents and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    lblProlog = new QLabel(sProlog.trimmed(), this);
    lblProlog->setObjectName(QStringLiteral("lblProlog"));
    lblProlog->setWordWrap(true);
    lblProlog->setVisible(!sProlog.trimmed().isEmpty());
    layout->addWidget(lblProlog);
    Frame1 = new QGroupBox(sFrameCaption, this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *frameLayout = new QVBoxLayout(Frame1);
    for (int i = 0; i < captions.size(); ++i) {
        auto *option = new QRadioButton(captions.at(i), Frame1);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // Lets eventFilter() see double clicks on the option.
        option->installEventFilter(this);
        frameLayout->addWidget(option);
        Option1 << option;
    }
    layout->addWidget(Frame1);
    chkNoDlgInFuture = new QCheckBox(QStringLiteral("Не предлагать выбор в дальнейшем"), this);
    chkNoDlgInFuture->setObjectName(QStringLiteral("chkNoDlgInFuture"));
    chkNoDlgInFuture->setVisible(m_checkBoxWanted);
    layout->addWidget(chkNoDlgInFuture);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setVisible(CancelMode != 0);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

void OptionsDialog::selectInitial(const QStringList &tags)
{
    int selected = -1;
    if (InitByTag) {
        // The first matching tag wins, and upper or lower case makes no difference.
        for (int i = 0; i < tags.size() && selected < 0; ++i)
            if (tags.at(i).compare(sTag, Qt::CaseInsensitive) == 0)
                selected = i;
    } else if (iOption >= 0 && iOption < Option1.size()) {
        selected = iOption;
    }
    // An unknown tag or an index out of range ends here as 0, so the dialog opens with an option
    // checked.
    Option1.at(selected < 0 ? 0 : selected)->setChecked(true);
}

bool OptionsDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A double click on an option chooses it and answers OK in one go. Returning true keeps the
    // event from the button, whose dialog has just been accepted.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (auto *option = qobject_cast<QRadioButton *>(watched); option && Option1.contains(option)) {
            option->setChecked(true);
            OKButton_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void OptionsDialog::OKButton_Click()
{
    // The options share the parent Frame1, where Qt lets one radio button at a time be checked, so
    // a single index and its tag are stored.
    for (int i = 0; i < Option1.size(); ++i) {
        if (Option1.at(i)->isChecked()) {
            iOption = i;
            sTag = m_tags.value(i);
        }
    }
    NoDlgInFuture = chkNoDlgInFuture->isChecked();
    accept();
}

void OptionsDialog::CancelButton_Click()
{
    // The caller's CancelMode doubles as the returned index: with -1, Cancel gives -1.
    iOption = CancelMode;
    sTag.clear();
    NoDlgInFuture = false;
    reject();
}

QVariant GetOptionFromOptionsDialog(bool bReturnTag, int iiOptionCount, const QString &ssOptionCaptions,
                                    const QString &ssDialogCaption, const QString &ssFrameCaption, int iCancelMode,
                                    const QString &ssOptionTags, bool bInitByTag, const QVariant &vInitVar,
                                    const QString &ssProlog, bool *bNoDlgInFuture)
{
    ArrowCursor arrow;
    OptionsDialog dialog;
    dialog.iOptionCount = iiOptionCount;
    dialog.sOptionCaptions = ssOptionCaptions;
    // An empty caption leaves the default title of the class in place.
    if (!ssDialogCaption.isEmpty())
        dialog.sDialogCaption = ssDialogCaption;
    dialog.sFrameCaption = ssFrameCaption;
    dialog.CancelMode = iCancelMode;
    dialog.sOptionTags = ssOptionTags;
    dialog.InitByTag = bInitByTag;
    // Without an initial value iOption stays 0 and sTag empty.
    if (vInitVar.isValid() && !vInitVar.isNull()) {
        if (bInitByTag)
            dialog.sTag = vInitVar.toString();
        else
            dialog.iOption = vInitVar.toInt();
    }
    dialog.sProlog = ssProlog;
    dialog.NoDlgInFuture = bNoDlgInFuture != nullptr;
    // The variables must all be set by now, since the controls are built from them here.
    dialog.Load();
    DialogSeam::Answerers<OptionsDialog>::run(dialog);
    // Escape and the close box reject the dialog without passing through CancelButton_Click(), so
    // the Cancel values are set here for them as well.
    if (dialog.result() != QDialog::Accepted) {
        dialog.iOption = dialog.CancelMode;
        dialog.sTag.clear();
        dialog.NoDlgInFuture = false;
    }
    if (bNoDlgInFuture)
        *bNoDlgInFuture = dialog.NoDlgInFuture;
    if (bReturnTag)
        return dialog.sTag;
    return dialog.iOption;
}
