#pragma once
#include "lessons/framework/Lesson.h"

#include <cstdint>
#include <string>

namespace geo {

// Types 5 (fractions: comparisons) and 6 (fractions: qualitative).
class FractionsLesson : public lessons::Lesson {
public:
    lessons::Template style() const override { return lessons::Template::Alg; }
    bool serves(int type) const override { return type == 5 || type == 6; }
    lessons::ExplanationWindow explanationWindow(int type) const override;
    void generate(lessons::Problem& p, lessons::Draws& draws) override;
    void showExplanation(const lessons::Problem& p) override;
    bool sameValue(const std::string& a, const std::string& b) const override;
    bool acceptable(const lessons::Problem& p) const override;

private:
    void generateComparison(lessons::Problem& p, lessons::Draws& draws);
    void generateQualitative(lessons::Problem& p, lessons::Draws& draws);
};

// The fraction p/q in lowest terms, written "p/q", or "p" when q is 1.
std::string reducedFraction(std::int64_t p, std::int64_t q);


}  // namespace geo
