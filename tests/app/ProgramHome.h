#pragma once

#include "support/ScriptedAnswerer.h"
#include "support/SheetCounter.h"
#include "support/TempHome.h"

#include "foundation/grid/TDBGrid.h"

#include <QDateTime>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

#include <gtest/gtest.h>

class QENMDIForm;
class QWidget;
class TdFormGeneral;

// The whole program started in a fresh home (workplace "01" of customs post
// 10210000, 19 December 2026) with every subsystem wired as the program
// wires it; dialogs are answered by the test, never by a human. The test
// program runs on a 1280x1024 screen, so the program takes the scale a fresh
// install takes there (160 %) and document forms are scaled as a user sees them.
class ProgramHome : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The workstation's printers before the start: "Лазерный", the default.
    virtual void installPrinters();

    QENMDIForm &window() const { return *m_window; }
    // The declaration form the main window shows, or null.
    TdFormGeneral *declarationForm() const;
    // A main-window command by its name ("cmdTovar_3", "mnuFileOpen_0").
    void trigger(const char *name);

    // "Новый..." for a kind; the number the new document got.
    QString newDocument(int kind);
    // "+" of the goods buttons, answered "с чистого листа".
    void addGoodsItem();
    // A new export declaration with box 18 and goods "Товар 1" .. "Товар <goods>", saved; its number.
    QString typeDeclaration(int goods);
    // "Открыть..." answered in the journal chooser by choosing the number.
    void openFromJournal(const QString &nd);
    // Runs a main-window command that shows the journal chooser; once it has
    // loaded its journal, act works on it and the choice is accepted (or
    // cancelled). False when no chooser was shown.
    bool answerChooser(const char *command, const std::function<void(class ChoiceDocForm &)> &act, bool accept = true);
    // Marks the chooser's rows of those numbers, as the user does with the mouse.
    static void markInChooser(class ChoiceDocForm &chooser, const QStringList &numbers);
    // Closes every document window and lets the closed ones go.
    void closeDocumentWindows();
    // The settings dialog answered by changing what set does, then OK.
    void changeSettings(const std::function<void(class ConfigForm &)> &set);

    QVariant stored(const QString &sql, const QVariantList &values = {}) const;
    int count(const QString &sql, const QVariantList &values = {}) const;

    // A box of the form by its control name.
    template <class Box> Box *box(const char *name) const
    {
        return qobject_cast<Box *>(control(name));
    }
    QWidget *control(const char *name) const;

    // Types into a box as a user does: focus, select all, keys as a keyboard sends them
    // (Key_Period for ".", Key_A for "a"; a line feed is the Enter key).
    static void type(QWidget *box, const QString &keys);
    // The key a keyboard sends for a character: its own key for ASCII, the capital for a Cyrillic letter.
    static Qt::Key keyOf(QChar ch);
    static void click(QWidget *box);
    // Ticks or clears the declaration form's "для XML" boxes with a click on one of them, as a user
    // does (every box follows it); ticked, the offer to move the filled boxes is answered No.
    void setXmlMode(bool on, const char *name = "chkXmlView_1");
    // Types a new row into a grid cell by cell from its add-new row, as a user does with the mouse and
    // the keys; the row is written on leaving it.
    static void typeGridRow(TDBGrid *grid, const QList<QPair<QString, QString>> &cells);
    // The text of a grid's rows as "field=value" lists, row by row.
    static QStringList gridRows(TDBGrid *grid, const QStringList &fields);

    static void settle();

    TempHome home {QDateTime(QDate(2026, 12, 19), QTime(9, 45))};
    ScriptedAnswerer answers;
    // The printer of the program's runs, and how many runs were previewed.
    SheetCounter sheets {home.filePath(QStringLiteral("printed"))};
    int previews = 0;
    // The splash texts of the start-up.
    QStringList splash;
    // The main window's state and place as the start left them.
    Qt::WindowStates startState;
    QRect startGeometry;

    // The program folder is the one the build gives the program (<build>/share/zilmor, as make run finds it)
    // rather than the test's own copy of the shipped files; set before SetUp.
    bool builtProgramFolder = false;

private:
    QENMDIForm *m_window = nullptr;
};

inline QString u(const char *text) { return QString::fromUtf8(text); }
