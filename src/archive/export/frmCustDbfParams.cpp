/*
 * Runs the dialog that picks the folder, the format (XML or old DBF), the format version and the
 * form for a customs write. ShowDlg drives one showing: Load fills the controls, the window runs,
 * and Unload reloads the version object unless OK was accepted. Choices cascade: the format box
 * decides the version object, the version decides the list of forms, and the checked form gives
 * the selection. While code changes that list, m_refilling keeps its signals from being handled.
 * Callers read the results from the members once ShowDlg returns true.
 */
#include "archive/export/frmCustDbfParams.h"

#include "archive/export/XmlConverterLists.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/mdlCU2011.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "foundation/ui/FileChoice.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/OptionsDialog.h"
#include "shell/settings/ConfigClass.h"
#include "shell/settings/QENAndVRKUtils.h"
#include "shell/settings/clsCustProgVer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Document ids 0 to 3 and 5 to 8 may choose between XML and DBF; 4, 9 and negative ids may not and
// get DBF.
bool offersFormatChoice(int docId)
{
    return (docId >= 0 && docId <= 3) || (docId >= 5 && docId <= 8);
}

const QString kFormatFrameCaption = QStringLiteral("Версия таможенного формата");

} // namespace

frmCustDbfParams::frmCustDbfParams(QWidget *parent)
    : QDialog(parent)
{
    buildLayout();
}

// One flag shared by every instance and kept until the program ends. okClicked passes its address
// on, so a value written there still holds at the next showing.
bool &frmCustDbfParams::NoVersionCheckFurther()
{
    static bool noCheck = false;
    return noCheck;
}

void frmCustDbfParams::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<frmCustDbfParams>::install(std::move(answerer));
}

void frmCustDbfParams::buildLayout()
{
    setObjectName(QStringLiteral("frmCustDbfParams"));
    setWindowTitle(QStringLiteral("Записать документ для таможни"));
    auto *layout = new QVBoxLayout(this);

    fraFileName = new QGroupBox(QStringLiteral("Каталог файлов для таможни"), this);
    fraFileName->setObjectName(QStringLiteral("fraFileName"));
    auto *fileLayout = new QVBoxLayout(fraFileName);
    auto *dirRow = new QHBoxLayout;
    txtDir = new QLineEdit(fraFileName);
    txtDir->setObjectName(QStringLiteral("txtDir"));
    txtDir->setMinimumWidth(320);
    // The filter sees the keys before the line edit does, see eventFilter.
    txtDir->installEventFilter(this);
    dirRow->addWidget(txtDir, 1);
    cmdDir = new QPushButton(QStringLiteral("..."), fraFileName);
    cmdDir->setObjectName(QStringLiteral("cmdDir"));
    cmdDir->setAutoDefault(false);
    cmdDir->setMaximumWidth(32);
    connect(cmdDir, &QPushButton::clicked, this, [this] { cmdDir_Click(); });
    dirRow->addWidget(cmdDir);
    fileLayout->addLayout(dirRow);
    chkModeAskResultFileTitle = new QCheckBox(QStringLiteral("имя файла изменять вручную"), fraFileName);
    chkModeAskResultFileTitle->setObjectName(QStringLiteral("chkModeAskResultFileTitle"));
    connect(chkModeAskResultFileTitle, &QCheckBox::toggled, this,
            [this](bool checked) { m_modeAskResultFileTitle = checked; });
    fileLayout->addWidget(chkModeAskResultFileTitle);
    layout->addWidget(fraFileName);

    fraFormatVersion = new QGroupBox(kFormatFrameCaption, this);
    fraFormatVersion->setObjectName(QStringLiteral("fraFormatVersion"));
    auto *versionLayout = new QVBoxLayout(fraFormatVersion);
    cmbVersion = new QComboBox(fraFormatVersion);
    cmbVersion->setObjectName(QStringLiteral("cmbVersion"));
    // activated fires only on the user's choice, not when code fills the combo, so
    // RefreshVersionChoice has to call the handler itself.
    connect(cmbVersion, &QComboBox::activated, this, [this] { cmbVersion_Click(); });
    versionLayout->addWidget(cmbVersion);
    fraXmlSchema = new QGroupBox(QStringLiteral("Форма таможенного электронного документа"), fraFormatVersion);
    fraXmlSchema->setObjectName(QStringLiteral("fraXmlSchema"));
    auto *schemaLayout = new QVBoxLayout(fraXmlSchema);
    lstSchemes = new QListWidget(fraXmlSchema);
    lstSchemes->setObjectName(QStringLiteral("lstSchemes"));
    lstSchemes->setAutoFillBackground(true);
    connect(lstSchemes, &QListWidget::currentItemChanged, this, [this] { lstSchemes_Click(); });
    // A click on the row that is already current does not raise currentItemChanged, so itemClicked
    // is needed as well.
    connect(lstSchemes, &QListWidget::itemClicked, this, [this] { lstSchemes_Click(); });
    connect(lstSchemes, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) { lstSchemes_ItemCheck(item); });
    schemaLayout->addWidget(lstSchemes);
    versionLayout->addWidget(fraXmlSchema);
    layout->addWidget(fraFormatVersion);

    auto *bottom = new QHBoxLayout;
    chkUseOldBeforeXML = new QCheckBox(QStringLiteral("Старый таможенный формат (DBF)"), this);
    chkUseOldBeforeXML->setObjectName(QStringLiteral("chkUseOldBeforeXML"));
    connect(chkUseOldBeforeXML, &QCheckBox::toggled, this, [this] { chkUseOldBeforeXML_Click(); });
    bottom->addWidget(chkUseOldBeforeXML);
    bottom->addStretch();
    const QString captions[] = {QStringLiteral("OK"), QStringLiteral("Отмена")};
    // The index is the button's meaning in cmdOkCancel_Click: 0 is OK, 1 is cancel.
    for (int i = 0; i < int(cmdOkCancel.size()); ++i) {
        cmdOkCancel[i] = new QPushButton(captions[i], this);
        cmdOkCancel[i]->setObjectName(QStringLiteral("cmdOkCancel_%1").arg(i));
        cmdOkCancel[i]->setAutoDefault(false);
        connect(cmdOkCancel[i], &QPushButton::clicked, this, [this, i] { cmdOkCancel_Click(i); });
        bottom->addWidget(cmdOkCancel[i]);
    }
    cmdOkCancel[0]->setDefault(true);
    layout->addLayout(bottom);
}

