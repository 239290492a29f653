/*
 * Asks how a new document is to be made: in which journal, for which customs post and date, blank
 * or from a source, and with which filters. Flags kept in the registry are read on construction,
 * put into the boxes by Load, taken back only on OK and written by the destructor. The chosen
 * journal decides which sources are offered, and the chosen source which check boxes are enabled.
 * After ShowModal the caller reads the answers from the public members, which count only when IsOK
 * is true.
 */
#include "archive/numbering/frmNewDoc.h"
#include "foundation/ui/BoundBoxes.h"

#include "archive/numbering/DialogButtons.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/mdlButtonsDocument.h"
#include "documents/session/DocumentHost.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "foundation/ui/mdlStatusLine.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/Clock.h"
#include "foundation/text/DateBoxFilter.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/mdlCalendar.h"
#include "reference/classifiers/mdlClassificatorCommon.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kIE015Kind = 15;
constexpr int kTirOtherKind = 8;

QString optionsKey()
{
    return mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\QENOptions"));
}

// Only "1", spaces around it ignored, means true; a missing value falls back to "0", so an option
// never stored is off.
bool readFlag(const char *name)
{
    return Registry().GetValueAsString(HKEY_CURRENT_USER, optionsKey(), QString::fromLatin1(name), QStringLiteral("0"))
               .trimmed()
        == QLatin1String("1");
}

