/*
 * Tests ConsoleRenderer::DrawNotifyLines with a NotifyLines that receives each printed line
 * through the ring's line observer and times it with the fixture's settable clock. Lines are drawn
 * top first, 10 pixels apart from y 5, until their age reaches the lifetime.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/console/notify_lines.h"
#include "tests/render/renderer_fixture.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000;

class DrawNotifyLines : public RendererTest {
protected:
    DrawNotifyLines() {
        renderer.LayoutConsole();
        console->ring.lineObserver = &lines;
    }

    // The text of each line drawn, top first, and where it began.
    std::vector<std::string> Drawn() {
        font.calls.clear();
        renderer.DrawNotifyLines(lines);
        std::vector<std::string> rows;
        // Starting at -1 makes the first DrawString open a row, since no line is drawn at that
        // height.
        float y = -1;
        for (const TextCall& call : font.calls) {
            if (call.name != "DrawString") continue;
            if (call.y != y) rows.push_back("@" + std::to_string(static_cast<int>(call.y)) + " ");
            y = call.y;
            rows.back() += call.text;
        }
        return rows;
    }

    // As the tests show, this keeps the newest two lines, each for 3000 ticks after it was
    // printed.
    NotifyLines lines{2, 3000, clock, nullptr};
};

TEST_F(DrawNotifyLines, ShowsTheNewestLinesAtTheTopUntilTheyAreOld) {
    EXPECT_FALSE(lines.Showing());
    console->Print("first");
    clock.now += 1000;
    console->Print("second");
    console->Print("~rthird");
    EXPECT_TRUE(lines.Showing());
    // "first" is only 1000 ticks old here; it is gone because the third line pushed it out.
    EXPECT_EQ((std::vector<std::string>{"@5 second", "@15 third"}), Drawn());
    EXPECT_EQ(Text(8, 15, kRed, "t", 1), font.calls.at(7));
    EXPECT_EQ(Batch("BeginText"), font.calls.front());
    EXPECT_EQ(Batch("EndText"), font.calls.back());

    // A line expires when its age equals the lifetime: 2999 ticks on it still shows, and one tick
    // more removes it.
    clock.now += 2999;
    EXPECT_EQ((std::vector<std::string>{"@5 second", "@15 third"}), Drawn());
    clock.now += 1;
    EXPECT_FALSE(lines.Showing());
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(DrawNotifyLines, EachLineGoesAtItsOwnTime) {
    console->Print("early");
    clock.now += 2000;
    console->Print("late");
    clock.now += 1500;
    EXPECT_EQ(std::vector<std::string>{"@5 late"}, Drawn());
    EXPECT_TRUE(lines.Showing());
}

TEST_F(DrawNotifyLines, TakesAtMostItsCellsOfAWideLine) {
    // Rewrapped at 1000 cells, the 600 characters stay one line, of which only kMostCells are
    // drawn.
    console->RewrapBuffer(1000);
    console->Print("%s", std::string(600, 'w').c_str());
    const std::vector<std::string> drawn = Drawn();
    ASSERT_EQ(1u, drawn.size());
    EXPECT_EQ("@5 " + std::string(NotifyLines::kMostCells, 'w'), drawn[0]);
    EXPECT_EQ(kWhite, font.calls.at(1).colour);
}

}  // namespace
