/*
 * Serves bus calls that work on declarations. WriteDecl and OpenOrCreateDecl hand their work as a
 * function to run(), which checks the caller and start-up and turns the outcome into a normal
 * answer or an error reply. The work reports a failure through the shared PendingError state, and
 * a cancellation by returning false with no error set. run() clears that state first, so that an
 * older error is not taken for this call's.
 */
#include "exchange/automation/Merilan.h"

#include "exchange/automation/AutomationErrors.h"
#include "exchange/automation/AutomationWindow.h"
#include "foundation/errors/PendingError.h"
#include "shell/app/mdlMain.h"
#include "transport/conversions/mdlReadWritePackage.h"

#include <QDBusArgument>
#include <QStringList>

#include <exception>

namespace {

// A single value or every element of an array, each as text.
QStringList numbersOf(const QVariant &value)
{
    // An array that arrives undecoded as a QDBusArgument is walked by hand; an undecoded value of
    // another type gives an empty list, which WriteDecl refuses. A lone value 17 becomes a list
    // holding the text 17.
    QStringList nds;
    if (value.canConvert<QDBusArgument>()) {
        const auto argument = value.value<QDBusArgument>();
        if (argument.currentType() == QDBusArgument::ArrayType) {
            argument.beginArray();
            // asVariant() also moves on to the next element, which is what ends the loop.
            while (!argument.atEnd())
                nds << argument.asVariant().toString();
            argument.endArray();
        }
        return nds;
    }
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    if (value.typeId() == QMetaType::QVariantList) {
        for (const QVariant &item : value.toList())
            nds << item.toString();
        return nds;
    }
    nds << value.toString();
    return nds;
}

QString failureText(qint32 number, const QString &description)
{
    return QLatin1String(Merilan::kSource) + QString::fromUtf8(" еrror ") + QString::number(number)
           + QStringLiteral(" - ") + description;
}

} // namespace

Merilan::Merilan(const QString &owner, QObject *parent)
    : AutomationObject(owner, parent)
{
}

// Sends the error reply itself, so a caller only has to stop on false.
bool Merilan::ready()
{
    if (gStartupDone)
        return true;
    replyError(AutomationErrors::kFailed, QStringLiteral("Program is not yet loaded"));
    return false;
}

void Merilan::IsReady()
{
    if (fromOwner())
        ready();
}

void Merilan::run(const std::function<bool()> &work)
{
    // The owner is checked first, so that ready() sends its reply only to the owner.
    if (!fromOwner() || !ready())
        return;
    const Busy busy(*this); // the write dialog waits for the user
    mdlMain::BringMainWindowToFront();
    PendingError::clear();
    bool done = false;
    try {
        done = work();
    } catch (const std::exception &e) {
        replyError(AutomationErrors::kFailed, failureText(-1, QString::fromLocal8Bit(e.what())));
        return;
    }
    // A failure the work recorded is no cancellation: the user only cancelled when nothing failed.
    if (PendingError::isSet()) {
        // Reached even when the work returned true: a recorded error outweighs its result. The
        // number and text have to be read before clear().
        replyError(AutomationErrors::kFailed, failureText(PendingError::number(), PendingError::description()));
        PendingError::clear();
    } else if (!done) {
        replyError(AutomationErrors::kCancelled, QString());
    }
}

void Merilan::WriteDecl(const QDBusVariant &DeclNds)
{
    const QStringList nds = numbersOf(DeclNds.variant());
    // run() finishes the work before it returns, so capturing nds by reference holds.
    run([&nds] {
        if (nds.isEmpty()) {
            PendingError::set(5, QStringLiteral("Недопустимый вызов процедуры или недопустимый аргумент"));
            return false;
        }
        AutomationWindow *window = automationWindow();
        if (!window) {
            PendingError::set(-1, QStringLiteral("Главное окно программы не открыто"));
            return false;
        }
        return window->WriteDeclarationsToDisk(nds);
    });
}

void Merilan::OpenOrCreateDecl(int PackageId, const QString &DeclNd)
{
    run([&] {
        QString nd = DeclNd;
        // When nothing was opened, cancelled true adds no error and run() answers Cancelled unless
        // one is already pending; cancelled false makes sure an error is set, so run() answers
        // Failed.
        bool cancelled = false;
        const bool done = mdlReadWrite::OpenOrCreateDeclByPackage(PackageId, nd, &cancelled);
        // What failed has been shown to the user; the client is told it was no cancellation.
        if (!done && !cancelled && !PendingError::isSet())
            PendingError::set(-1, QStringLiteral("Декларация по пакету не открыта и не создана."));
        return done;
    });
}
