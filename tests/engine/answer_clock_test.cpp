// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/answer_clock.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace salim {
namespace {

enum class Op { shown, away, back };

struct Step {
    Op op;
    std::uint64_t at;
};

TEST(AnswerClock, LeavesOutTheTimeAway) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::uint64_t answered_at;
        std::uint64_t want;
    };
    const Case cases[] = {
        {"never shown", {}, 5000, 0},
        {"never away", {{Op::shown, 1000}}, 9125, 8125},
        {"answered the moment it came", {{Op::shown, 1000}}, 1000, 0},
        {"away once", {{Op::shown, 1000}, {Op::away, 3000}, {Op::back, 7000}}, 9000, 4000},
        {"away twice",
         {{Op::shown, 1000},
          {Op::away, 2000},
          {Op::back, 2500},
          {Op::away, 4000},
          {Op::back, 10000}},
         11000,
         3500},
        {"answered while still away", {{Op::shown, 1000}, {Op::away, 3000}}, 8000, 2000},
        {"away again before coming back",
         {{Op::shown, 0}, {Op::away, 1000}, {Op::away, 5000}, {Op::back, 6000}},
         7000,
         2000},
        {"back twice",
         {{Op::shown, 0}, {Op::away, 1000}, {Op::back, 2000}, {Op::back, 3000}},
         4000,
         3000},
        {"back without away", {{Op::shown, 1000}, {Op::back, 2000}}, 4000, 3000},
        {"away before shown, back after",
         {{Op::away, 500}, {Op::shown, 1000}, {Op::back, 4000}},
         6000,
         2000},
        {"away and back before shown",
         {{Op::away, 100}, {Op::back, 900}, {Op::shown, 1000}},
         3000,
         2000},
        {"away during the last question's feedback",
         {{Op::shown, 0}, {Op::away, 5000}, {Op::back, 9000}, {Op::shown, 10000}},
         12000,
         2000},
        {"away over two questions",
         {{Op::shown, 0}, {Op::away, 5000}, {Op::shown, 6000}, {Op::back, 9000}},
         10000,
         1000},
        {"clock went back before the answer", {{Op::shown, 5000}}, 4000, 0},
        {"clock went back while away",
         {{Op::shown, 1000}, {Op::away, 6000}, {Op::back, 3000}},
         8000,
         7000},
        {"clock went back while still away", {{Op::shown, 1000}, {Op::away, 6000}}, 4000, 3000},
    };
    for (const Case& c : cases) {
        AnswerClock clock;
        for (const Step& step : c.steps) {
            switch (step.op) {
                case Op::shown:
                    clock.shown(step.at);
                    break;
                case Op::away:
                    clock.away(step.at);
                    break;
                case Op::back:
                    clock.back(step.at);
                    break;
            }
        }
        EXPECT_EQ(clock.elapsed(c.answered_at), c.want) << c.name;
    }
}

TEST(AnswerClock, TellsWhetherThePlayerIsAway) {
    AnswerClock clock;
    EXPECT_FALSE(clock.is_away());
    clock.away(10);
    EXPECT_TRUE(clock.is_away());
    clock.shown(20);
    EXPECT_TRUE(clock.is_away());
    clock.back(30);
    EXPECT_FALSE(clock.is_away());
}

}  // namespace
}  // namespace salim
