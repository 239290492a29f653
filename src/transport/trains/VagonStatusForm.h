#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLineEdit;
class QRadioButton;

// "Изменить статус вагона": the processing status of a wagon (0 to 4) with a
// text of details. It only answers its caller, which writes the wagons.
class VagonStatusForm : public QDialog
{
    Q_OBJECT
public:
    explicit VagonStatusForm(QWidget *parent = nullptr);

    // Set by the caller before ShowModal; read after it.
    qint16 iStatus = 0;
    QString sDetails;
    bool OK = false;

    // Loads the status and details and shows the dialog modally (an installed answerer gets it).
    void ShowModal();
    using Answerer = std::function<void(VagonStatusForm &)>;
    static void setAnswerer(Answerer answerer);

    void cmdOK_Click();
    // F4 or a double click in the details: the details already given to wagons, to choose from.
    void ChooseDetails();

    QRadioButton *option(int index) const { return m_options[index]; }
    QLineEdit *details() const { return m_details; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load();

    QRadioButton *m_options[5] = {};
    QLineEdit *m_details = nullptr;
};
