#pragma once

#include "exchange/automation/AutomationObject.h"

#include <QDBusVariant>

#include <functional>

// The entry of the maker's railway border-station program: writing
// declarations to disk and opening or creating the declaration of a document
// package. Everything that does not succeed is an error reply: Cancelled when
// the user cancelled, Failed with the failure's description otherwise.
class Merilan : public AutomationObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "QEN.Merilan")
public:
    static constexpr const char *kSource = "QEN.Merilan";

    explicit Merilan(const QString &owner, QObject *parent = nullptr);

public Q_SLOTS:
    // Answers normally once start-up has finished, else Failed "Program is not yet loaded".
    void IsReady();
    // DeclNds: one archive number or an array of them, written in their order.
    void WriteDecl(const QDBusVariant &DeclNds);
    // Opens the declaration DeclNd of the package, or builds one from the package.
    void OpenOrCreateDecl(int PackageId, const QString &DeclNd);

private:
    bool ready();
    // Runs the work after the readiness check and the window brought to the front.
    void run(const std::function<bool()> &work);
};
