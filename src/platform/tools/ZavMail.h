#pragma once

#include <QString>
#include <QUrl>

// Letters composed by the tools library: "mailto:" addresses without a
// recipient (the user's mail program asks for one), with a subject and a body.
namespace ZavMail {

QUrl ComposeMail(const QString &subject, const QString &body);

// The update order for the program installed in folder.
QUrl UpdateOrder(const QString &folder);

// The support request for the program in folder; files are named in the
// letter (a "mailto:" address cannot carry attachments).
QUrl SupportRequest(const QString &folder, const QString &files);

} // namespace ZavMail
