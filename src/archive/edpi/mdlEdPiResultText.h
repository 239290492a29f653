#pragma once

#include <QString>

// The result information of the customs exchange (a refusal, a technical
// error, a registration) as a short text for people: an XML result document
// run through the built-in stylesheet, a plain text prefixed as an explanation.
namespace mdlEdPiResultText {

QString GetResultPlainText(const QString &resultText);
// The built-in stylesheet's text.
QByteArray PlainTextXslSource();

} // namespace mdlEdPiResultText
