#pragma once

#include <QDialog>

class DispJep;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;

// The preview of a run: the sheets as they will print (drawn by the same routine as
// the printout), fitted to the window, with zoom and paging and the sheet's number;
// "Изменить значения..." edits the shown sheet's values (kept in its view), and printing.
class JepPreview : public QDialog
{
    Q_OBJECT
public:
    explicit JepPreview(DispJep &engine, QWidget *parent = nullptr);
    ~JepPreview() override;
    static void run(DispJep &engine);

    void editValues();
    void printSheets();
    // Draws the run's sheets on the printer, one sheet a page: what the view shows.
    void paintSheets(QPrinter *printer);

    QPrintPreviewWidget *view() const { return m_view; }
    // "Лист 2 из 3"
    QString pageText() const;

private:
    void addTools();
    void showPage();

    DispJep &m_engine;
    QPrinter *m_printer;
    QPrintPreviewWidget *m_view;
    QLabel *m_page = nullptr;
};
