// The console channels' file descriptors, for tests and harnesses that drive
// the text layer in-process.
#pragma once

namespace textio {

// Points console input and output at other descriptors. `output_is_terminal`
// selects the interactive delivery (spacing characters) instead of whole
// records with CR LF. Forgets any buffered console input and output state.
void attach_console(int input_fd, int output_fd, bool output_is_terminal);

// Writes buffered console output to its descriptor.
void flush_console();

}  // namespace textio
