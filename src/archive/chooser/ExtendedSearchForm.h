#pragma once

#include "archive/chooser/clsExtendedSearch.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class Database;
class ExtendedSearchHost;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class Recordset;

// "Расширенный поиск": looks for a text in every field of the tables of a
// document kind, one match at a time, table by table and field by field,
// shows where it was found and tells the window that opened it, which moves
// its journal to the document.
class ExtendedSearchForm : public QDialog
{
public:
    explicit ExtendedSearchForm(QWidget *parent = nullptr);
    ~ExtendedSearchForm() override;

    ExtendedSearchHost *ParentForm = nullptr;

    QLabel *lblSearch = nullptr;
    QLineEdit *txtSearch = nullptr;
    QLabel *lblTables = nullptr;
    QListWidget *lstTables = nullptr;
    QPushButton *cmdSelectAll = nullptr;
    QPushButton *cmdUnselectAll = nullptr;
    QLabel *lblResult = nullptr;
    QPlainTextEdit *txtResult = nullptr;
    QPushButton *cmdSearch = nullptr;
    QPushButton *cmdClose = nullptr;

    // Asks the parent for the database and the sections and fills the list;
    // false when the search cannot start (the message has been shown).
    bool Load();
    void ShowModal();
    // "Поиск" / "Следующий": one step to the next match.
    void cmdSearch_Click();
    void cmdClose_Click();

    using Answerer = std::function<void(ExtendedSearchForm &)>;
    static void setAnswerer(Answerer answerer);

    // Opens the dialog for a parent, modally.
    static void ShowExtendedSearch(ExtendedSearchHost *parent, QWidget *parentWidget = nullptr);

private:
    void buildControls();
    void layoutControls();
    QString initError() const;
    void fillSectionList();
    void prepareNewSearch();
    bool openSection();
    void closeSection();
    bool nextField();
    bool nextSection();
    bool isSectionSelected(int section) const;
    void takeCriteria();
    bool findMatch(bool first);
    void findFieldsWithMatches();
    void showMatch();
    QString searchText() const;

    Database *m_db = nullptr;
    QList<clsExtendedSearch> m_tables;
    std::unique_ptr<Recordset> m_rs;      // the current section's rows
    std::unique_ptr<Recordset> m_matches; // rows of the current field that hold the text
    QVector<char> m_fieldMayMatch;        // per field of the current section; empty: unknown
    int m_section = -1;
    int m_field = -1;
    QString m_criteria;
    bool m_newSearch = false;
    bool m_initError = false;
    bool m_tableError = false;
};