// Unload must come after the run, because it relies on m_resultOk, which okClicked sets. On cancel
// FilesDir still holds the folder passed in.
bool frmCustDbfParams::ShowDlg(const QString &FilesDir_, const QString &Caption)
{
    FilesDir = FilesDir_;
    Load();
    setWindowTitle(Caption);
    DialogSeam::Answerers<frmCustDbfParams>::run(*this);
    Unload();
    return m_resultOk;
}

void frmCustDbfParams::Load()
{
    // The id and the offer flag come first, since the handlers called below read both. m_versions
    // is cleared so that RefreshVersionChoice does not reload an object left from an earlier
    // showing.
    m_docId = CurrentDocument::DocId();
    m_choiceOffered = offersFormatChoice(m_docId);
    m_versions = nullptr;
    chkUseOldBeforeXML->setVisible(m_choiceOffered);
    // The box gives the format; its handler sets the rest of the form from it.
    chkUseOldBeforeXML->setChecked(!(m_choiceOffered && ConfigClass::CustomsXml()));
    // Without the offer the stored setting is not read, and the member keeps the value it had.
    if (m_choiceOffered)
        setModeAskResultFileTitle(ConfigClass::ModeAskResultFileTitle());
    chkUseOldBeforeXML_Click(); // the look of the box even when its state did not change
    txtDir->setText(FilesDir);
    m_resultOk = false;
}

// After OK the object is left alone, because its active version is the result the caller uses.
void frmCustDbfParams::Unload()
{
    if (!m_resultOk && m_versions)
        m_versions->Load();
}

void frmCustDbfParams::setModeAskResultFileTitle(bool ask)
{
    // toggled fires only when the state changes, so the member is set directly as well.
    m_modeAskResultFileTitle = ask;
    chkModeAskResultFileTitle->setChecked(ask);
}

// Checked means the old format: m_xmlSelected becomes false, the caption turns red and bold, and
// the file name option is hidden. m_xmlSelected has to be set before RefreshVersionChoice, which
// looks up the version object by it.
void frmCustDbfParams::chkUseOldBeforeXML_Click()
{
    const bool old = chkUseOldBeforeXML->isChecked();
    m_xmlSelected = !old;
    chkModeAskResultFileTitle->setVisible(m_xmlSelected && m_choiceOffered);
    QPalette palette = chkUseOldBeforeXML->palette();
    palette.setColor(QPalette::WindowText, old ? QColor(255, 0, 0) : QColor(0, 0, 0));
    chkUseOldBeforeXML->setPalette(palette);
    QFont font = chkUseOldBeforeXML->font();
    font.setBold(old);
    chkUseOldBeforeXML->setFont(font);
    RefreshVersionChoice();
}

