#pragma once
#include <string>

namespace lap {

// The built-in demo game (Game number 183, an expert's game of 10 Zavevos) in the form of a
// saved game file: the 72 squares, the score, the 72 stones and the six labelled lines.
const std::string& demoRecord();

}  // namespace lap
