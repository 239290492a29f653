#pragma once

#include "foundation/db/DataControl.h"

#include <QDialog>
#include <QString>

#include <memory>

class Database;
class MainGridClass;
class QLabel;
class QLineEdit;
class QPushButton;
class Recordset;
class TDBGrid;

// The volumes assistant: the volumes of the cargo compartments of the
// vehicles, kept one per row of the archive table TranspVolumes for the
// current document, and the box text composed of them with a delimiter.
//
// The caller sets TextMaxLength and TextualList, shows the dialog modally and,
// when UserActOk, writes TextualList back into its box.
class frmAssistantTextualList : public QDialog
{
    Q_OBJECT
public:
    // The document whose volumes are kept; by default the archive and the
    // current document of the main window.
    struct Document
    {
        Database *db = nullptr;
        QString nd;
        int docType = 0;
    };
    static Document currentDocument();

    explicit frmAssistantTextualList(QWidget *parent = nullptr, const Document &document = currentDocument());
    ~frmAssistantTextualList() override;

    static bool NoRecords(const Recordset *rs);
    void DataRefresh();
    static void CurrentRecord(Recordset *rs);
    bool UserActOk() const { return m_userActOk; }
    QString TextualList() const;
    void setTextualList(const QString &text);
    void setTextMaxLength(int length);
    void setTranspCount(int count);
    int TranspCount() const { return m_transpCount; }
    // The delimiter of a list of numbers written in a text.
    static QString FirstNonNumericTillNumeric(const QString &text);

    TDBGrid *grid() const { return m_grid; }
    DataControl &data() { return m_data; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void connectGrid();
    void renumber();
    int nextCounter();
    void composeText();
    void showRowCount();
    void showOverflow();
    bool readVolumesFromText(const QString &text, const QString &delimiter);
    void commitPendingRow();
    void afterRowSaved();
    void onBeforeUpdate(bool &Cancel);
    void onKeyDown(int &KeyCode, int &Shift);
    void onKeyPress(int &KeyAscii);
    void onOk();
    bool hasRows() const;

    Document m_document;
    DataControl m_data;
    std::unique_ptr<Recordset> m_nextCounter;
    std::unique_ptr<MainGridClass> m_gridHelper;
    TDBGrid *m_grid = nullptr;
    QLineEdit *txtDelimiter = nullptr;
    QLineEdit *txtResult = nullptr;
    QLabel *lblRowCount = nullptr;
    QLabel *lblTranspCount = nullptr;
    QLabel *lblOverflow = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    int m_textMaxLength = 0;
    int m_transpCount = 0;
    bool m_userActOk = false;
    bool m_savePending = false;
};