void frmCustDbfParams::RefreshVersionChoice()
{
    // The object of the previous format is loaded again before it is let go, so a version picked
    // there but not confirmed does not stay active.
    if (m_versions)
        m_versions->Load();
    m_versions = QENAndVRKUtils::GetCustProgVer(m_docId, m_xmlSelected);
    fraFormatVersion->setVisible(m_versions != nullptr);
    if (!m_versions) {
        fraFormatVersion->setTitle(kFormatFrameCaption);
        {
            const QSignalBlocker blocker(cmbVersion);
            cmbVersion->clear();
        }
        // With no version object this empties the list and the selection, so no form of the
        // previous format is returned.
        SchemesListRefill();
        adjustSize();
        return;
    }
    fraFormatVersion->setTitle(QStringLiteral("Версия ") + m_versions->CustProgTitle());
    {
        const QSignalBlocker blocker(cmbVersion);
        m_versions->FillCombo(cmbVersion);
    }
    // Makes the combo's current entry the active version and fills the forms for it.
    cmbVersion_Click();
    adjustSize();
}

void frmCustDbfParams::cmbVersion_Click()
{
    // An index of -1 means that nothing is chosen; the active version then stays, but the list is
    // still refilled.
    if (m_versions && cmbVersion->currentIndex() >= 0)
        m_versions->setActiveVersion(m_versions->GetVersion(cmbVersion->currentText(), true));
    SchemesListRefill();
}

void frmCustDbfParams::setSchemesEnabled(bool enabled)
{
    fraXmlSchema->setEnabled(enabled);
    QPalette palette = lstSchemes->palette();
    // A disabled list takes the background of its frame, an enabled one that of the combo box.
    const QColor background = enabled ? cmbVersion->palette().color(QPalette::Base)
                                      : fraXmlSchema->palette().color(QPalette::Window);
    palette.setColor(QPalette::Base, background);
    lstSchemes->setPalette(palette);
}

// Forms are offered only for XML and a version that IsCustProgVersionCU2011 accepts; otherwise the
// list stays empty and disabled. The first form is checked by default, so three transformations
// give a selection holding just the first one's name.
void frmCustDbfParams::SchemesListRefill()
{
    // Adding, checking and selecting items raises the list's signals while rows and names are
    // still out of step; the flag makes their handlers return at once.
    m_refilling = true;
    m_schemeNames.clear();
    lstSchemes->clear();
    const bool offered = m_versions && m_xmlSelected
                         && mdlCU2011::IsCustProgVersionCU2011(m_versions->VersionValue());
    setSchemesEnabled(offered);
    if (offered) {
        const XmlConverterLists &lists = xmlConverterLists();
        const QString scheme = lists.schemeIdByJournal ? lists.schemeIdByJournal(m_docId) : QString();
        // A journal without a scheme of its own has no form to offer.
        if (!scheme.isEmpty() && lists.transformationsFrom) {
            for (const XmlConverterLists::Transformation &t : lists.transformationsFrom(scheme, m_versions->VersionValue())) {
                auto *item = new QListWidgetItem(t.caption, lstSchemes);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
                // Names run parallel to the rows: m_schemeNames[i] belongs to row i, so both must
                // grow together.
                m_schemeNames << t.name;
            }
        }
        if (lstSchemes->count() > 0) {
            lstSchemes->setCurrentRow(0);
            lstSchemes->item(0)->setCheckState(Qt::Checked);
            // During Load the window is not shown yet, so focus moves here only on later refills.
            if (lstSchemes->isVisible())
                lstSchemes->setFocus();
        }
    }
    m_refilling = false;
    // The handlers were silent during the refill, so the selection is collected here explicitly.
    XslSchemesSelectionCollect();
}

// Makes the check marks work like radio buttons: the current row is checked and all others are
// unchecked. If no row is current, the lowest checked one becomes current; with rows 0 and 2
// checked, that is row 2.
void frmCustDbfParams::lstSchemes_Click()
{
    if (m_refilling)
        return;
    m_refilling = true;
    QListWidgetItem *current = lstSchemes->currentItem();
    if (current) {
        for (int i = 0; i < lstSchemes->count(); ++i)
            lstSchemes->item(i)->setCheckState(lstSchemes->item(i) == current ? Qt::Checked : Qt::Unchecked);
    } else {
        for (int i = lstSchemes->count() - 1; i >= 0; --i)
            if (lstSchemes->item(i)->checkState() == Qt::Checked) {
                lstSchemes->setCurrentRow(i);
                break;
            }
    }
    m_refilling = false;
    XslSchemesSelectionCollect();
}

