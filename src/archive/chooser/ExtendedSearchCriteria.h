#pragma once

#include <QString>

class clsExtendedSearch;
namespace DbTypes {
struct FieldInfo;
}

// The criterion with which the extended search looks for its text in one
// field, in the Jet dialect. The typed text enters it only quoted, with the
// Like wildcards escaped, so it is always looked for literally.
namespace ExtendedSearchCriteria {

// Texts: UCASE([F]) Like '*TEXT*' (the match ignores case, Cyrillic too);
// numbers: [F]=n when the text is a number; dates: [F]=#date# when the text
// is a date; empty for an excluded field or one that cannot hold the text.
QString FieldCriteria(const clsExtendedSearch &section, const DbTypes::FieldInfo &field, const QString &searchText);

// The same test for a pass over many fields at once: the database's Like
// already ignores case, so texts are compared without UCASE.
QString FieldTest(const clsExtendedSearch &section, const DbTypes::FieldInfo &field, const QString &searchText);

} // namespace ExtendedSearchCriteria
