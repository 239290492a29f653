#include "transport/trains/TrainOcxForm.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "archive/chooser/ChoiceDocFormInstall.h"
#include "archive/disk/mdlReadWriteRead.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "documents/kinds/mdlButtonsDocument.h"
#include "documents/session/DocumentHost.h"
#include "foundation/db/Database.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/mdlFormUtilities.h"
#include "foundation/ui/mdlStatusLine.h"
#include "platform/rolvex/TrainControl.h"
#include "platform/rolvex/TrainState.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/commands/NetUtils.h"
#include "shell/databases/ProgramDatabases.h"
#include "transport/conversions/ConversionDeclaration.h"
#include "transport/conversions/ConversionWrite.h"
#include "transport/conversions/mdlReadWriteTrainInvoice.h"
#include "transport/conversions/mdlReadWriteUnify.h"
#include "transport/links/mdlRolvex.h"
#include "transport/trains/TrainConfigForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

QString settingsKey()
{
    return mdlRegistry::GetProgramKeyPath(s("MAIN\\TRAINDECL"));
}

QPushButton *button(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new QPushButton(s(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// The wagon of the state's list with that id.
std::optional<Rolvex::TrainState::Wagon> wagonOf(const Rolvex::TrainState &state, int id)
{
    for (const Rolvex::TrainState::Wagon &w : state.Wagons())
        if (w.id == id)
            return w;
    return std::nullopt;
}

std::optional<Rolvex::TrainState::Wagon> currentWagon(const Rolvex::TrainState &state)
{
    return wagonOf(state, state.CurrentWagonId());
}

} // namespace

void TrainOcxForm::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<TrainOcxForm>::install(std::move(answerer));
}

TrainOcxForm::TrainOcxForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(s("TrainOcxForm"));
    setWindowTitle(s("Декларирование ж/д транспорта"));
    buildControls();
    load();
}

TrainOcxForm::~TrainOcxForm()
{
    unload();
}

void TrainOcxForm::ShowModal()
{
    DialogSeam::Answerers<TrainOcxForm>::run(*this);
    unload();
    if (!m_openNd.isEmpty() && documentHost())
        documentHost()->OpenDocumentInJournal(m_openKind, m_openNd);
}

void TrainOcxForm::buildControls()
{
    fraDecl = new QGroupBox(s("Транзитная декларация"), this);
    fraDecl->setObjectName(s("fraDecl"));
    cmdCreateDecl_0 = button(fraDecl, "cmdCreateDecl_0", "Новая");
    cmdCreateDecl_1 = button(fraDecl, "cmdCreateDecl_1", "По образцу");
    optCreatingScope_0 = new QRadioButton(s("на накладную"), fraDecl);
    optCreatingScope_0->setObjectName(s("optCreatingScope_0"));
    optCreatingScope_1 = new QRadioButton(s("на вагон"), fraDecl);
    optCreatingScope_1->setObjectName(s("optCreatingScope_1"));
    chkCreatePerSample = new QCheckBox(s("по образцу на один груз"), fraDecl);
    chkCreatePerSample->setObjectName(s("chkCreatePerSample"));
    cmbUnifyCargoesLen = new QComboBox(fraDecl);
    cmbUnifyCargoesLen->setObjectName(s("cmbUnifyCargoesLen"));
    for (const auto &[caption, length] : {std::pair {"(нет)", 0}, {"4 знака кода", 4}, {"6  знаков кода", 6},
                                          {"10  знаков кода", 10}})
        cmbUnifyCargoesLen->addItem(s(caption), length);
    cmdOpenDecl = button(fraDecl, "cmdOpenDecl", "Открыть");
    cmdWriteDecl = button(fraDecl, "cmdWriteDecl", "Записать");
    mnuConfig = button(this, "mnuConfig", "Настройка");
    auto *decl = new QHBoxLayout(fraDecl);
    decl->addWidget(cmdCreateDecl_0);
    decl->addWidget(cmdCreateDecl_1);
    decl->addWidget(optCreatingScope_0);
    decl->addWidget(optCreatingScope_1);
    decl->addWidget(chkCreatePerSample);
    decl->addWidget(new QLabel(s("объединяя товары:"), fraDecl));
    decl->addWidget(cmbUnifyCargoesLen);
    decl->addWidget(cmdOpenDecl);
    decl->addWidget(cmdWriteDecl);

    fraVagon = new QGroupBox(s("Накладная"), this);
    fraVagon->setObjectName(s("fraVagon"));
    cmdWaybillNext = button(fraVagon, "cmdWaybillNext", "Следующая");
    auto *vagon = new QHBoxLayout(fraVagon);
    vagon->addWidget(cmdWaybillNext);

    fraTrain = new QGroupBox(s("Вагоны поезда"), this);
    fraTrain->setObjectName(s("fraTrain"));
    new QVBoxLayout(fraTrain);

    auto *top = new QHBoxLayout;
    top->addWidget(fraDecl, 1);
    top->addWidget(fraVagon);
    top->addWidget(mnuConfig);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fraTrain, 1);

    connect(cmdCreateDecl_0, &QPushButton::clicked, this, [this] { cmdCreateDecl_Click(0); });
    connect(cmdCreateDecl_1, &QPushButton::clicked, this, [this] { cmdCreateDecl_Click(1); });
    connect(cmdOpenDecl, &QPushButton::clicked, this, [this] { cmdOpenDecl_Click(); });
    connect(cmdWriteDecl, &QPushButton::clicked, this, [this] { cmdWriteDecl_Click(); });
    connect(cmdWaybillNext, &QPushButton::clicked, this, [this] { cmdWaybillNext_Click(); });
    connect(mnuConfig, &QPushButton::clicked, this, [this] { mnuConfig_Click(); });
    connect(chkCreatePerSample, &QCheckBox::toggled, this, [this](bool ticked) { samplePerWagonToggled(ticked); });
}

