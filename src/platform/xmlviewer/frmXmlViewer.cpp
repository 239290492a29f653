/*
 * Shows the XML files of one folder beside the text of the selected one, and runs a
 * caller-supplied check on it. open and goToFolder set m_folder and refill the list through
 * listFolder; a change of the current row, by the user or by open, fires currentTextChanged, which
 * leads to showFile. showFile sets m_file, the path that checkShownFile later hands to the
 * checker. Findings come from that check or from setFindings, so a caller with known findings must
 * set them after open, because showFile clears the label.
 */
#include "platform/xmlviewer/frmXmlViewer.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace ZAVXMLViewer {

namespace {

// A file beyond this is shown cut, so that the window opens at once.
constexpr qint64 kShownBytes = 4 * 1024 * 1024;

// Made without a parent: the dialog becomes its parent once the row holding it is added to the
// dialog's layout.
QPushButton *button(const QString &caption, const char *name)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

frmXmlViewer::frmXmlViewer(const Checker &check, QWidget *parent) : QDialog(parent), m_check(check)
{
    setObjectName(QStringLiteral("frmXmlViewer"));
    setWindowTitle(QStringLiteral("Просмотр XML"));
    resize(900, 600);
    m_folderLabel = new QLabel;
    m_folderLabel->setObjectName(QStringLiteral("lblFolder"));
    m_files = new QListWidget;
    m_files->setObjectName(QStringLiteral("lstFiles"));
    m_text = new QPlainTextEdit;
    m_text->setObjectName(QStringLiteral("txtXml"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_findings = new QLabel;
    m_findings->setObjectName(QStringLiteral("lblFindings"));
    m_findings->setWordWrap(true);
    m_findings->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *splitter = new QSplitter;
    splitter->addWidget(m_files);
    splitter->addWidget(m_text);
    splitter->setStretchFactor(1, 3);

    auto *folderButton = button(QStringLiteral("Папка..."), "cmdFolder");
    auto *checkButton = button(QStringLiteral("Проверить"), "cmdCheck");
    auto *closeButton = button(QStringLiteral("Закрыть"), "cmdClose");
    auto *top = new QHBoxLayout;
    top->addWidget(m_folderLabel, 1);
    top->addWidget(folderButton);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_findings, 1);
    bottom->addWidget(checkButton);
    bottom->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);

    connect(folderButton, &QPushButton::clicked, this, &frmXmlViewer::chooseFolder);
    connect(checkButton, &QPushButton::clicked, this, &frmXmlViewer::checkShownFile);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    // The name is empty when the list has no current row; without the test, the folder's own path
    // would be opened as a file.
    connect(m_files, &QListWidget::currentTextChanged, this, [this](const QString &name) {
        if (!name.isEmpty())
            showFile(QDir(m_folder).filePath(name));
    });
}

void frmXmlViewer::open(const QString &path, const QString &file)
{
    // path wins when both are given. With path "/d/a.xml" the folder becomes "/d" and file is
    // ignored; with path "/d" file just picks the row.
    const QFileInfo info(path.isEmpty() ? file : path);
    QString first = file;
    if (info.isDir()) {
        m_folder = info.absoluteFilePath();
    } else {
        m_folder = info.absolutePath();
        first = info.absoluteFilePath();
    }
    listFolder();
    if (!first.isEmpty()) {
        const QString name = QFileInfo(first).fileName();
        // MatchFixedString ignores case, so "A.XML" finds "a.xml". A name the list lacks, such as
        // one with another extension, is shown straight from its path with no row selected.
        const QList<QListWidgetItem *> found = m_files->findItems(name, Qt::MatchFixedString);
        if (!found.isEmpty())
            m_files->setCurrentItem(found.first());
        else
            showFile(first);
    }
}

void frmXmlViewer::goToFolder(const QString &folder)
{
    // A path that is no folder changes nothing: the present folder and file stay.
    if (!QFileInfo(folder).isDir())
        return;
    m_folder = QFileInfo(folder).absoluteFilePath();
    // With m_file empty, checkShownFile does nothing until a file of the new folder is picked.
    m_file.clear();
    m_text->clear();
    m_findings->clear();
    listFolder();
}

void frmXmlViewer::setFindings(const QString &findings)
{
    m_findings->setText(findings);
}

QString frmXmlViewer::text() const
{
    return m_text->toPlainText();
}

QString frmXmlViewer::findings() const
{
    return m_findings->text();
}

void frmXmlViewer::listFolder()
{
    m_folderLabel->setText(QDir::toNativeSeparators(m_folder));
    // Without the blocker, clearing the list could fire currentTextChanged and load a file while
    // the list is being rebuilt.
    const QSignalBlocker blocker(m_files);
    m_files->clear();
    const QDir dir(m_folder);
    m_files->addItems(dir.entryList({QStringLiteral("*.xml"), QStringLiteral("*.XML")}, QDir::Files, QDir::Name));
}

void frmXmlViewer::showFile(const QString &file)
{
    // Set before the file is opened, so a file that cannot be read still counts as the one shown
    // and can be checked.
    m_file = file;
    m_findings->clear();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        m_text->setPlainText(QString());
        m_findings->setText(QStringLiteral("Файл не читается: ") + QDir::toNativeSeparators(file));
        return;
    }
    // A cut at the limit may fall inside a multi-byte character, which then shows as a replacement
    // character. The checker gets the path, not this text, so the cut does not affect it.
    m_text->setPlainText(QString::fromUtf8(f.read(kShownBytes)));
    setWindowTitle(QStringLiteral("Просмотр XML - ") + QFileInfo(file).fileName());
}

void frmXmlViewer::checkShownFile()
{
    // Calling an empty std::function would throw, hence the test of m_check.
    if (!m_file.isEmpty() && m_check)
        setFindings(m_check(m_file));
}

void frmXmlViewer::chooseFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Папка XML-файлов"), m_folder);
    if (!folder.isEmpty())
        goToFolder(folder);
}

} // namespace ZAVXMLViewer