// The current row cannot be unchecked: its mark is put back at once, so a click on its box does
// not leave the list without a form. The flag stops that correction from calling this handler
// again.
void frmCustDbfParams::lstSchemes_ItemCheck(QListWidgetItem *item)
{
    if (m_refilling)
        return;
    if (item == lstSchemes->currentItem() && item->checkState() != Qt::Checked) {
        m_refilling = true;
        item->setCheckState(Qt::Checked);
        m_refilling = false;
    }
    XslSchemesSelectionCollect();
}

// Rebuilds the selection from the check marks, in row order. The double bound keeps the index
// valid for both the rows and the names.
void frmCustDbfParams::XslSchemesSelectionCollect()
{
    QStringList selection;
    for (int i = 0; i < lstSchemes->count() && i < m_schemeNames.size(); ++i)
        if (lstSchemes->item(i)->checkState() == Qt::Checked)
            selection << m_schemeNames.at(i);
    m_selection = selection;
}

void frmCustDbfParams::cmdDir_Click()
{
    const QString chosen = zavUtilities::BrowseForFolder(txtDir->text(), QStringLiteral("Выберите каталог"), true);
    // An empty result keeps the folder already in the field.
    if (!chosen.isEmpty())
        txtDir->setText(chosen);
}

// Typing in the folder field opens the folder chooser instead: a character above code 31, such as
// "A" (65), is swallowed. Keys without text, such as arrows, and control characters, such as
// Backspace (8), still reach the field.
bool frmCustDbfParams::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtDir && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (!text.isEmpty() && text.at(0).unicode() > 31) {
            cmdDir_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmCustDbfParams::cmdOkCancel_Click(int index)
{
    if (index == 0) {
        okClicked();
        return;
    }
    m_resultOk = false;
    if (m_versions)
        m_versions->Load();
    // done is called on the base class because reject() leads back here and would recurse without
    // end.
    QDialog::done(QDialog::Rejected);
}

// Escape and closing the window arrive here, so they take the same path as the cancel button.
void frmCustDbfParams::reject()
{
    cmdOkCancel_Click(1);
}

// Asks whether the version chosen for this write is kept for the next ones.
void frmCustDbfParams::askToRememberVersion()
{
    // The two options are separated by a tab, and their order gives the answer: 0 keeps the saved
    // version for next time, 1 saves the active one. Requires m_versions, which okClicked has
    // checked. Either way the active version serves this write.
    const QString options =
        QStringLiteral("Не нужно запоминать выбор, в следующий раз предложить прежнюю версию ")
        + m_versions->GetVersionTitle(m_versions->SavedVersion(), true) + QLatin1Char('\t')
        + QStringLiteral("Запомнить выбор, в следующий раз и всегда предлагать выбранную версию ")
        + m_versions->GetVersionTitle(m_versions->ActiveVersion(), true);
    const int answer = GetOptionFromOptionsDialog(false, 2, options, QStringLiteral("Настройка"), QString(), 0,
                                                  QString(), false, 0,
                                                  QStringLiteral("Была выбрана другая таможенная версия"))
                           .toInt();
    if (answer == 1)
        m_versions->Save();
    else if (answer != 0)
        MsgBox(QStringLiteral("(Ошибка выбора опции)"), MessageSeam::Exclamation);
}

void frmCustDbfParams::okClicked()
{
    if (m_versions) {
        // On true the window stays open: the combo is set to the active version and the forms are
        // rebuilt for it, so the user sees the result and has to press OK again.
        if (m_versions->ChangeVersionToActual(std::nullopt, false, false, &NoVersionCheckFurther())) {
            {
                const QSignalBlocker blocker(cmbVersion);
                m_versions->SelectActiveInCombo(cmbVersion);
            }
            SchemesListRefill();
            return;
        }
        if (!m_versions->ActiveVersionIsSaved())
            askToRememberVersion();
    }
    // A refused folder leaves the window open with m_resultOk still false, and FilesDir is not
    // changed.
    if (!zavUtilities::CheckDirectoryWritable(txtDir->text(), true))
        return;
    FilesDir = txtDir->text();
    // Where the format was not offered, the user's choice for the declarations stays.
    if (m_choiceOffered) {
        // For id 4, for example, the box was forced to DBF, so storing m_xmlSelected would
        // overwrite an XML setting that the user never touched here.
        ConfigClass::CustomsXml(m_xmlSelected);
        ConfigClass::ModeAskResultFileTitle(m_modeAskResultFileTitle);
    }
    m_resultOk = true;
    QDialog::done(QDialog::Accepted);
}
