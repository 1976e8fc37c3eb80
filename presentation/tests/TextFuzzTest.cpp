// Seeded random maths texts through every printer family: no hang, no crash, no
// run past the line width, and every printable character drawn once, in order.
// GEOMETRY_FUZZ_TEXTS sets the number of texts per printer (a long sweep).
#include "TextTestSupport.h"
#include "platform/Cp1252.h"
#include "presentation/ExpLines.h"
#include "presentation/Routines.h"
#include "presentation/TextRenderer.h"
#include "presentation/WrappedText.h"

#include <cstdlib>
#include <random>

namespace {

using geo::G;
using platform::chr;

// Reads the text count from GEOMETRY_FUZZ_TEXTS. A value that atoi reads as zero or less still
// runs one text, and without the variable each printer gets 150.
int textCount() {
    const char* n = std::getenv("GEOMETRY_FUZZ_TEXTS");
    return n ? std::max(1, std::atoi(n)) : 150;
}

class MathsTextGenerator {
public:
    // A fixed seed makes every run produce the same texts, so a failing text number names the same
    // input each time.
    explicit MathsTextGenerator(unsigned seed) : rng_(seed) {}

    // markup: colour escapes, carets, tildes; always: blanks, carriage returns, symbols, long words.
    std::string text(bool markup) {
        std::string s;
        // Between 1 and 25 tokens. Without markup only choices 0 to 7 can come up, so plain texts
        // never get escapes, carets or tildes.
        const int tokens = pick(1, 25);
        for (int t = 0; t < tokens; ++t) {
            switch (pick(0, markup ? 11 : 7)) {
                case 0: case 1: case 2: s += word(pick(1, 8)); break;
                case 3: s += std::string(static_cast<std::size_t>(pick(1, 3)), ' '); break;
                case 4: s += word(pick(25, 70)); break;  // longer than any line
                case 5: s += "\r"; break;
                case 6: s += chr(255); break;
                case 7: s += symbol(); break;
                // A backslash and one of the 18 letters, picked with an index in 0..17.
                case 8: s += std::string("\\") + "bcgkmrwyzBCGKMRWYZ"[pick(0, 17)]; break;
                case 9: s += "^" + word(pick(1, 3)) + "^"; break;
                // A lone caret about one time in six, otherwise a tilde.
                case 10: s += pick(0, 5) == 0 ? "^" : "~"; break;  // now and then an odd caret
                default: s += word(pick(1, 4)) + "^" + symbol() + "^"; break;
            }
        }
        return s;
    }
    // Both bounds are included.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

private:
    std::string word(int n) {
        static const std::string letters = "abcdefghijklmnopqrstuvwxyzABCXYZ0123456789.,=+-()p";
        std::string w;
        // About one character in 13 is a symbol code instead of a letter, and the index reaches
        // all 50 characters of the set.
        for (int i = 0; i < n; ++i) w += pick(0, 12) == 0 ? symbol() : std::string(1, letters[pick(0, 49)]);
        return w;
    }
    std::string symbol() {
        // Picked with an index in 0..19, one for each of the twenty codes.
        static const int codes[] = {127, 129, 130, 131, 132, 133, 134, 141, 157, 169, 170,
                                    191, 216, 217, 219, 221, 248, 249, 253, 255};
        return chr(codes[pick(0, 19)]);
    }
    std::mt19937 rng_;
};

// The characters a text should show, blanks left out (a break drops them).
std::string printable(const std::string& text, bool markup, geo::SymbolTarget target) {
    // Walks the text one byte at a time and keeps what a printer should leave visible.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto ch = static_cast<unsigned char>(text[i]);
        // Under markup a backslash and the letter after it show nothing.
        if (markup && ch == '\\') {
            ++i;
            continue;
        }
        if ((markup && ch == '^') || ch == '\r' || ch == ' ') continue;
        // A markup tilde shows as a double quote.
        if (markup && ch == '~') ch = '"';
        // Which codes count as symbols depends on the target, so the same text can expect
        // different characters on each surface. Only codes 129 and 216 leave a character behind.
        if (geo::isSymbolCode(ch, target)) {
            if (ch == 129 || ch == 216) out += 'O';  // drawn as a letter O
            continue;                                 // strokes, or a blank
        }
        out += static_cast<char>(ch);
    }
    return out;
}

