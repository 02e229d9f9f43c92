#pragma once

#include <ostream>
#include <span>

#include "tools/par/Sheet.h"
#include "tools/par/Simulate.h"

namespace velquara::par {

// The sheet for people: a summary of every line count, then each one in detail.
void PrintSheets(std::ostream& out, std::span<const Sheet> sheets);

// One line per line count: the measured return and its interval beside the exact one.
void PrintSimulations(std::ostream& out, std::span<const Sheet> sheets,
                      std::span<const Simulation> simulations);

// A JSON array, one object per line count; a simulation, when given, is added to its object.
void PrintJson(std::ostream& out, std::span<const Sheet> sheets,
               std::span<const Simulation> simulations = {});

}  // namespace velquara::par
