#pragma once
#include <string>
#include <string_view>

// The lesson titles that the records show in place of a record's numbers.
namespace geo {

// Fills both title tables (this series by product digit and lesson, the other
// series by product digit, chapter and section); running it again changes nothing.
void LoadLessonTitles();

// The title of a record from its product code and its two-character kind (or
// chapter) and lesson (or section) fields. Numbers outside the tables, or
// fields that are not numbers, give the empty title.
std::string GetLessonName(std::string_view productCode, std::string_view kind, std::string_view lesson);

}  // namespace geo
