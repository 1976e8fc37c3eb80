/*
 * Checks a time-line problem against dates of its own. checkEra takes the event's year from a
 * phrase in the printed statement, and explainedEra takes the year the explanation prints after
 * that statement. Both pass the year to boxHolding, which reads each of the five box labels as an
 * inclusive span of years and picks the one box holding it. Any unreadable label, unknown event,
 * overlap or gap gives a '?' verdict with its reason.
 */
#include "lessons/circles/HistoryOracle.h"

#include "platform/Vb.h"

#include <cctype>
#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace geo::history {

namespace {

using lessons::Verdict;

Verdict fault(std::string why) { return {'?', std::move(why)}; }

// When each event happened, by a phrase only its statement contains (years
// before Christ negative). Written from the history, not from the lesson.
struct Fact {
    const char* phrase;
    int year;
};
constexpr Fact kFacts[] = {
    {"approximated by 3.", -4000},       {"approximated by 3.16", -1650}, {"Earliest records", -2500},
    {"Ahmes", -1650},                    {"Age of Greek geometry", -600}, {"father of geometry", -600},
    {"Pythagoras", -540},                {"Hippocrates", -450},          {"Golden section", -450},
    {"Socrates", -425},                  {"Eudox", -400},                {"Plato", -400},
    {"Archimedes", -225},                {"223/71", -225},               {"Apollonius", -200},
    {"Heron", 20},                       {"Ptolemy", 150},               {"3.1416", 476},
    {"Trigonometric tables", 1000},      {"Descartes", 1600},            {"Pascal", 1600},
    {"Gauss", 1800},                     {"Legendre", 1800},             {"Poncelet", 1822},
    {"Lobachevsky", 1829},               {"Grassmann", 1850},             {"vector geometry", 1850},
    {"Trisection", 1850},                {"Riemann", 1850},              {"Topology", 1900},
    {"thousands of decimal places", 1950},
};

// The year a statement is about; the longest matching phrase wins ("3.16" over "3.").
std::optional<int> yearOf(const std::string& statement) {
    std::optional<int> year;
    size_t best = 0;
    for (const Fact& f : kFacts) {
        const std::string phrase = f.phrase;
        // Only a strictly longer match replaces the year, so of two equally long matches the one
        // listed first stands. No match leaves the result empty, which checkEra reports as an
        // unknown event.
        if (phrase.size() > best && statement.find(phrase) != std::string::npos) {
            best = phrase.size();
            year = f.year;
        }
    }
    return year;
}

constexpr int kEuclid = -300;

// One end of an era label: "500 B.C.", "1501 A.D.", "Euclid", "Pre-Euclid (300 B.C.)", "Today".
std::optional<int> endYear(std::string text, bool upper) {
    text = vb::Trim(text);
    // Today has no year, so INT_MAX leaves the last span open above.
    if (text == "Today") return INT_MAX;
    if (text == "Euclid") return kEuclid;
    // A "Pre-" end names the first year outside the era, so it may only close a span, and one is
    // taken off. "Pre-Euclid (300 B.C.)" gives -301, which leaves -300 to an era starting at
    // "Euclid".
    const bool before = text.rfind("Pre-", 0) == 0;
    const size_t digit = text.find_first_of("0123456789");
    if (digit == std::string::npos) return std::nullopt;
    // stoi reads from the first digit and stops at the blank, so "1501 A.D." gives 1501.
    int y = std::stoi(text.substr(digit));
    if (text.find("B.C.") != std::string::npos) y = -y;
    else if (text.find("A.D.") == std::string::npos) return std::nullopt;
    if (before) return upper ? std::optional<int>(y - 1) : std::nullopt;
    return y;
}

struct Span {
    int from, to;
};
std::optional<Span> spanOf(const std::string& label) {
    const size_t dash = label.find(" - ");
    if (dash == std::string::npos) return std::nullopt;
    // The label splits at its first " - ", and both ends count as inside: "Euclid - 500 A.D."
    // gives -300 to 500. A reversed span is refused.
    auto from = endYear(label.substr(0, dash), false), to = endYear(label.substr(dash + 3), true);
    if (!from || !to || *from > *to) return std::nullopt;
    return Span{*from, *to};
}

// The box whose era holds the year; the eras must not overlap.
Verdict boxHolding(const lessons::Problem& p, int year) {
    // A zero letter means no box yet. The loop runs past a match, so a second era holding the
    // year, or a later label that is not an era, still faults.
    Verdict v{0, {}};
    for (int k = 1; k <= 5; ++k) {
        auto span = spanOf(p.box[k]);
        if (!span) return fault("box " + std::string(1, lessons::boxLetter(k)) + " is not an era: " + p.box[k]);
        if (year < span->from || year > span->to) continue;
        if (v.letter) return fault("two eras hold the year " + std::to_string(year));
        v.letter = lessons::boxLetter(k);
    }
    if (!v.letter) return fault("no era holds the year " + std::to_string(year));
    return v;
}

// The statement is the last line of the question.
std::string printedStatement(const lessons::Problem& p) {
    const std::string q = p.questionText();
    const size_t nl = q.rfind('\n');
    return nl == std::string::npos ? q : q.substr(nl + 1);
}

// Lets texts that line wrapping broke differently be compared: it drops the pi byte, keeps one
// blank of any run, and strips blanks at both ends.
std::string squeezed(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (static_cast<unsigned char>(c) == 249) continue;  // the pi sign is drawn, not written
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace

Verdict checkEra(const lessons::Problem& p, const platform::Surface*) {
    if (p.questionText().find("At what era of the time line does the following belong?") == std::string::npos)
        return fault("the question is not about the eras");
    const std::string statement = printedStatement(p);
    const auto y = yearOf(statement);
    if (!y) return fault("no known event: \"" + statement + "\"");
    return boxHolding(p, *y);
}

Verdict explainedEra(const lessons::Problem& p, const lessons::ExplanationRecord& shown) {
    std::string all;
    // Lines are joined with a blank, since wrapping may have split the statement anywhere.
    for (const auto& line : shown.lines) all += line + " ";
    all = squeezed(all);
    // The statement is squeezed the same way, then followed by " - ", the separator before its
    // date.
    const std::string statement = squeezed(printedStatement(p)) + " - ";
    const size_t at = all.find(statement);
    if (at == std::string::npos) return fault("the explanation does not list the event");
    const std::string rest = all.substr(at + statement.size());
    // For "540 B.C." the first point follows B and the second follows C, so end + 1 keeps the
    // whole date. With no point at all, npos + 1 wraps to 0, the second search fails too, and the
    // fault below follows.
    const size_t end = rest.find('.', rest.find('.') + 1);  // "540 B.C." ends at its second point
    if (end == std::string::npos) return fault("the explanation gives the event no date");
    // Read as a lower end, a "Pre-" date is refused, as is any date without B.C. or A.D.
    const auto y = endYear(rest.substr(0, end + 1), false);
    if (!y) return fault("the explanation's date is unreadable: " + rest.substr(0, end + 1));
    return boxHolding(p, *y);
}

}  // namespace geo::history
