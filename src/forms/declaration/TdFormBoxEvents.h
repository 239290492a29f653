#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QKeyEvent;
class QWidget;
class TdFormGeneral;

// How the boxes of the transit declaration form react to the focus, keys,
// changes, double clicks and clicks. The reactions are attached per control
// array; inside an array the boxes are told apart by their bound column.
//
// The common focus hooks of the form run on every focus change; a box's own
// leaving steps run before them, its own entering steps after them, and the
// steps that must follow the common leaving hook run after it too. Focus
// that leaves or enters with the whole window (a message box, another
// program) is no leaving or entering of a box.
class TdFormBoxEvents : public QObject
{
    Q_OBJECT
public:
    explicit TdFormBoxEvents(TdFormGeneral *form);

    // The carrier INN the user last confirmed (the loaded one to begin with).
    QString carrierInnMemo() const { return m_carrierInn; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void attach();
    void onFocusChanged(QWidget *old, QWidget *now);
    void gotFocus(QWidget *box, const QString &array);
    void gotFocusAfterCommon(QWidget *box, const QString &array);
    void leaving(QWidget *box, const QString &array);
    void leftAfterCommon(QWidget *box, const QString &array);
    void checkDestinationOffice();
    bool keyDown(QWidget *box, const QString &array, QKeyEvent *event);
    bool keyUp(QWidget *box, const QString &array, QKeyEvent *event);
    void keyPressed(QWidget *box, const QString &array, QKeyEvent *event);
    void doubleClick(QWidget *box, const QString &array);
    void changed(QWidget *box, const QString &array);

    void leaveBox1(QWidget *box, const QString &field);
    void leaveTransport(QWidget *box, const QString &field, const char *numberField);
    void leaveBox40(QWidget *box, const QString &field);
    void leaveBox53(QWidget *box, const QString &field);
    void leaveDate(QWidget *box, const QString &field);
    void leaveNumeric(QWidget *box);
    void leavePrice(QWidget *box);
    void leaveCommodityCode(QWidget *box);
    void leaveTransporter(QWidget *box, const QString &field);
    void confirmCarrierInn(QWidget *box);
    void leaveWeight(QWidget *box);
    void leaveUniqueNumber(QWidget *box, const QString &caption);
    using TipsRoutine = void (*)(QWidget *form, QWidget *box);
    void followTyping(QWidget *box, TipsRoutine show, TipsRoutine find);
    bool customsTipsKeyUp(QWidget *box, int keyCode);
    void countryTipsKeyUp(QWidget *box, int index, int keyCode);
    void onlyOneGoodsClicked(bool checked);

    bool formIsActive() const;
    bool tipsShown() const;
    void hideTips();
    QString text(const char *field) const;
    QWidget *box(const QString &name) const;

    TdFormGeneral *m_form;
    QHash<QObject *, QString> m_arrays;    // box -> its control array
    QHash<QObject *, QWidget *> m_viewports; // viewport of a box of several lines -> the box
    bool m_typedKey = false; // the last key pressed in a country or customs-office box was a letter or digit
    QString m_carrierInn;
    bool m_innLoaded = false;
    bool m_inOnlyOneGoods = false;
    QPointer<QWidget> m_refusedDate; // the date box the focus is being given back to
};
