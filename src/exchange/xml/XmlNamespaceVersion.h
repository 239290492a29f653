#pragma once

#include <libxml/tree.h>

// The customs XML album version of a document, told by its namespace.
namespace mdlVRKDocsAndXML {

// The root's default namespace ends in ":major.minor.revision" (parts of any
// number of digits); the numeric VER_TMPL of the XML_VERSIONS row of that
// version. -1 without a colon, for another form, or when no row has it.
int VerTmplOfXmlNamespace(xmlDoc *doc);

} // namespace mdlVRKDocsAndXML
