// Channel numbers and the current input source.
#pragma once

namespace textio {

// Channel numbers, as the diagnostics show them.
inline constexpr int console_input_unit = 5;
inline constexpr int console_output_unit = 6;
inline constexpr int geometry_unit = 25;
inline constexpr int parameter_unit = 50;

}  // namespace textio

// The current input source: textio::console_input_unit, or
// textio::parameter_unit once the dialogue has switched to file mode.
extern int INPUTL;
