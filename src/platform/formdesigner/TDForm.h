#pragma once

#include "platform/formdesigner/LydDocument.h"
#include "platform/printprocessor/FormFile.h"
#include "platform/printprocessor/PageModel.h"

#include <QSet>
#include <QWidget>

#include <functional>

class PageOutput;

// The document-form designer: draws a form file (*.lyd) with its fields
// filled from the document's XML through the configuration's bindings, walks
// the fields, prints and previews. Layout editing is not offered: its commands
// stay switched off.
class TDForm : public QWidget
{
    Q_OBJECT
public:
    // Command numbers.
    enum Command {
        Print = 32882,
        MoveField = 32883, ResizeField = 32884, AddField = 32885, DeleteField = 32886,
        Preview = 32887,
        FieldProperties = 32888,
        NextField = 32889,
        SaveLayout = 32890,
        FitPage = 32954,
    };

    explicit TDForm(QWidget *parent = nullptr);
    ~TDForm() override;

    void setConfigPath(const QString &path) { m_configPath = path; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    // Reads the configuration and its layout; false with errorText set.
    bool initialize();
    // Runs "ExecuteCommand(n)"; false for another text or a command switched off.
    bool runCommandText(const QString &text);
    bool runCommand(int command);
    void enableCommand(bool on, int command);
    bool isCommandEnabled(int command) const { return m_enabled.contains(command); }
    // Loads the document; false with errorText set when it does not fit the form.
    bool loadXml(const QString &xml);
    void endEdit() {}
    bool changed() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }
    // The document's XML, indented when asked.
    void getXml(bool indented, QString &xml) const { xml = m_document.toXml(indented); }
    // -1 when the document may be closed; else the number (from 1) of the
    // first required field left empty, which becomes the current field.
    int closeState();
    QString statusText() const { return m_status; }
    QString errorText() const { return m_error; }
    // "table.field" or "field" of the current field; "" when the form has none.
    QString currentField() const;
    void setCurrentField(const QString &name);

    // The document's values by field name; storing marks the document changed.
    class Data
    {
    public:
        explicit Data(TDForm &form) : m_form(form) {}
        bool setValue(const QString &field, const QString &text);
        QString value(const QString &field) const;

    private:
        TDForm &m_form;
    };
    Data &data() { return m_data; }

    // The sheets as they print, filled with the document's values.
    QVector<PrintedPage> pages() const;
    // Where printed sheets go; nullptr: the default printer.
    void setOutput(PageOutput *output) { m_output = output; }
    // The preview window; tests give their own.
    using PreviewRunner = std::function<void(TDForm &)>;
    void setPreviewRunner(PreviewRunner runner) { m_preview = std::move(runner); }
    bool print();
    double zoom() const { return m_zoom; }

Q_SIGNALS:
    void statusChanged();       // event 9: the status text changed
    void fieldEditRequested();  // event 11: the user asks to edit the current field

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Place { int page; int field; };
    void setStatus(const QString &text);
    QVector<Place> places() const;
    int pageOfCurrent() const;
    double dpi() const;
    void showPreview();
    void fitPage();

    QString m_configPath;
    bool m_readOnly = false;
    bool m_changed = false;
    DesignerConfig m_config;
    FormFile m_layout;
    LydDocument m_document;
    QSet<int> m_enabled;
    QString m_status;
    QString m_error;
    int m_current = -1; // index into places()
    double m_zoom = 1;
    bool m_fitPage = false; // the whole sheet is kept in view as the window is resized
    PageOutput *m_output = nullptr;
    PreviewRunner m_preview;
    Data m_data;
};
