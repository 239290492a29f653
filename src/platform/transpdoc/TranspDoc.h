#pragma once

#include "platform/converter/ConvUnit.h"

#include <QDialog>
#include <QString>
#include <QVariant>

#include <memory>

class QPlainTextEdit;

// The maker's transport-document program (stand-in). Installed in a folder of its own (the
// maker's program list names it, ProductID "TD"): setup.ini with its version, DOCUMENTS/ with the
// configuration files of its document types, DOCUMENTS/TRANSFORM/ with the transformations from
// other programs' schemes, XSD_SCHEMES/ with its own scheme. Its documents lie in the user's data
// folder, zilmor-transpdoc/DATA/<DOCID>.xml.
namespace TranspDoc {

// The window the program shows a document in (one, reused).
class DocumentWindow : public QDialog
{
    Q_OBJECT
public:
    explicit DocumentWindow(QWidget *parent = nullptr);
    void showDocument(const QString &title, const QString &text);
    QString text() const;

private:
    QPlainTextEdit *m_text = nullptr;
};

// The program's automation object.
class Application
{
public:
    static constexpr int gcOK = 0;
    static constexpr int gcNotReady = 1;

    explicit Application(const QString &folder);
    // gcOK once the program has started (setup.ini [TD] StartSeconds after the object was made).
    int IsReady() const;
    // gcOK when the document of that id exists; the configuration names its type.
    int OpenDocument(const QString &configName, const QVariant &id);
    // Shows the document opened last in the program's window.
    void ShowWindow();
    QString openedDocument() const { return m_opened; }

private:
    QString m_folder;
    qint64 m_readyAt = 0;
    QString m_opened;
    QString m_openedType;
};

// The program's converter unit: it takes documents of its scheme (TDCMR: CMR with its goods
// CMRGOODS), numbers them and keeps each as a file once the transfer ends as done.
std::unique_ptr<IConvApp> CreateUnit(const QString &folder);
std::unique_ptr<Application> CreateApplication(const QString &folder);

// The file of a document of the program.
QString DocumentPath(const QString &folder, const QVariant &id);
// The window shown last, or nullptr.
DocumentWindow *shownWindow();

} // namespace TranspDoc
