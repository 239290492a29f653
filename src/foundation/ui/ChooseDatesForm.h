#pragma once

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class Database;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Параметры для отбора ГТД": the period and the workplace (or all
// workplaces) of the documents the document chooser looks for.
class ChooseDatesForm : public QDialog
{
public:
    explicit ChooseDatesForm(QWidget *parent = nullptr);
    ~ChooseDatesForm() override;

    // The archive whose workplaces are offered; set before ShowModal.
    Database *ArchiveDb = nullptr;

    QDate DateFrom;
    QDate DateTo;
    QString WP; // a workplace id, or "*" for all
    bool OK = false;

    std::array<QLineEdit *, 2> tDate{};
    std::array<QRadioButton *, 2> optWP{};
    QComboBox *cmbWP = nullptr;
    std::array<QPushButton *, 2> Command1{}; // ОК, Отмена

    // The workplace of an archive number: the two characters after its last "/".
    static QString WorkPlaceOfNumber(const QString &nd);

    // Fills the workplaces from the archive and shows today in both boxes.
    void Load();
    void ShowModal();
    void Command1_Click(int index);

    using Answerer = std::function<void(ChooseDatesForm &)>;
    static void setAnswerer(Answerer answerer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void loadWorkPlaces();
    bool formKey(int key, Qt::KeyboardModifiers modifiers);
};
