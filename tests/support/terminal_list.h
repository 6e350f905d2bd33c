// The highest terminal number of the terminal list: the pins run from 1 to
// it, and the records above it name no pin. Tests take it from the list, so
// a block added at the end moves it.
#pragma once

#include <algorithm>
#include <iterator>

#include "model/BlockIds.h"

inline constexpr int kLastPinNumber =
    std::max_element(std::begin(kTerminalPins), std::end(kTerminalPins),
                     [](const TerminalPin& a, const TerminalPin& b) { return a.Number < b.Number; })
        ->Number;
