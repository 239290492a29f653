#pragma once

#include "documents/boxes/clsExtTextBox.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;
class QWidget;

// All multi-line boxes of one form, found by their data field. Active boxes
// take part in key handling, checks and text writes; disabled ones are kept
// aside until enabled again. A missing field name means the data field of
// the control that has the focus. Fields are compared exactly, case included,
// except in IsTextBoxInClass.
//
// Attach routes a box's key and focus events to these members, so a form
// needs nothing more than registering and attaching its boxes.
class clsFormExtTextBoxes : public QObject
{
    Q_OBJECT
public:
    using Field = std::optional<QString>;

    explicit clsFormExtTextBoxes(QObject *parent = nullptr);
    ~clsFormExtTextBoxes() override;

    void Disable(QWidget *objTB);
    void Enable(QWidget *objTB);
    void Add(QWidget *objTB, int iStrLen, int iTotalLen, int iStrCount, bool bNoSpaces);
    // Add with the control's MaxLength as the total and as many lines as it needs.
    void AddByStrLen(QWidget *objTB, int iStrLen, bool bNoSpaces);

    bool OnKeyDown(int &KeyCode, int &Shift, const Field &sFieldName = std::nullopt);
    bool OnKeyUp(int &KeyCode, int &Shift, const Field &sFieldName = std::nullopt);
    bool OnKeyPress(int &KeyAscii, const Field &sFieldName = std::nullopt);
    bool OnLostFocus(const QString &sFieldName);
    void LetText(const QString &sFieldName, const QString &sText);
    bool IsTextBoxInClass(const QString &sFieldName) const;
    void Check();
    // Delete (idOperation not 0) or paste (0) in the focused text box.
    bool Edit(int idOperation);
    int LastReKeyPressResult(const Field &sFieldName = std::nullopt) const;

    void Attach(QWidget *objTB);

    int activeCount() const { return int(m_active.size()); }
    int disabledCount() const { return int(m_disabled.size()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using BoxList = std::vector<std::unique_ptr<clsExtTextBox>>;

    clsExtTextBox *activeBox(const Field &sFieldName) const;
    static void moveBox(QWidget *objTB, BoxList &from, BoxList &to);
    bool routeKeyPress(QWidget *box, QKeyEvent *event);
    bool routeKeyRelease(QWidget *box, QKeyEvent *event);

    BoxList m_active;
    BoxList m_disabled;
};
