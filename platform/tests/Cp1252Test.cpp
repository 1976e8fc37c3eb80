#include "platform/Cp1252.h"
#include "platform/Dialogs.h"
#include "platform/testsupport/TestSupport.h"

#include <QImage>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Typed text keeps what the code page holds as its bytes; any other character
// comes back framed, shows again as typed, and can be named.
TEST(Cp1252, TypedCharactersTheCodePageCannotHoldAreFramedAndShowAsTyped) {
    struct Case {
        const char16_t* typed;
        std::string bytes;
        std::vector<std::string> notHeld;
    } cases[] = {
        {u"Zo\u00eb \u20ac", "Zo\xEB \x80", {}},
        {u"\u0141ukasz", "\x1A\xC5\x81\x1Aukasz", {"\x1A\xC5\x81\x1A"}},
        {u"\u03a9 \u0141 \u03a9", "\x1A\xCE\xA9\x1A \x1A\xC5\x81\x1A \x1A\xCE\xA9\x1A",
         {"\x1A\xCE\xA9\x1A", "\x1A\xC5\x81\x1A"}},
        {u"a\U0001F600", "a\x1A\xF0\x9F\x98\x80\x1A", {"\x1A\xF0\x9F\x98\x80\x1A"}},  // beyond 16 bits: one character
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        const std::string bytes = platform::toCp1252Typed(typed);
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_EQ(platform::fromCp1252(bytes), typed);
        EXPECT_EQ(platform::charactersNotInCodePage(bytes), c.notHeld);
    }
    // A SUB that frames no character (a damaged file) reads as the control character it is.
    for (std::string bytes : {"\x1A", "a\x1A" "b\x1A", "\x1A\xC5\x1A", "\x1A\xC5\x81\xC5\x81\x1A"}) {
        EXPECT_EQ(platform::fromCp1252(bytes).count(QChar(0x1A)), std::count(bytes.begin(), bytes.end(), '\x1A'));
        EXPECT_TRUE(platform::charactersNotInCodePage(bytes).empty());
    }
}

// The name box marks each character the code page cannot hold, and nothing else.
TEST(Cp1252, TheTextBoxMarksCharactersTheCodePageCannotHold) {
    auto redPixels = [](const QString& text) {
        QLineEdit line;
        line.resize(240, 28);
        line.setText(text);
        line.setCursorPosition(0);
        platform::markCharactersNotInCodePage(&line);
        const QImage shot = line.grab().toImage();
        testsupport::saveScreenshot(shot, "name-box-marked");
        return testsupport::plainlyRedPixels(shot);
    };
    EXPECT_EQ(redPixels("Lukasz Omega"), 0);
    EXPECT_EQ(redPixels(QString::fromUtf16(u"Zo\u00eb \u20ac")), 0);
    EXPECT_GT(redPixels(QString::fromUtf16(u"\u0141ukasz \u03a9mega")), 20);
}

}  // namespace
