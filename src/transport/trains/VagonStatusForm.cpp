/*
 * Asks for one of five wagon statuses and a text of details, typed or picked from the texts
 * already given to wagons. The caller's iStatus and sDetails go into the controls through load,
 * and cmdOK_Click alone copies the controls back and sets OK, so a cancelled dialog leaves OK as
 * the caller had it. The transport database gives the length limit and the list of earlier texts;
 * without it the dialog still opens, with neither of them.
 */
#include "transport/trains/VagonStatusForm.h"

#include "foundation/db/Database.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/PendingError.h"
#include "foundation/ui/DialogSeam.h"
#include "reference/classifiers/mdlClassificatorCommon.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The position in this table is the status value: caption i labels button i, and cmdOK_Click
// stores i. A reorder would change what the caller gets.
const char *const kStatusCaptions[] = {"Не обработан", "Пропущен", "Задержан", "Возвращен", "Чужой"};

// The size of VAGON_STATUS_DETAILS in the wagon table; 0 when it cannot be read.
int detailsSize()
{
    Database *transp = QENDeclarations::GetTranspDatabase();
    if (!transp)
        return 0;
    // The condition is false for every row, so the query fetches no data and still describes the
    // column, whose size is wanted.
    const auto rs = Recordset::open(*transp, QStringLiteral("SELECT VAGON_STATUS_DETAILS FROM TRAINS_VAG WHERE 1 = 0"),
                                    Recordset::Snapshot);
    // A failed read costs just the length limit, so it is not reported.
    PendingError::clear();
    return rs && rs->isOpen() ? rs->fieldInfo(0).size : 0;
}

} // namespace

void VagonStatusForm::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<VagonStatusForm>::install(std::move(answerer));
}

VagonStatusForm::VagonStatusForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VagonStatusForm"));
    setWindowTitle(QStringLiteral("Изменить статус вагона"));
    auto *group = new QGroupBox(QStringLiteral("Статус"), this);
    auto *options = new QVBoxLayout(group);
    for (int i = 0; i < 5; ++i) {
        m_options[i] = new QRadioButton(QString::fromUtf8(kStatusCaptions[i]), group);
        m_options[i]->setObjectName(QStringLiteral("optStatus_%1").arg(i));
        options->addWidget(m_options[i]);
    }
    auto *label = new QLabel(QStringLiteral("Подробности (F4):"), this);
    m_details = new QLineEdit(this);
    m_details->setObjectName(QStringLiteral("txtDetails"));
    // F4 and the double click reach ChooseDetails through eventFilter.
    m_details->installEventFilter(this);
    label->setBuddy(m_details);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(label);
    layout->addWidget(m_details);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &VagonStatusForm::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void VagonStatusForm::load()
{
    // A status outside 0 to 4, such as -1 or 7, is shown as 0; it would otherwise index past the
    // buttons.
    if (iStatus < 0 || iStatus >= 5)
        iStatus = 0;
    m_options[iStatus]->setChecked(true);
    const int size = detailsSize();
    // Set before the text, so a longer sDetails is cut to what the column holds.
    if (size > 0)
        m_details->setMaxLength(size);
    m_details->setText(sDetails);
}

void VagonStatusForm::ShowModal()
{
    load();
    DialogSeam::Answerers<VagonStatusForm>::run(*this);
}

void VagonStatusForm::cmdOK_Click()
{
    OK = true;
    for (int i = 0; i < 5; ++i)
        if (m_options[i]->isChecked())
            iStatus = qint16(i);
    sDetails = m_details->text();
    accept();
}

void VagonStatusForm::ChooseDetails()
{
    Database *transp = QENDeclarations::GetTranspDatabase();
    if (!transp)
        return;
    QStringList chosen {m_details->text()};
    const int answer = mdlClassificatorCommon::SelectClassifValues(
        QStringLiteral("Подробности по статусу вагона/контейнера"), transp,
        QStringLiteral("SELECT DISTINCT VAGON_STATUS_DETAILS FROM TRAINS_VAG ORDER BY VAGON_STATUS_DETAILS"),
        QStringLiteral("VAGON_STATUS_DETAILS"), QString(), 0, chosen);
    // The list went in with the present text; an answer other than 1 leaves the box unchanged.
    if (answer == 1)
        m_details->setText(chosen.first());
}

bool VagonStatusForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_details) {
        const bool f4 = event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F4;
        if (f4 || event->type() == QEvent::MouseButtonDblClick) {
            ChooseDetails();
            // Consumed, so the double click does not also select a word in the box.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
