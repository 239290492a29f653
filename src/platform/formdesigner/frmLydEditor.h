#pragma once

#include "foundation/ui/DialogSeam.h"

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QWidget;
class TDForm;

// "Заполнение документа": a document filled in on its printed form. The form
// set of a prefix lies in the program's Forms folder: <prefix>.cfg.xml (the
// designer's configuration), <prefix>.clr.xml (the empty document) and
// <prefix>.lyd (the layout).
class frmLydEditor : public QDialog
{
    Q_OBJECT
public:
    explicit frmLydEditor(QWidget *parent = nullptr);
    ~frmLydEditor() override;

    // Edits the document of the form set sDocFilePrefix; sDocXML gives the
    // data ("" the empty document) and receives the edited XML when the
    // result is true. The number, date, caption and period are not used.
    static bool NewDoc(const QString &sDocFilePrefix, QString &sDocXML, const QString &sDocNum, const QString &sDocDate,
                       bool bAutoFillRequired, const QString &sAutoFillDocCargoesList,
                       const QString &sDocCaption = QString(), const QString &sDocBeginDate = QString(),
                       const QString &sDocEndDate = QString());

    // A test answers the shown form through this.
    using Answerer = DialogSeam::Answerers<frmLydEditor>::Answerer;
    static void setAnswerer(Answerer answerer) { DialogSeam::Answerers<frmLydEditor>::install(std::move(answerer)); }

    TDForm *DocEditor = nullptr;
    QWidget *pctStatus = nullptr;
    QLabel *lblStatus = nullptr;
    QFrame *shpStatus = nullptr;
    QLabel *InsOwr = nullptr;
    QFrame *shpInsOwr = nullptr;

    bool isSaved() const { return m_saved; }
    bool isLoaded() const { return m_loaded; }
    QString cargoes() const { return m_cargoes; }

    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool setFormSet(const QString &prefix);
    bool loadData(const QString &given);
    bool Form_Load();
    bool Form_QueryUnload();
    void DocEditor_StatusChanged();
    void DocEditor_FieldEditRequested();
    void AutoFill() {} // no document of the program is filled automatically
    static void AfterEditor() {}

    QString m_prefix;
    QString m_cfgPath;
    QString m_clrPath;
    QString m_lydPath;
    QString m_xml;
    bool m_readOnly = false;
    bool m_saved = false;
    QString m_cargoes;
    bool m_loaded = false;
};
