#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// A small status form with its own label; showing a status writes it to the
// main window's status line.
class frmStatus : public QWidget
{
    Q_OBJECT
public:
    explicit frmStatus(QWidget *parent = nullptr);

    void ShowStatusForm(const QString &status);
    void HideStatusForm();

    QString Status() const;
    void setStatus(const QString &status);

    QLabel *lblStatus = nullptr;
};
