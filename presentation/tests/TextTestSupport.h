#pragma once
#include "platform/Surface.h"
#include "presentation/FrmKW.h"
#include "presentation/ProgramState.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace texttest {

// A freshly loaded problem form with empty drawing records on its text surfaces.
class TextSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        geo::resetProgramState();
        geo::frmKW();
        // The explanation surface as the window's set-up leaves it.
        geo::frmKW().picExpWindowScrolling->resize(632, 520);
        exp().setFont(platform::FontSpec{"Courier New", 20, true});
        exp().setForeColor(platform::colours::Black);
        panel().clearOps();
        exp().clearOps();
    }
    void TearDown() override { geo::unloadFrmKW(); }
    static platform::Surface& panel() { return geo::frmKW().pnlLesson->surface(); }
    static platform::Surface& exp() { return geo::frmKW().picExpWindowScrolling->surface(); }
};

// A text run as the tests compare them: where and what.
struct Drawn {
    int x, y;
    std::string text;
    bool operator==(const Drawn&) const = default;
};

inline std::vector<Drawn> runs(const platform::Surface& s) {
    std::vector<Drawn> out;
    for (const auto& op : s.ops())
        if (op.kind == platform::DrawKind::Text && !op.text.empty())
            out.push_back({static_cast<int>(op.x), static_cast<int>(op.y), op.text});
    return out;
}

inline void PrintTo(const Drawn& r, std::ostream* os) { *os << "{" << r.x << ", " << r.y << ", \"" << r.text << "\"}"; }

}  // namespace texttest
