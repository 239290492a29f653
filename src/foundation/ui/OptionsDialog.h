#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// A choice among options: one option button per item, OK, an optional
// Cancel and an optional "do not ask again" box. The caller sets the public
// variables, shows the dialog and reads iOption, sTag and NoDlgInFuture.
class OptionsDialog : public QDialog
{
public:
    explicit OptionsDialog(QWidget *parent = nullptr);
    ~OptionsDialog() override;

    QString sDialogCaption = QStringLiteral("Сделайте выбор");
    QString sFrameCaption;
    QString sProlog;
    int iOptionCount = 1;
    QString sOptionCaptions; // items separated by tabs
    QString sOptionTags;     // items separated by tabs
    bool InitByTag = false;
    bool NoDlgInFuture = false;
    int CancelMode = 0;      // 0: no Cancel button
    int iOption = 0;
    QString sTag;

    // Builds the controls from the public variables.
    void Load();

    QGroupBox *Frame1 = nullptr;
    QList<QRadioButton *> Option1;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QCheckBox *chkNoDlgInFuture = nullptr;
    QLabel *lblProlog = nullptr;

    // A test's answerer: it gets the loaded dialog and presses its buttons.
    using Answerer = std::function<void(OptionsDialog &)>;
    static void setAnswerer(Answerer answerer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout(const QStringList &captions);
    void selectInitial(const QStringList &tags);
    void OKButton_Click();
    void CancelButton_Click();

    QStringList m_tags;
    bool m_checkBoxWanted = false;
};

// The chosen option's tag (a text) when bReturnTag, else its index. Cancel
// gives iCancelMode as the index and the empty tag. vInitVar is the initial
// choice: a tag when bInitByTag, else an index. Given bNoDlgInFuture, the
// check box is shown and its state comes back there.
QVariant GetOptionFromOptionsDialog(bool bReturnTag, int iiOptionCount, const QString &ssOptionCaptions,
                                    const QString &ssDialogCaption = QString(),
                                    const QString &ssFrameCaption = QString(), int iCancelMode = 0,
                                    const QString &ssOptionTags = QString(), bool bInitByTag = false,
                                    const QVariant &vInitVar = QVariant(), const QString &ssProlog = QString(),
                                    bool *bNoDlgInFuture = nullptr);
