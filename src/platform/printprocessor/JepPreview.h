#pragma once

#include <QDialog>

class DispJep;
class QPrintPreviewWidget;
class QPrinter;

// The preview of a run: the sheets as they will print, "Изменить значения..."
// to edit the shown sheet's values (kept in its view), and printing.
class JepPreview : public QDialog
{
    Q_OBJECT
public:
    explicit JepPreview(DispJep &engine, QWidget *parent = nullptr);
    ~JepPreview() override;
    static void run(DispJep &engine);

    void editValues();
    void printSheets();

private:
    DispJep &m_engine;
    QPrinter *m_printer;
    QPrintPreviewWidget *m_view;
};
