#pragma once

#include <QDialog>

#include <functional>

class QListWidget;
class QPushButton;

// "Выбор таможен": the offices that share the short name of a tip, one line
// each with the office's Counter kept as the line's data; "ОK" closes it and
// the caller reads the selected line.
class frmCustomsChoice : public QDialog
{
    Q_OBJECT
public:
    explicit frmCustomsChoice(QWidget *parent = nullptr);

    void addOffice(const QString &line, qint64 counter);
    int count() const;
    // The Counter of the selected line; 0 when none is selected.
    qint64 selectedCounter() const;
    // Shows the window modally (through the answerer a test installs).
    void showModal();

    using Answerer = std::function<void(frmCustomsChoice &)>;
    static void setAnswerer(Answerer answerer);

    QListWidget *TipsList = nullptr;
    QPushButton *Command1 = nullptr;
};
