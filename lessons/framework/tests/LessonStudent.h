#pragma once
#include "platform/testsupport/TestSupport.h"
#include "presentation/FrmCorrect.h"
#include "presentation/FrmKW.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <string>

// Steps of a scripted student for lesson dialogues.
namespace lessontest {

// Clicks answer box `letter` ("A" to "E"); `look` runs first, while the problem shows.
inline void answer(testsupport::ScriptedStudent& s, char letter, std::function<void()> look = {}) {
    s.then([=](std::string_view what) {
        ASSERT_EQ(what, "answer");
        if (look) look();
        emit geo::frmKW().picAnswer[letter - 'A' + 1]->clicked();
    });
}

// Clicks choice 1 to 5 of the result dialog.
inline void choose(testsupport::ScriptedStudent& s, int choice) {
    s.then([=](std::string_view what) {
        ASSERT_EQ(what, "frmCorrect");
        geo::frmCorrect().cmdOption[choice - 1]->click();
    });
}

// Clicks "Click to Proceed" under an explanation.
inline void proceed(testsupport::ScriptedStudent& s, std::function<void()> look = {}) {
    s.then([=](std::string_view what) {
        ASSERT_EQ(what, "proceed");
        if (look) look();
        geo::frmKW().cmdProceed->click();
    });
}

}  // namespace lessontest
