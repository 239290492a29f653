/*
 * Runs the dialog in which a document is filled in on its form. NewDoc drives it all: it finds the
 * form set, takes the given XML or the empty document, loads both into the designer, shows the
 * dialog and hands the edited XML back. The designer reports through two signals, one for the
 * status line and one asking for a field's new text. Edits reach m_xml only while the dialog is
 * closing, and m_saved, not the dialog's result code, tells NewDoc whether there is anything to
 * return.
 */
#include "platform/formdesigner/frmLydEditor.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/system/AppFolders.h"
#include "foundation/text/mdlDirAndFileUtilities.h"
#include "foundation/ui/frmAskParams.h"
#include "platform/formdesigner/TDForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QStringDecoder>

namespace {
constexpr int kStatusHeight = 22;
constexpr int kStatusLeft = 2;
constexpr int kInsWidth = 40;

// Form_Load applies both lists once the designer is initialized.
const int kCommandsOff[] = {TDForm::MoveField, TDForm::ResizeField, TDForm::AddField, TDForm::DeleteField,
                            TDForm::FieldProperties, TDForm::SaveLayout};
const int kCommandsOn[] = {TDForm::Print, TDForm::Preview, TDForm::NextField};
// The empty document is read as ANSI text, unless it is an XML file in UTF-8
// (declared so, or without a declaration and valid UTF-8): its Russian texts
// would be garbled otherwise.
QString readEmptyDocument(const QString &path)
{
    QString text;
    if (!mdlDirAndFileUtilities::LoadTextFile(path, text))
        return {};
    // The declaration itself is plain ASCII, so it can be matched in the text already read as
    // ANSI.
    static const QRegularExpression declared(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']+)"));
    const QRegularExpressionMatch m = declared.match(text);
    const QString encoding = m.hasMatch() ? m.captured(1).toLower() : QString();
    if (!encoding.isEmpty() && encoding != QLatin1String("utf-8"))
        return text;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return text;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(file.readAll());
    // Bytes that are not valid UTF-8 mean the file was ANSI after all, so the first reading is
    // kept.
    return utf8.hasError() ? text : decoded;
}

} // namespace

frmLydEditor::frmLydEditor(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Заполнение документа"));
    DocEditor = new TDForm(this);
    pctStatus = new QWidget(this);
    shpStatus = new QFrame(pctStatus);
    shpStatus->setFrameShape(QFrame::StyledPanel);
    lblStatus = new QLabel(QStringLiteral("Статус"), pctStatus);
    shpInsOwr = new QFrame(pctStatus);
    shpInsOwr->setFrameShape(QFrame::StyledPanel);
    InsOwr = new QLabel(QStringLiteral("ВСТ"), pctStatus);
    InsOwr->setAlignment(Qt::AlignCenter);
    connect(DocEditor, &TDForm::statusChanged, this, &frmLydEditor::DocEditor_StatusChanged);
    connect(DocEditor, &TDForm::fieldEditRequested, this, &frmLydEditor::DocEditor_FieldEditRequested);
    resize(900, 700);
}

frmLydEditor::~frmLydEditor() = default;

// All three files must exist, and the first one missing is named in the message. The layout is
// only checked here; the designer opens the one its configuration names.
bool frmLydEditor::setFormSet(const QString &prefix)
{
    const QString folder = QDir(AppFolders::programDir()).filePath(QStringLiteral("Forms"));
    m_prefix = prefix;
    m_cfgPath = QDir(folder).filePath(prefix + QStringLiteral(".cfg.xml"));
    m_clrPath = QDir(folder).filePath(prefix + QStringLiteral(".clr.xml"));
    m_lydPath = QDir(folder).filePath(prefix + QStringLiteral(".lyd"));
    for (const QString &path : {m_cfgPath, m_clrPath, m_lydPath})
        if (!QFile::exists(path)) {
            MsgBox(QStringLiteral("Ошибка: не найден файл ") + path, MessageSeam::Critical);
            return false;
        }
    m_loaded = true;
    return true;
}

bool frmLydEditor::loadData(const QString &given)
{
    QString xml = given;
    if (xml.isEmpty())
        xml = readEmptyDocument(m_clrPath);
    if (xml.isEmpty()) {
        MsgBox(QStringLiteral("Ошибка при загрузке данных из файла ") + m_clrPath, MessageSeam::Critical);
        return false;
    }
    // Shortens only line ends directly before a tag: "</a>\r\n<b>" becomes "</a>\n<b>", while a
    // line break followed by text or spaces stays as it was.
    m_xml = xml.replace(QStringLiteral("\r\n<"), QStringLiteral("\n<"));
    return true;
}

// sDocXML is written only on the way to returning true; after a failure or a closing without
// changes the caller's text is untouched.
bool frmLydEditor::NewDoc(const QString &sDocFilePrefix, QString &sDocXML, const QString &, const QString &,
                          bool bAutoFillRequired, const QString &sAutoFillDocCargoesList, const QString &,
                          const QString &, const QString &)
{
    frmLydEditor form;
    if (!form.setFormSet(sDocFilePrefix) || !form.loadData(sDocXML))
        return false;
    if (bAutoFillRequired)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool loaded = form.Form_Load();
    if (bAutoFillRequired) {
        form.m_cargoes = sAutoFillDocCargoesList;
        if (loaded)
            form.AutoFill();
        // Override cursors stack, so this one is taken off before the early return below, whether
        // or not loading worked.
        QApplication::restoreOverrideCursor();
    }
    if (!loaded)
        return false;
    DialogSeam::Answerers<frmLydEditor>::run(form);
    if (!form.m_saved)
        return false;
    AfterEditor();
    sDocXML = form.m_xml;
    return true;
}

// The form set goes into the designer; a configuration, layout or document
// it cannot take is shown and the editor is not opened.
bool frmLydEditor::Form_Load()
{
    lblStatus->clear();
    DocEditor->setConfigPath(m_cfgPath);
    DocEditor->setReadOnly(m_readOnly);
    bool ok = DocEditor->initialize();
    if (ok) {
        // The fit command needs no enabling, so it can come before the command lists. The document
        // goes in last because loading it needs the configuration read by initialize.
        DocEditor->runCommandText(QStringLiteral("ExecuteCommand(32954)"));
        for (int command : kCommandsOff)
            DocEditor->enableCommand(false, command);
        for (int command : kCommandsOn)
            DocEditor->enableCommand(true, command);
        ok = DocEditor->loadXml(m_xml);
    }
    if (!ok) {
        MsgBox(DocEditor->errorText(), MessageSeam::Critical);
        // Makes Form_QueryUnload let the dialog go without asking the designer for XML.
        m_loaded = false;
    }
    return ok;
}

// The changes are taken over each time the user closes a changed document;
// the document stays changed until the designer lets it close, so a closing
// it refused is taken over again at the next attempt.
bool frmLydEditor::Form_QueryUnload()
{
    if (!m_loaded)
        return true;
    DocEditor->endEdit();
    // An unchanged document closes at once, with no check of required fields and with m_saved as
    // it was.
    if (!DocEditor->changed() || m_readOnly)
        return true;
    // The XML is taken before the designer is asked, so m_xml holds the edits even when closing is
    // refused.
    DocEditor->getXml(true, m_xml);
    m_saved = true;
    if (DocEditor->closeState() != -1)
        return false;
    DocEditor->setChanged(false);
    return true;
}

// Accepting, rejecting, Escape and the window's close button all end up here in QDialog; leaving
// out the base call keeps the dialog open.
void frmLydEditor::done(int result)
{
    if (Form_QueryUnload())
        QDialog::done(result);
}

void frmLydEditor::DocEditor_StatusChanged()
{
    lblStatus->setText(DocEditor->statusText());
    // The tooltip gives the full text when the label is too narrow for it.
    lblStatus->setToolTip(DocEditor->statusText());
    lblStatus->update();
}

void frmLydEditor::DocEditor_FieldEditRequested()
{
    const QString name = DocEditor->currentField();
    const qsizetype dot = name.indexOf(u'.');
    // The part after the first dot only decides whether there is a field to edit: "Cargo." leaves
    // nothing and is ignored. Reading and storing use the full name.
    const QString field = dot > 0 ? name.mid(dot + 1) : name;
    if (field.isEmpty())
        return;
    QString value = DocEditor->data().value(name);
    // An empty answer leaves the stored value as it is, just like a refused input box.
    if (!InputBox(value, windowTitle(), QString(), name) || value.isEmpty())
        return;
    DocEditor->data().setValue(name, value);
}

// Places the children by hand, as the dialog has no layout. At 900 x 700 the designer gets 900 x
// 678 above a 22 pixel strip; in the strip the status frame runs from 2 to 858 and the insert mark
// takes the 40 pixels after it. While minimized, the last placement is kept.
void frmLydEditor::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (isMinimized())
        return;
    const QRect area = rect();
    pctStatus->setGeometry(0, area.height() - kStatusHeight, area.width(), kStatusHeight);
    DocEditor->setGeometry(area.left(), area.top(), area.width(), area.height() - kStatusHeight);
    const int width = area.width() - 2 * kStatusLeft;
    shpStatus->setGeometry(kStatusLeft, 1, width - kInsWidth, kStatusHeight - 2);
    lblStatus->setGeometry(kStatusLeft + 2, 1, width - kInsWidth - 4, kStatusHeight - 2);
    shpInsOwr->setGeometry(kStatusLeft + width - kInsWidth, 1, kInsWidth, kStatusHeight - 2);
    InsOwr->setGeometry(kStatusLeft + width - kInsWidth, 1, kInsWidth, kStatusHeight - 2);
}
