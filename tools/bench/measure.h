#pragma once

#include <functional>

// Timing and the table that every benchmark prints. No Qt here.
namespace lw::bench {

inline constexpr int Repeats = 3;

// The best of several runs in milliseconds; prepare runs before each, untimed.
double BestOf(const std::function<void()>& work, const std::function<void()>& prepare = {}, int runs = Repeats);

struct Timing {
    double time;
    double floor;
};

// The command and its floor run by turns, so that a busy machine slows both alike.
Timing BestBeside(const std::function<void()>& work, const std::function<void()>& floor,
                  const std::function<void()>& prepare = {});

void PrintTableHeader();
// A row of the table; a floor of 0 prints no floor and no ratio.
void PrintRow(const char* what, int count, double time, double floor);

}  // namespace lw::bench