void writeFlag(const char *name, bool value)
{
    Registry().PutString(HKEY_CURRENT_USER, optionsKey(), QString::fromLatin1(name),
                         value ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace

frmNewDoc::frmNewDoc(QWidget *parent)
    : QDialog(parent)
{
    readOptions();
    buildLayout();
}

frmNewDoc::~frmNewDoc()
{
    // Runs after a cancelled dialog too, but the members change only on OK, so a cancel writes
    // back the values that were read.
    writeOptions();
}

frmNewDoc::Services &frmNewDoc::services()
{
    // One set of hooks shared by all the dialogs and created on first use. A hook may be unset, so
    // it must be tested before a call, as UpdateSourceOptions does.
    static Services s;
    return s;
}

void frmNewDoc::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<frmNewDoc>::install(std::move(answerer));
}

void frmNewDoc::readOptions()
{
    UseRefNumFromSample = readFlag("UseRefNumFromSample");
    GroupTnved = readFlag("NewDocGroupTnved");
    FilterDoc44 = readFlag("NewDocFilterDoc44");
    FilterDup44 = readFlag("NewDocFilterDup44");
    FilterDup40 = readFlag("NewDocFilterDup40");
}

void frmNewDoc::writeOptions() const
{
    writeFlag("UseRefNumFromSample", UseRefNumFromSample);
    writeFlag("NewDocGroupTnved", GroupTnved);
    writeFlag("NewDocFilterDoc44", FilterDoc44);
    writeFlag("NewDocFilterDup44", FilterDup44);
    writeFlag("NewDocFilterDup40", FilterDup40);
}

void frmNewDoc::buildLayout()
{
    setObjectName(QStringLiteral("frmNewDoc"));
    setWindowTitle(QStringLiteral("Создание нового документа"));
    auto *layout = new QVBoxLayout(this);
    auto *boxes = new QGridLayout;
    boxes->addWidget(new QLabel(QStringLiteral("В журнале"), this), 0, 0);
    txtJournal = new QLineEdit(this);
    txtJournal->setObjectName(QStringLiteral("txtJournal"));
    txtJournal->setReadOnly(true);
    // The box is read-only and is filled through SetJournal alone; the filter turns a click on it
    // into the choice of a journal.
    txtJournal->installEventFilter(this);
    boxes->addWidget(txtJournal, 0, 1);
    cmdJournal = new QPushButton(QStringLiteral("..."), this);
    cmdJournal->setObjectName(QStringLiteral("cmdJournal"));
    cmdJournal->setAutoDefault(false);
    connect(cmdJournal, &QPushButton::clicked, this, [this] { chooseJournal(); });
    boxes->addWidget(cmdJournal, 0, 2);
    boxes->addWidget(new QLabel(QStringLiteral("Код поста (F4)"), this), 1, 0);
    txtCustCode = new QLineEdit(this);
    txtCustCode->setObjectName(QStringLiteral("txtCustCode"));
    BoundBoxes::bind(txtCustCode, QStringLiteral("CUSTCODE"));
    txtCustCode->installEventFilter(this);
    boxes->addWidget(txtCustCode, 1, 1);
    boxes->addWidget(new QLabel(QStringLiteral("Дата"), this), 2, 0);
    tDate = new QLineEdit(this);
    tDate->setObjectName(QStringLiteral("tDate"));
    BoundBoxes::bind(tDate, QStringLiteral("DATA"));
    tDate->setMaxLength(DateUtilities::DateTextLength);
    DateBoxFilter::install(tDate);
    // Qt asks the filter installed last first, so eventFilter below sees this box's events before
    // any filter installed on it earlier.
    tDate->installEventFilter(this);
    boxes->addWidget(tDate, 2, 1);
    layout->addLayout(boxes);

    auto *ways = new QGroupBox(this);
    ways->setObjectName(QStringLiteral("fraFromType"));
    auto *waysLayout = new QVBoxLayout(ways);
    // The position in this list is the number of the way: it indexes optFromType, is compared with
    // the Mode constants and is returned in FromType. The order must therefore match those
    // constants, and there must be a caption for every button.
    const QString captions[] = {QStringLiteral("НОВЫЙ документ"), QStringLiteral("По ОБРАЗЦУ"),
                                QStringLiteral("На основе ДО1 (Борхан)"), QStringLiteral("На основе ДТ (Кварнис)"),
                                QStringLiteral("На основе TIR6")};
    for (int i = 0; i < int(optFromType.size()); ++i) {
        optFromType[i] = new QRadioButton(captions[i], ways);
        optFromType[i]->setObjectName(QStringLiteral("optFromType_%1").arg(i));
        // The index is captured by value, since the loop variable is gone when the button is
        // clicked.
        connect(optFromType[i], &QRadioButton::clicked, this, [this, i] { optFromType_Click(i); });
        waysLayout->addWidget(optFromType[i]);
    }
    layout->addWidget(ways);

    // The box is taken by reference to the member pointer, so the call itself fills in the
    // dialog's field.
    auto check = [this, layout](QCheckBox *&box, const char *name, const QString &caption) {
        box = new QCheckBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        layout->addWidget(box);
    };
    check(chkWithDop, "chkWithDop", QStringLiteral("Включая все товары"));
    check(chkUseRefNum, "chkUseRefNum", QStringLiteral("Включая справочный номер"));
    check(chkGroupTnved, "chkGroupTnved", QStringLiteral("Группировать товары по 6 знакам ТНВЭД"));
    check(chkFilterDoc44, "chkFilterDoc44", QStringLiteral("Оставить в графе 44 только документы с кодами 02, 04, 10"));
    check(chkFilterDup, "chkFilterDup", QStringLiteral("Не повторять в товарах документы граф 40 и 44"));

    const DialogButtons buttons = AddOkCancelRow(this, layout, [this] { cmdOK_Click(); }, [this] { cmdCancel_Click(); });
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
}

// Puts the dialog into its starting state. The order matters: the journal is set while m_loaded is
// false, so the sources are not judged before the boxes are filled; that happens once, explicitly,
// near the end.
void frmNewDoc::Load()
{
    IsOK = false;
    SetJournal(CurrentDocument::DocId());
    m_loaded = true;
    txtCustCode->setText(gCustomCode);
    tDate->setText(Clock::today().toString(QStringLiteral("dd.MM.yyyy")));
    chkUseRefNum->setChecked(UseRefNumFromSample);
    chkGroupTnved->setChecked(GroupTnved);
    chkFilterDoc44->setChecked(FilterDoc44);
    // One box stands for two stored flags. With FilterDup44 on and FilterDup40 off it shows
    // checked, and OK then stores both as on; a cancel leaves them as they were.
    chkFilterDup->setChecked(FilterDup44 || FilterDup40);
    optFromType[ModeNewDoc]->setChecked(true);
    UpdateSourceOptions();
    // setChecked does not emit clicked, so the check boxes have to be brought into line by a
    // direct call.
    optFromType_Click(ModeNewDoc);
}

bool frmNewDoc::ShowModal()
{
    Load();
    DialogSeam::Answerers<frmNewDoc>::run(*this);
    // Returns SetJournal to merely storing the journal, and lets the next Load start under the
    // same condition as the first.
    m_loaded = false;
    return IsOK;
}

// A negative kind means that no journal is chosen: the box is emptied, and OK will ask for one.
void frmNewDoc::SetJournal(int kind)
{
    m_journal = kind;
    txtJournal->setText(kind >= 0 ? mdlGoods::DocumentKindTitle(kind) : QString());
    UpdateSourceOptions();
}

// Enables the sources that fit the present choice. The first condition looks at the current
// document, the other two at the journal chosen here, so only those two can change while the user
// switches journals.
void frmNewDoc::UpdateSourceOptions()
{
    if (!m_loaded)
        return;
    const Services &s = services();
    optFromType[ModeFromMxr]->setEnabled(MxrInstalled && CurrentDocument::DocId() != kIE015Kind);
    optFromType[ModeFromTir6]->setEnabled(m_journal == kTirOtherKind);
    // With no journal or no hook the way is disabled; the order of the tests keeps an unset hook
    // from being called, which would throw.
    optFromType[ModeFromVrk]->setEnabled(m_journal >= 0 && s.isConvAvailable && s.isConvAvailable(m_journal));
    // a way that is no longer offered gives way to a blank document
    const int way = checkedWay();
    // A disabled radio button stays checked in Qt, so without this step OK would return a way no
    // longer offered. For example, ModeFromTir6 chosen in journal 8 falls back to ModeNewDoc when
    // the journal becomes 15.
    if (way >= 0 && !optFromType[way]->isEnabled()) {
        optFromType[ModeNewDoc]->setChecked(true);
        optFromType_Click(ModeNewDoc);
    }
}

// Only enables and disables: a box ticked for one source keeps its tick under another, and OK
// reads it even while disabled. The caller must therefore judge the flags together with FromType.
void frmNewDoc::optFromType_Click(int index)
{
    chkWithDop->setEnabled(index == ModeFromArc);
    chkUseRefNum->setEnabled(index == ModeFromArc);
    chkGroupTnved->setEnabled(index == ModeFromVrk);
    chkFilterDoc44->setEnabled(index == ModeFromVrk);
    chkFilterDup->setEnabled(index == ModeFromVrk);
}

int frmNewDoc::checkedWay() const
{
    for (int i = 0; i < int(optFromType.size()); ++i)
        if (optFromType[i]->isChecked())
            return i;
    // No button checked; UpdateSourceOptions tests for this before using the result as an index.
    return -1;
}

void frmNewDoc::chooseJournal()
{
    const int chosen = mdlButtons::SelectJournal(m_journal);
    // A negative answer means nothing was chosen and keeps the journal as it was; SetJournal runs
    // either way and refreshes the sources.
    SetJournal(chosen < 0 ? m_journal : chosen);
}

// The customs-office classifier of the code box, the chosen code written back.
void frmNewDoc::chooseCustomsOffice()
{
    using namespace mdlClassificatorCommon;
    FindAndCallClassifOn(this, txtCustCode, ValuesFromForm | ReturnValues, QString());
    PendingError::clear();
}

// Collects the answers and closes the dialog. If no journal is set it asks for one first, and a
// refusal leaves the dialog open with nothing changed.
void frmNewDoc::cmdOK_Click()
{
    if (m_journal < 0) {
        chooseJournal();
        if (m_journal < 0)
            return;
    }
    // Clears what was pending before the step, so that an error shown afterwards is the step's
    // own. The error does not stop the rest: the answers are still taken and the dialog closes as
    // accepted.
    const auto step = [](const std::function<void()> &run) {
        PendingError::clear();
        run();
        ErrorHandle::ShowPendingError();
    };
    step([this] {
        if (DocumentHost *main = documentHost())
            main->setDocId(m_journal);
    });
    NewNDCustCode = txtCustCode->text().trimmed();
    // An emptied box, or one holding only spaces, means the program's own post, the same code that
    // Load proposes.
    if (NewNDCustCode.isEmpty())
        NewNDCustCode = gCustomCode;
    FromType = checkedWay();
    IsWithDop = chkWithDop->isChecked();
    UseRefNumFromSample = chkUseRefNum->isChecked();
    GroupTnved = chkGroupTnved->isChecked();
    FilterDoc44 = chkFilterDoc44->isChecked();
    FilterDup44 = chkFilterDup->isChecked();
    // Both flags follow the single box, so from here on they are equal.
    FilterDup40 = FilterDup44;
    QString dateText = tDate->text();
    NewDate = DateUtilities::ParseDateText(dateText, Clock::today());
    IsOK = true;
    accept();
}

void frmNewDoc::cmdCancel_Click()
{
    // Esc and the window's close button call reject directly and skip this method; they still
    // count as a cancel, because Load has already set IsOK to false.
    IsOK = false;
    reject();
}

bool frmNewDoc::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtJournal && event->type() == QEvent::MouseButtonPress) {
        chooseJournal();
        // Returning true ends the event here, so the line edit does not also handle the click that
        // opened the chooser.
        return true;
    }
    if (watched == txtCustCode && event->type() == QEvent::MouseButtonDblClick) {
        chooseCustomsOffice();
        return true;
    }
    if (watched == txtCustCode && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keys with Shift go on to the box untouched, so F4 and F9 act here only without it.
        if (key->modifiers() & Qt::ShiftModifier)
            return false;
        if (key->key() == Qt::Key_F4) {
            chooseCustomsOffice();
            return true;
        }
        if (key->key() == Qt::Key_F9) {
            // F9 puts back the program's own post code, as Load did.
            txtCustCode->setText(gCustomCode);
            return true;
        }
    }
    // F4 is consumed once the calendar has been offered. The focus events, by contrast, must fall
    // through to the return at the end: swallowed here, they would leave the line edit unaware
    // that it gained or lost the focus.
    if (watched == tDate) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F4
            && !(static_cast<QKeyEvent *>(event)->modifiers() & Qt::ShiftModifier)) {
            mdlCalendar::PutCalendarDate(tDate);
            return true;
        }
        if (event->type() == QEvent::FocusIn) {
            mdlStatusLine::SetStatusText(mdlStatusLine::GetControlHint(this, tDate));
            DateUtilities::DateBoxLostFocus(tDate);
        }
        // When the dialog closes, the box loses the focus while already hidden; the visibility
        // test keeps the date from being checked at that point.
        if (event->type() == QEvent::FocusOut && tDate->isVisible()) {
            DateUtilities::ValidateDateBox(tDate, QString());
            mdlStatusLine::ClearStatusText();
        }
    }
    return QDialog::eventFilter(watched, event);
}
