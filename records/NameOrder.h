#pragma once
#include <QString>

#include <string_view>

namespace geo {

// The alphabetical order in which the student lists and the records display
// show names: capitals and small letters alike, accented letters beside their
// plain ones. Negative, zero or positive as a sorts before, with or after b.
int CompareNames(const QString& a, const QString& b);

// The same order for names in the records' code page; names that compare
// equal there are ordered by their bytes, so that no two names tie.
bool NameBefore(std::string_view a, std::string_view b);

}  // namespace geo
