#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for one or more parameters, each a labelled text box, and checks
// every value against its Like pattern(s) before it closes with OK.
class frmAskParams : public QDialog
{
public:
    explicit frmAskParams(QWidget *parent = nullptr);
    ~frmAskParams() override;

    QString sTitle;
    QString sPreface;
    QStringList cParams;                       // names, shown as labels
    QStringList cParamsTips;                   // a hint per parameter ("" none)
    QList<int> cParamsMaxLength;               // 0: no limit
    QVariantList cParamsLikeValidatingRule;    // a pattern text, a list of patterns, or nothing
    QString sClassifContextId;
    QStringList RetCollection;                 // values in the order of cParams
    bool IsOK = false;

    // The value returned for a parameter, by its name (any case).
    QString RetValue(const QString &name) const;

    void Load();
    void ShowModal();

    QLabel *lblPreface = nullptr;
    QGroupBox *Frame1 = nullptr;
    QList<QLabel *> Label1;     // element i for parameter i; element 0 unused
    QList<QLineEdit *> Text1;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    // A name containing "ДАТА" not followed by a letter or a digit.
    static bool IsDateParameter(const QString &name);
    // "пустое значение", "пробел", or the text in double quotes.
    static QString DescribeValue(const QString &text);

    using Answerer = std::function<void(frmAskParams &)>;
    static void setAnswerer(Answerer answerer);

    // F4 or a double click in box i: the calendar for a date parameter, else the
    // classifier picker of the parameter; the box has the focus again afterwards.
    void OpenPicker(int i);
    // The classifier context of parameter i: ";;" + name [+ "_" + sClassifContextId].
    QString ClassifObjectName(int i) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    bool validateBox(int i);
    void OKButton_Click();
    void CancelButton_Click();
};

// One parameter: True and the entered value in sValue after OK, False after Cancel.
bool InputBox(QString &sValue, const QString &ssTitle, const QString &ssPreface, const QString &ssParam,
              int iiMaxLen = 0, const QString &ssTip = QString(), const QVariant &vValidationRule = QVariant(),
              const QString &ssClassifContextId = QString());