// The train state, its events and its control; the train being processed comes back.
void TrainOcxForm::load()
{
    mdlStatusLine::SetStatusText(s("Загрузка..."));
    zavUtilities::BusyCursorGuard busy;
    if (mdlRolvex::OpenTrainState()) {
        m_state = mdlRolvex::GetTrainState();
        m_events << connect(m_state, &Rolvex::TrainState::OnStartTrain, this, [this] { objTrainControlEvents_OnStartTrain(); })
                 << connect(m_state, &Rolvex::TrainState::OnCommitTrain, this,
                            [this] { objTrainControlEvents_OnCommitTrain(); });
        objTrainControl1 = new Rolvex::TrainControl(fraTrain);
        objTrainControl1->setObjectName(s("objTrainControl1"));
        fraTrain->layout()->addWidget(objTrainControl1);
    }
    const int inProcess = Registry().GetValueAsNumber(HKEY_CURRENT_USER, settingsKey(), s("TrainInProcessId"), 0);
    if (m_state && inProcess != 0 && !m_state->OpenTrain(inProcess))
        ErrorHandle::ShowPendingError(s("вспомнаем оформляемый поезд"));
    PendingError::clear();
    enableFrames();
    readSettings();
    if (QAbstractItemView *list = cmbUnifyCargoesLen->view())
        list->setMinimumWidth(2 * cmbUnifyCargoesLen->sizeHint().width());
    m_loaded = true;
    mdlStatusLine::ClearStatusText();
}

void TrainOcxForm::readSettings()
{
    clsRegistry &r = Registry();
    const bool perWagon = r.GetValueAsBoolean(HKEY_CURRENT_USER, settingsKey(), s("Создавать на вагон"), false);
    (perWagon ? optCreatingScope_1 : optCreatingScope_0)->setChecked(true);
    setUnifyLength(r.GetValueAsNumber(HKEY_CURRENT_USER, settingsKey(), s("Объединять товары по коду длиной"), 10));
    setSample(r.GetValueAsString(HKEY_CURRENT_USER, settingsKey(), s("ND образца ТД"), QString()).trimmed());
    PendingError::clear();
}

void TrainOcxForm::storeSettings()
{
    clsRegistry &r = Registry();
    r.PutBoolean(HKEY_CURRENT_USER, settingsKey(), s("Создавать на вагон"), optCreatingScope_1->isChecked());
    r.PutNumber(HKEY_CURRENT_USER, settingsKey(), s("Объединять товары по коду длиной"), unifyLength());
    r.PutString(HKEY_CURRENT_USER, settingsKey(), s("ND образца ТД"), m_sampleNd);
    PendingError::clear();
}

