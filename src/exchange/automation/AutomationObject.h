#pragma once

#include <QDBusContext>
#include <QObject>
#include <QString>

// An object one automation client got from the service: it answers only the
// client that asked for it (its unique bus name), and counts as an automation
// client of the program while it lives on the bus.
class AutomationObject : public QObject, protected QDBusContext
{
    Q_OBJECT
public:
    AutomationObject(const QString &owner, QObject *parent = nullptr);

    QString owner() const { return m_owner; }
    // True for an object that moves the program's count of automation clients itself (on its
    // making and its going); the service moves it for every other.
    virtual bool countsItself() const { return false; }
    // Lets the object go: at once, or, while a call of it is under way, when that call has
    // returned (a client may leave while its call waits for the user in a dialog).
    void goLater();

protected:
    // Marks a call that may wait for the user (a dialog, a question) for its length.
    class Busy
    {
    public:
        explicit Busy(AutomationObject &object);
        ~Busy();
        Busy(const Busy &) = delete;
        Busy &operator=(const Busy &) = delete;

    private:
        AutomationObject &m_object;
    };

    // False, with an access error to the caller, for a call from anyone but the owner.
    bool fromOwner();
    // Answers the call in hand with the error of the number.
    void replyError(quint32 number, const QString &description);

private:
    QString m_owner;
    int m_busy = 0;
    bool m_gone = false;
};
