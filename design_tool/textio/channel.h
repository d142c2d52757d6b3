// Internal to the text layer: the channels behind the unit numbers, their
// buffered input and output, and how records reach each destination.
#pragma once

#include <string>
#include <string_view>

#include "textio/output_buffer.h"

namespace textio::detail {

enum class Delivery {
  whole_records,  // a disk file or redirected standard output: record + CR LF
  terminal,       // an interactive terminal: the first character is spacing
};

struct Channel {
  int unit = 0;
  std::string name{};  // "CONIN$", "CONOUT$" or the file's full path
  int fd = -1;
  bool open = false;
  bool writable = false;
  bool cut_pending = false;  // file not yet cut to what this run writes
  Delivery delivery = Delivery::whole_records;
  bool terminal_input = false;  // console input typed at a terminal
  bool line_open = false;       // terminal: the cursor is not at a line start
  bool prompt_open = false;     // terminal: that line is a prompt awaiting its answer
  OutputBuffer output{};        // written, not yet handed to the descriptor
  std::string input{};          // read from the descriptor, not yet consumed
  std::size_t input_pos = 0;
  bool input_ended = false;
};

// The channel of a unit number; nullptr for a unit that has none.
Channel* find_channel(int unit);

// The channel of an open unit; a unit that is not open ends the run.
Channel& channel_for(int unit);

Channel& console_input();
Channel& console_output();

// The next line, without its line end (LF or CR LF); false at the end of the
// source. Console reads first flush the console output.
bool read_line(Channel& channel, std::string& line);

// Records are written between these two: begin checks the file's first
// write (read-only, cut), finish flushes a full buffer and sees interrupts.
// Whole-records destinations take records rendered straight into `output`.
void begin_records(Channel& channel);
void finish_records(Channel& channel);

// Delivers one record. A prompt leaves the terminal's cursor after it.
void deliver_record(Channel& channel, std::string_view record, bool prompt);

// Text written straight to the console, not as a record: on a terminal it
// starts on a new line and leaves the cursor after it; redirected, it is
// followed by CR LF.
void write_console_text(std::string_view text);

// Completes a terminal line left open.
void complete_console_line();

// Hands buffered output to the descriptor, which leaves the buffer empty;
// false when the write failed.
bool flush_channel(Channel& channel);

// Flushes; a failed write ends the run with its diagnostic.
void flush_or_fail(Channel& channel);

// Flushes a writable file channel and closes it; false when either failed.
bool close_channel(Channel& channel);

// Flushes and closes every open file channel and flushes the console,
// ignoring failures: the run is ending.
void close_all_quietly();

// Registers an opened file descriptor as the unit's channel.
void attach_file(int unit, int fd, std::string full_path, bool writable);

}  // namespace textio::detail