void TrainOcxForm::unload()
{
    if (m_loaded) {
        if (objTrainControl1)
            objTrainControl1->OnHostClosing(windowTitle());
        storeSettings();
    }
    for (const QMetaObject::Connection &c : m_events)
        disconnect(c);
    m_events.clear();
    if (objTrainControl1)
        objTrainControl1->AttachState(nullptr);
    m_loaded = false;
    m_activated = false;
}

// The first activation attaches the control and lays the window over the main window.
void TrainOcxForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_activated || !m_loaded)
        return;
    m_activated = true;
    if (objTrainControl1 && m_state) {
        objTrainControl1->AttachState(m_state);
        objTrainControl1->OnHostShown(windowTitle());
    }
    if (QMainWindow *main = Utilities::GetMainForm(); main && main->isVisible())
        setGeometry(main->geometry());
}

void TrainOcxForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 && m_state) {
        m_state->Refresh();
        PendingError::clear();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TrainOcxForm::isTrainOpen() const
{
    return m_state && m_state->IsTrainOpened() && m_state->TrainNumber() != s("Без номера");
}

void TrainOcxForm::enableFrames()
{
    const bool open = isTrainOpen();
    if (m_framesEnabled == open)
        return;
    m_framesEnabled = open;
    mdlFormUtilities::EnableContainer(fraDecl, open);
    mdlFormUtilities::EnableContainer(fraVagon, open);
}

void TrainOcxForm::objTrainControlEvents_OnStartTrain()
{
    enableFrames();
    if (!isTrainOpen())
        return;
    if (m_state->TrainId() != 0
        && !Registry().PutNumber(HKEY_CURRENT_USER, settingsKey(), s("TrainInProcessId"), m_state->TrainId()))
        ErrorHandle::ShowPendingError(s("запоминаем оформляемый поезд"));
}

void TrainOcxForm::objTrainControlEvents_OnCommitTrain()
{
    // the state closes the train only once its handlers have run: the frames go off now
    m_framesEnabled = false;
    mdlFormUtilities::EnableContainer(fraDecl, false);
    mdlFormUtilities::EnableContainer(fraVagon, false);
    if (!Registry().PutNumber(HKEY_CURRENT_USER, settingsKey(), s("TrainInProcessId"), 0))
        ErrorHandle::ShowPendingError(s("забываем оформляемый поезд"));
}

int TrainOcxForm::unifyLength() const
{
    return cmbUnifyCargoesLen->currentIndex() < 0 ? 0 : cmbUnifyCargoesLen->currentData().toInt();
}

void TrainOcxForm::setUnifyLength(int length)
{
    const int index = cmbUnifyCargoesLen->findData(length);
    if (index >= 0)
        cmbUnifyCargoesLen->setCurrentIndex(index);
}

void TrainOcxForm::setSample(const QString &nd)
{
    m_sampleNd = nd;
    cmdCreateDecl_1->setToolTip(nd);
    chkCreatePerSample->setToolTip(nd);
}

// "по образцу на один груз": the current wagon's declaration becomes the sample while ticked.
void TrainOcxForm::samplePerWagonToggled(bool ticked)
{
    if (ticked && m_sampleNd.isEmpty()) {
        const auto wagon = m_state ? currentWagon(*m_state) : std::nullopt;
        const QString nd = wagon ? wagon->dkdId.trimmed() : QString();
        if (nd.isEmpty()) {
            MsgBox(s("Нет образца: для вагона не заполнен номер транзитной декларации."), MessageSeam::Exclamation);
            QSignalBlocker block(chkCreatePerSample);
            chkCreatePerSample->setChecked(false);
            return;
        }
        if (mdlButtons::GetDeclarationJournal(nd, true) == -1) {
            QSignalBlocker block(chkCreatePerSample);
            chkCreatePerSample->setChecked(false);
            return;
        }
        setSample(nd);
    } else if (!ticked) {
        setSample(QString());
    }
    chkCreatePerSample->setStyleSheet(chkCreatePerSample->isChecked() ? s("background-color: yellow") : QString());
}

bool TrainOcxForm::AskSelectSampleDecl()
{
    ChoiceDocFormRuns::DocumentChoice choice;
    choice.purpose = ChoiceDocForm::PurposeSample;
    const int journal = m_sampleNd.isEmpty() ? -1 : mdlButtons::GetDeclarationJournal(m_sampleNd, false);
    choice.kind = journal == -1 ? 2 : journal;
    choice.choice = m_sampleNd;
    PendingError::clear();
    ChoiceDocFormRuns::ChooseDocument(choice);
    if (choice.choice.isEmpty())
        return false;
    setSample(choice.choice);
    if (unifyLength() == 0
        && MsgBox(s("При создании по образцу РЕКОМЕНДУЕТСЯ ВЫБРАТЬ ОБЪЕДИНЕНИЕ ТОВАРОВ ПО КОДУ, иначе для каждого товара "
                    "инвойсов будет предлагаться выбор."),
                  MessageSeam::OkCancel | MessageSeam::Information)
               == MessageSeam::OK) {
        const int length = mdlReadWrite::AskUnifyCargoCodeLen(-1, 0);
        if (length != -1)
            setUnifyLength(length);
    }
    return !m_sampleNd.isEmpty();
}

// The wagons of each waybill of the selected rows (or of the current wagon's waybill).
bool TrainOcxForm::collectWaybills(QList<QList<qint32>> &lists)
{
    QStringList numbers;
    const QList<int> selected = objTrainControl1 ? objTrainControl1->SelectedRows() : QList<int>();
    if (selected.isEmpty()) {
        if (const auto wagon = currentWagon(*m_state))
            numbers << wagon->g442.trimmed();
    }
    for (int id : selected)
        if (const auto wagon = wagonOf(*m_state, id); wagon && !numbers.contains(wagon->g442.trimmed()))
            numbers << wagon->g442.trimmed();
    numbers.removeAll(QString());
    if (numbers.isEmpty()) {
        if (!selected.isEmpty())
            MsgBox(s("Не удалось собрать номера выделенных накладных при создании по накладной."), MessageSeam::Exclamation);
        return false;
    }
    for (const QString &number : numbers) {
        if (!m_state->SetCurrentWaybill(number)) {
            MsgBox(s("Не удалось найти накладную ") + number + s(" при создании по накладной."), MessageSeam::Exclamation);
            continue;
        }
        QList<qint32> ids;
        for (int id : m_state->CurrentWaybillWagonIds())
            ids << id;
        if (ids.isEmpty())
            MsgBox(s("Не удалось получить перечень вагонов для накладной ") + number + s(" при создании по накладной."),
                   MessageSeam::Exclamation);
        else
            lists << ids;
    }
    return true;
}

std::optional<QList<QList<qint32>>> TrainOcxForm::collectWagons(bool perWagon)
{
    QList<QList<qint32>> lists;
    if (perWagon) {
        QList<qint32> ids;
        for (int id : objTrainControl1 ? objTrainControl1->SelectedRows() : QList<int>())
            if (id != 0 && !ids.contains(id))
                ids << id;
        if (ids.isEmpty() && m_state->CurrentWagonId() != 0)
            ids << m_state->CurrentWagonId();
        if (!ids.isEmpty())
            lists << ids;
    } else {
        collectWaybills(lists);
    }
    return lists;
}

void TrainOcxForm::cmdCreateDecl_Click(int index)
{
    if (!m_state)
        return;
    const bool perWagon = optCreatingScope_1->isChecked();
    const auto lists = collectWagons(perWagon);
    if (!lists || lists->isEmpty()) {
        MsgBox(s("Не выбран вагон."), MessageSeam::Exclamation);
        return;
    }
    if (!QENDeclarations::OpenTranspDatabaseFile(m_state->DatabasePath(), true)) {
        ErrorHandle::ShowPendingError(s("при управлении созданием декларации"));
        return;
    }
    if (index == 1 && !AskSelectSampleDecl()) {
        QENDeclarations::CloseTranspDatabase();
        return;
    }
    createFrom(*lists, perWagon, index == 1 ? m_sampleNd : QString());
}

void TrainOcxForm::createFrom(const QList<QList<qint32>> &lists, bool perWagon, const QString &sample)
{
    bool attempted = false;
    bool saveNd = false;
    for (qsizetype i = 0; i < lists.size(); ++i) {
        Database *transp = QENDeclarations::GetTranspDatabase();
        const auto wagons = transp ? mdlReadWrite::OpenChosenWagons(*transp, lists.at(i)) : nullptr;
        if (!wagons || !wagons->hasCurrent())
            continue;
        if (i == 0) {
            bool numbered = false;
            const auto all = wagons->clone();
            for (all->moveFirst(); !all->isEOF(); all->moveNext())
                numbered = numbered || !all->value(s("DKD_ID")).toString().trimmed().isEmpty();
            if (numbered) {
                saveNd = true;
                if (ErrorHandle::ExtMsgBox(QString(),
                                           s("Для вагона уже заполнен архивный номер транзитной декларации.\n\n"
                                             "Создать для него новую?"),
                                           MessageSeam::OkCancel | MessageSeam::Question, true, QString(), &saveNd,
                                           s("новая декларация под тем же архивным номером"))
                    != MessageSeam::OK)
                    break;
            }
        }
        attempted = true;
        CreateDecl2(*wagons, perWagon, sample, saveNd);
    }
    QENDeclarations::CloseTranspDatabase();
    if (attempted)
        cmdOpenDecl_Click();
}

void TrainOcxForm::CreateDecl2(Recordset &wagons, bool OneDeclOneVagon, const QString &SampleDeclNd, bool SaveDeclNd)
{
    if (!wagons.isOpen() || wagons.isEmpty())
        return;
    wagons.moveFirst();
    if (!OneDeclOneVagon) {
        CreateDecl(wagons, false, SampleDeclNd, SaveDeclNd);
        return;
    }
    for (; !wagons.isEOF(); wagons.moveNext())
        CreateDecl(wagons, true, SampleDeclNd, SaveDeclNd);
}

// A declaration to be replaced: not while another workplace holds it; the one open here is
// saved and its forms closed first.
bool TrainOcxForm::replaceable(const QString &nd, bool &wasOpen, int &kind)
{
    kind = mdlButtons::GetDeclarationJournal(nd, false);
    PendingError::clear();
    if (kind == -1)
        return true; // no longer in the archive: nothing to replace
    const std::optional<QString> owner = NetUtils::GetLockOwner(kind, nd);
    if (!owner)
        return false;
    if (!owner->isEmpty()) {
        MsgBox(NetUtils::LockedMessage(nd, *owner), MessageSeam::Exclamation);
        return false;
    }
    wasOpen = documentHost() && documentHost()->ND() == nd;
    if (wasOpen && (!Utilities::SaveOpenDocument() || !Utilities::UnloadDocumentForms()))
        return false;
    return true;
}

bool TrainOcxForm::CreateDecl(Recordset &wagons, bool OneDeclOneVagon, const QString &SampleDeclNd, bool SaveDeclNd)
{
    if (!wagons.isOpen() || !wagons.hasCurrent())
        return false;
    const QString old = wagons.value(s("DKD_ID")).toString().trimmed();
    const bool replace = SaveDeclNd && !old.isEmpty();
    bool wasOpen = false;
    int oldKind = -1;
    if (replace && !replaceable(old, wasOpen, oldKind))
        return false;
    // The old declaration goes only together with the new one under its number: a rebuild that
    // fails leaves it as it was.
    mdlReadWrite::ConversionWrite write(s("CreateDecl"));
    if (!write.begun())
        return false;
    QString keep;
    if (replace && oldKind != -1) {
        if (documentHost())
            documentHost()->setDocId(oldKind);
        if (mdlReadWrite::ArchiveStatement(s("DELETE FROM QENPRIM WHERE ND = ?"), {old}, s("при удалении декларации ") + old)
            && !mdlReadWrite::DeclarationExists(old)) {
            keep = old;
        } else if (MsgBox(s("Не удалось заменить декларацию ") + old + s(" на новую.\r\n\r\nСоздать с другим номером?"),
                          MessageSeam::YesNo | MessageSeam::Exclamation | MessageSeam::DefaultButton2)
                   != MessageSeam::Yes) {
            return false;
        }
    }
    const bool made = mdlReadWrite::ConvertVagonsAndInvoiceToQen(wagons, OneDeclOneVagon, unifyLength(), SampleDeclNd, keep)
                      && write.commit();
    const QString nd = gLastAddedNd;
    if (!made) {
        write.rollback();
        gLastAddedNd.clear();
        if (wasOpen && documentHost())
            documentHost()->OpenDocumentInJournal(oldKind, old);
        return false;
    }
    if (!OneDeclOneVagon)
        wagons.moveFirst();
    mdlRolvex::gDocPackageId() = wagons.value(s("DocPackageId")).toInt();
    mdlRolvex::gDocPackageNd() = nd;
    markCreated(wagons, OneDeclOneVagon, nd);
    if (wasOpen && documentHost())
        documentHost()->OpenDocumentInJournal(mdlButtons::GetDeclarationJournal(nd, false), nd);
    return true;
}

// The wagons of the new declaration passed, with its number: one wagon, or its waybill.
void TrainOcxForm::markCreated(Recordset &wagons, bool perWagon, const QString &nd)
{
    if (!m_state)
        return;
    const int id = wagons.value(s("ID")).toInt();
    bool marked = false;
    if (perWagon) {
        marked = m_state->MarkWagonPassed(id, nd);
    } else if (const auto wagon = wagonOf(*m_state, id)) {
        m_state->SetCurrentWagonId(id);
        marked = m_state->SetCurrentWaybill(wagon->g442) && m_state->MarkWaybillPassed(nd);
    } else {
        MsgBox(s("Не удалось приписать вагонам номер декларации и статус \"пропущен\"."), MessageSeam::Exclamation);
        return;
    }
    if (!marked)
        ErrorHandle::ShowPendingError(s("при установке вагонам ") + QString::number(id)
                                      + (perWagon ? QString() : s(" по текущей накладной"))
                                      + s(" статуса \"пропущен\" и номера декларации ") + nd);
}

void TrainOcxForm::cmdOpenDecl_Click()
{
    if (!m_state)
        return;
    m_state->Refresh();
    PendingError::clear();
    if (m_state->Wagons().isEmpty())
        return;
    const auto wagon = currentWagon(*m_state);
    const QString nd = wagon ? wagon->dkdId.trimmed() : QString();
    if (nd.isEmpty()) {
        MsgBox(s("Для вагона не заполнен номер транзитной декларации."), MessageSeam::Exclamation);
        return;
    }
    const int journal = mdlButtons::GetDeclarationJournal(nd, true);
    if (journal == -1)
        return;
    mdlRolvex::gDocPackageId() = wagon->docPackageId == 0 ? -1 : wagon->docPackageId;
    mdlRolvex::gDocPackageNd() = nd;
    if (!m_state->MarkDeclarationPassed(nd))
        ErrorHandle::ShowPendingError(s("при установке статуса \"пропущен\" необработанным вагонам декларации ") + nd);
    m_openKind = journal;
    m_openNd = nd;
    accept();
}

void TrainOcxForm::cmdWriteDecl_Click()
{
    const QList<int> selected = objTrainControl1 ? objTrainControl1->SelectedRows() : QList<int>();
    if (selected.isEmpty() || !m_state) {
        MsgBox(s("Не выделены строки для записи."), MessageSeam::Exclamation);
        return;
    }
    QStringList nds;
    bool someEmpty = false;
    for (int id : selected) {
        const auto wagon = wagonOf(*m_state, id);
        const QString nd = wagon ? wagon->dkdId.trimmed() : QString();
        someEmpty = someEmpty || nd.isEmpty();
        if (!nd.isEmpty() && !nds.contains(nd))
            nds << nd;
    }
    if (nds.isEmpty()) {
        MsgBox(s("Отсутствует номер транзитной декларации."), MessageSeam::Exclamation);
        return;
    }
    if (someEmpty) {
        MsgBox(s("Не везде присутствует номер транзитной декларации."), MessageSeam::Exclamation);
        return;
    }
    Q_EMIT writeToDiskWanted(nds);
}

void TrainOcxForm::cmdWaybillNext_Click()
{
    if (!m_state)
        return;
    if (!m_state->NextWaybill()) {
        m_state->AfterLastWaybill();
        MsgBox(s("Последняя накладная."), MessageSeam::Information);
    }
}

void TrainOcxForm::mnuConfig_Click()
{
    TrainConfigForm::ShowModal(this);
}
