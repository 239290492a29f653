#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;
class QRadioButton;

// "Удаление товаров": the current item or a range of items "C" .. "По".
class DelGoodsForm : public QDialog
{
public:
    explicit DelGoodsForm(QWidget *parent = nullptr);

    qint16 FromGoods = 0;
    qint16 ToGoods = 0;
    bool DelCurrGoods = false;
    bool isCancel = false;

    QRadioButton *optGoods_0 = nullptr; // "Текущий товар"
    QRadioButton *optGoods_1 = nullptr; // "Несколько товаров"
    QLineEdit *txtFrom = nullptr;
    QLineEdit *txtTo = nullptr;
    QPushButton *Command1_0 = nullptr; // ОК
    QPushButton *Command1_1 = nullptr; // Отмена

    void ShowModal();
    void Command1_Click(int index);

    using Answerer = std::function<void(DelGoodsForm &)>;
    static void setAnswerer(Answerer answerer);

private:
    void buildLayout();
    void optGoods_Click();
};