struct Shown {
    std::string chars;
    int overruns = 0;
    std::string firstOverrun;
};

// Collects every non-blank character the surface drew, in drawing order. It also counts text runs
// that start left of the margin or end more than 4 pixels past the last of width cells.
Shown shown(const platform::Surface& s, int leftMargin, int width) {
    Shown out;
    const int right = leftMargin + width * 16;
    for (const auto& op : s.textOps()) {
        for (char ch : op.text)
            if (ch != ' ') out.chars += ch;
        // Raised and degree characters sit a few pixels into their cell.
        const bool inside = op.x >= leftMargin && op.x + 16.0 * static_cast<double>(op.text.size()) <= right + 4;
        // Empty runs never count as overruns, and only the first overrun is described.
        if (!inside && !op.text.empty() && ++out.overruns == 1)
            out.firstOverrun = "'" + op.text + "' at x " + std::to_string(static_cast<int>(op.x));
    }
    return out;
}

class TextFuzz : public texttest::TextSurfaceTest {};

TEST_F(TextFuzz, LessonPanelWordWrap) {
    MathsTextGenerator gen(20240611);
    // One generator runs across all texts, so text n depends on every earlier draw.
    for (int n = 0; n < textCount(); ++n) {
        const std::string text = gen.text(true);
        const int width = gen.pick(8, 40);
        panel().cls();
        // The start column can be anywhere on the line, so the first piece may have little room.
        geo::Locate(3, gen.pick(1, width));
        geo::PrintWrappedWidth(text, width);
        const Shown got = shown(panel(), 16, width);
        ASSERT_EQ(got.chars, printable(text, true, geo::SymbolTarget::LessonPanel)) << "text " << n;
        ASSERT_EQ(got.overruns, 0) << "text " << n << ": " << got.firstOverrun;
        // After each text the wrapper must leave gWrapInner at 0, the font at size 20 and a pen
        // width of 1.
        ASSERT_EQ(G.gWrapInner, 0);
        ASSERT_EQ(panel().font().size, 20);
        ASSERT_EQ(panel().drawWidth(), 1);
    }
}

TEST_F(TextFuzz, ExplanationWordWrap) {
    MathsTextGenerator gen(777);
    for (int n = 0; n < textCount(); ++n) {
        const std::string text = gen.text(true);
        // The explanation line width in characters, changed for every text.
        G.gMaxLineChars = static_cast<std::int16_t>(gen.pick(8, 38));
        exp().cls();
        geo::ExpLocate(2, gen.pick(1, G.gMaxLineChars));
        geo::ExpPrintWrapped(text);
        const Shown got = shown(exp(), 8, G.gMaxLineChars);
        ASSERT_EQ(got.chars, printable(text, true, geo::SymbolTarget::Explanation)) << "text " << n;
        ASSERT_EQ(got.overruns, 0) << "text " << n << ": " << got.firstOverrun;
        ASSERT_EQ(exp().font().size, 20);
    }
}

TEST_F(TextFuzz, PlainLinePrinters) {
    MathsTextGenerator gen(4242);
    for (int n = 0; n < textCount(); ++n) {
        const std::string text = gen.text(false);
        panel().cls();
        geo::Locate(3, gen.pick(1, 40));
        geo::PrintLine(text);
        // PrintLine always wraps at 40 cells from x 16.
        Shown got = shown(panel(), 16, 40);
        ASSERT_EQ(got.chars, printable(text, false, geo::SymbolTarget::LessonPanel)) << "text " << n;
        ASSERT_EQ(got.overruns, 0) << "text " << n << ": " << got.firstOverrun;

        // The explanation line printer knows no carriage returns: they stay in the text.
        std::string flat = text;
        // Dashes keep the other characters in place, so the expected text still matches.
        std::replace(flat.begin(), flat.end(), '\r', '-');
        // Widths down to 4 characters.
        G.gMaxLineChars = static_cast<std::int16_t>(gen.pick(4, 38));
        exp().cls();
        geo::ExpLocate(2, 1);
        geo::ExpPrintLine(flat);
        got = shown(exp(), 8, G.gMaxLineChars);
        ASSERT_EQ(got.chars, printable(flat, false, geo::SymbolTarget::Explanation)) << "text " << n;
        ASSERT_EQ(got.overruns, 0) << "text " << n << ": " << got.firstOverrun;
    }
}

}  // namespace
