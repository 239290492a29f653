/*
 * Reads the text after the last ":" of the root's default namespace, checks that it is three
 * dotted numbers and looks the normalised name up through QENAndVRKUtils; each step that fails
 * gives -1.
 */
#include "exchange/xml/XmlNamespaceVersion.h"

#include "exchange/xml/mdlXMLUtilsCommon.h"
#include "shell/settings/QENAndVRKUtils.h"

#include <QRegularExpression>

namespace mdlVRKDocsAndXML {

int VerTmplOfXmlNamespace(xmlDoc *doc)
{
    const QString uri = mdlXMLUtilsCommon::GetNamespaceUri(doc, QString());
    const qsizetype colon = uri.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return -1;
    static const QRegularExpression form(QStringLiteral("^(\\d{1,4})\\.(\\d{1,4})\\.(\\d{1,4})$"));
    const QRegularExpressionMatch match = form.match(uri.mid(colon + 1));
    if (!match.hasMatch())
        return -1;
    // Going through int drops leading zeros, so "5.011.0" is looked up as "5.11.0".
    const QString name = QString::number(match.captured(1).toInt()) + QLatin1Char('.')
        + QString::number(match.captured(2).toInt()) + QLatin1Char('.') + QString::number(match.captured(3).toInt());
    bool ok = false;
    const int value = QENAndVRKUtils::FindVerTmplByName(QStringLiteral("XML_VERSIONS"), name, QString(), false).toInt(&ok);
    return ok ? value : -1;
}

} // namespace mdlVRKDocsAndXML
