#pragma once

#include <QDialog>

#include <functional>

class QPushButton;

// "Конвертировать из Кварнис": the user picks what a Kvarnis file is converted
// from, a declaration or the transit document of the main window's journal.
class ConvertFromForm : public QDialog
{
public:
    explicit ConvertFromForm(QWidget *parent = nullptr);

    // "Из ГТД", "Из ВТТ" (or "Из TIR" in the TIR journal), "Отмена".
    QPushButton *Command1[3] = {nullptr, nullptr, nullptr};
    // The index of the button pressed; 2 after loading, so closing the window counts as "Отмена".
    int ReturnedButton = 2;

    // Captions the second button after the main window's kind (9 transit, 10 TIR).
    void Load(int MainKind);
    // Load with the main window's current kind, then the dialog modally; ReturnedButton.
    int ShowModal();

    using Answerer = std::function<void(ConvertFromForm &)>;
    static void setAnswerer(Answerer answerer);
};
