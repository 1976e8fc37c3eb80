/*
 * Builds title tables in memory and looks up the title that a record line shows. LoadLessonTitles
 * fills LessonTitle by product digit and lesson, and SectionTitle by product digit, chapter and
 * section. Product 3's lessons take their names from kGeometryTitles; the other products get
 * numbered names. GetLessonName only reads the tables, so it returns empty titles until
 * LoadLessonTitles has run, which the records manager's constructor does. Index 0 of each
 * dimension stays empty.
 */
#include "LessonTitles.h"

#include "RecordFields.h"

#include <array>
#include <string>

namespace geo {

namespace {

// Each size is one more than the largest index filled; for example, lessons run to 38, under 47.
constexpr int kProducts = 8, kLessons = 47, kChapters = 15, kSections = 15;

std::array<std::array<std::string, kLessons>, kProducts> LessonTitle;
std::array<std::array<std::array<std::string, kSections>, kChapters>, kProducts> SectionTitle;

const char* const kGeometryTitles[] = {
    "Definitions",
    "Theorems/formulas",
    "Converses",
    "Solving an algebraic equation",
    "Fractions: Comparisons",
    "Fractions: Qualitative",
    "Arithmetic Comparisons",
    "Angles: addition/subt.",
    "Line segments: addition/subt.",
    "Angles: Correct conclusions",
    "Angles: False conclusions",
    "Isosceles Triangles",
    "Angles about a triangle",
    "Congruent triangles",
    "Congruent angles",
    "Angle calculations",
    "Parallel lines",
    "Indirect proof",
    "Inequalities in a triangle",
    "Quadrilaterals",
    "Angle comparisons",
    "Parallelograms",
    "Coordinates/rectangle",
    "Trapezoid/right triangle",
    "Triangle(connect midpts.)/angles",
    "Rectangle/angles",
    "Proportion (length,area,volume)",
    "Arcs/angles (triangle in a circle)",
    "Arcs/angles (circle in a triangle)",
    "Area between two figures",
    "Triangles/midpoints (areas)",
    "Tangents and secants",
    "Historical summary",
};

// Lessons of this series' products 1 to 7, and chapters and sections of the
// other series' products 1 to 7. The titles of the other products are not this
// program's to know; they are named by their numbers.
constexpr int kLessonCount[kProducts] = {0, 38, 36, 33, 33, 33, 32, 35};
constexpr int kChapterCount[kProducts] = {0, 12, 12, 12, 9, 5, 7, 8};
constexpr int kSectionTotal[kProducts] = {0, 59, 53, 33, 52, 21, 29, 43};

}  // namespace

void LoadLessonTitles() {
    for (int p = 1; p < kProducts; ++p) {
        for (int l = 1; l <= kLessonCount[p]; ++l)
            LessonTitle[p][l] = p == 3 ? kGeometryTitles[l - 1] : "Lesson " + std::to_string(l);
        // The sections spread over the chapters as evenly as they go.
        int chapters = kChapterCount[p];
        for (int c = 1; c <= chapters; ++c) {
            // For example, product 1 has 59 sections over 12 chapters: 59 / 12 = 4 with remainder
            // 11, so chapters 1 to 11 get 5 sections and chapter 12 gets 4, which is 59 in all.
            int sections = kSectionTotal[p] / chapters + (c <= kSectionTotal[p] % chapters ? 1 : 0);
            for (int s = 1; s <= sections; ++s)
                SectionTitle[p][c][s] = "Chapter " + std::to_string(c) + ", section " + std::to_string(s);
        }
    }
}

// The last character of the code gives the product digit, and a leading 'D' selects the section
// table. For example, a code ending in 3 with lesson 4 gives the fourth geometry title.
std::string GetLessonName(std::string_view productCode, std::string_view kind, std::string_view lesson) {
    if (productCode.size() < 2) return {};
    int p = FieldValue(productCode.substr(productCode.size() - 1));
    if (p < 0 || p >= kProducts) return {};
    int k = FieldValue(kind), l = FieldValue(lesson);
    if (productCode[0] == 'D') {
        // The bounds are the array sizes, not the filled counts, so an in-range number with no
        // entry gives the empty title.
        if (k < 0 || k >= kChapters || l < 0 || l >= kSections) return {};
        return SectionTitle[p][k][l];
    }
    // Kind 98 gives the test title whatever the lesson field holds.
    if (k == 98) return "Test...various prob types";
    if (l < 0 || l >= kLessons) return {};
    return LessonTitle[p][l];
}

}  // namespace geo
