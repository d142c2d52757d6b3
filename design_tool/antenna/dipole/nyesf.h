// The yes/no answer reader.
#pragma once

#include <cstdint>

// Result values of NYES.
inline constexpr std::int32_t nyes_yes = 1;
inline constexpr std::int32_t nyes_no = -1;
inline constexpr std::int32_t nyes_undecided = 0;

// Reads a 20-character answer from INPUTL, echoes it when it came from the
// parameter file, and classifies it by its first decisive letter: y s d j
// (either case) yes, n no, none undecided. Stores the result and returns it.
std::int32_t NYES(std::int32_t& result);
