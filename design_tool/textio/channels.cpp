/*
 * Moves text between unit numbers and raw descriptors through four static channels. Output records
 * gather in a channel's buffer between begin_records and finish_records and go out when the buffer
 * fills, before the console is read, or on a flush or close; input arrives in chunks from which
 * read_line cuts lines. A terminal line gets its line break only when something follows it, so
 * line_open and prompt_open, shared by the reading and writing sides, record where the cursor
 * stands.
 */
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <array>
#include <cerrno>

#include "textio/channel.h"
#include "textio/channel_numbers.h"
#include "textio/console.h"
#include "textio/termination.h"

int INPUTL = textio::console_input_unit;

namespace textio::detail {

namespace {

constexpr std::size_t flush_threshold = 1 << 18;
constexpr std::size_t read_chunk = 1 << 12;
// A longer line is no answer: a source such as /dev/zero never ends one.
constexpr std::size_t longest_line = 1 << 20;

// Usable before attach_console runs: both start open on the standard descriptors, with output as
// whole records.
Channel console_in_channel{
    .unit = console_input_unit, .name = "CONIN$", .fd = STDIN_FILENO, .open = true};
Channel console_out_channel{.unit = console_output_unit,
                            .name = "CONOUT$",
                            .fd = STDOUT_FILENO,
                            .open = true,
                            .writable = true};
Channel geometry_channel{.unit = geometry_unit};
Channel parameter_channel{.unit = parameter_unit};

// close_all_quietly walks this list; a new file unit needs an entry here and a case in
// find_channel.
const std::array<Channel*, 2> file_channels{&geometry_channel, &parameter_channel};

bool is_console(const Channel& channel) {
  return &channel == &console_in_channel || &channel == &console_out_channel;
}

// The file holds only what this run writes, from its first record on.
void cut_at_first_write(Channel& channel) {
  // The flag is cleared with the first cut so later records do not erase earlier ones. A file that
  // gets no record is not cut here, and pipes or devices, not being regular files, are left alone.
  if (!channel.cut_pending) return;
  channel.cut_pending = false;
  struct stat info {};
  if (fstat(channel.fd, &info) == 0 && S_ISREG(info.st_mode) && ftruncate(channel.fd, 0) != 0)
    report_severe(Diagnostic::write_error, channel.unit);
}

// A line on a terminal: the spacing character moves the cursor, the text
// follows and the line stays open.
void append_terminal_line(Channel& channel, char spacing, std::string_view text) {
  OutputBuffer& out = channel.output;
  // '+' returns to the start of the current line and overprints it. Otherwise the previous line is
  // ended first: with a line open, '0' sends two line feeds and so leaves a blank line, while '1'
  // sends a line feed and a form feed.
  if (spacing == '+') {
    out.push_back('\r');
  } else {
    if (channel.line_open) out.push_back('\n');
    if (spacing == '0') out.push_back('\n');
    if (spacing == '1') out.push_back('\f');
  }
  out.append(text);
  channel.line_open = true;
}

void append_whole_record(Channel& channel, std::string_view text) {
  channel.output.append(text);
  channel.output.append("\r\n");
}

// Before the console waits for an answer, a record's pending line end is
// written; a prompt keeps the cursor after it.
void end_record_line_before_read() {
  Channel& out = console_out_channel;
  if (out.delivery == Delivery::terminal && out.line_open && !out.prompt_open) {
    out.output.push_back('\n');
    out.line_open = false;
  }
}

// Waits until the descriptor has input, or a console event arrives: events
// stay blocked until ppoll unblocks them atomically, so none is missed.
void wait_for_input(int fd) {
  sigset_t events;
  sigset_t previous;
  sigemptyset(&events);
  for (int signal : {SIGINT, SIGQUIT, SIGHUP}) sigaddset(&events, signal);
  sigprocmask(SIG_BLOCK, &events, &previous);
  // Catches an event that came in before the block; the second check catches one that ended ppoll.
  check_interrupt();
  pollfd wanted{.fd = fd, .events = POLLIN, .revents = 0};
  ppoll(&wanted, 1, nullptr, &previous);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  check_interrupt();
}

}  // namespace

Channel* find_channel(int unit) {
  switch (unit) {
    case console_input_unit: return &console_in_channel;
    case console_output_unit: return &console_out_channel;
    case geometry_unit: return &geometry_channel;
    case parameter_unit: return &parameter_channel;
    default: return nullptr;
  }
}

Channel& channel_for(int unit) {
  Channel* channel = find_channel(unit);
  if (channel == nullptr || !channel->open) report_severe(Diagnostic::open_failure, unit, "");
  return *channel;
}

Channel& console_input() { return console_in_channel; }
Channel& console_output() { return console_out_channel; }

bool read_line(Channel& channel, std::string& line) {
  if (&channel == &console_in_channel) {
    // The order matters: the pending line end must be in the buffer before the flush, and the
    // flush must precede the wait, or the user would face a question not yet shown.
    end_record_line_before_read();
    flush_or_fail(console_out_channel);
  }
  for (;;) {
    std::string_view pending(channel.input);
    pending.remove_prefix(channel.input_pos);
    std::size_t end = pending.find('\n');
    // A last line without a line feed still counts once input has ended. For "12\r\nab" the line
    // feed is at 3, so the line is 12 and input_pos moves by 4; ab follows at the end of input.
    if (end != std::string_view::npos || (channel.input_ended && !pending.empty())) {
      std::size_t length = end == std::string_view::npos ? pending.size() : end;
      line.assign(pending.substr(0, length));
      if (!line.empty() && line.back() == '\r') line.pop_back();
      channel.input_pos += end == std::string_view::npos ? length : length + 1;
      // The typed Enter has already moved the terminal's cursor to a new line.
      if (channel.terminal_input) console_out_channel.line_open = false;
      return true;
    }
    if (channel.input_ended) return false;
    if (pending.size() > longest_line) report_severe(Diagnostic::read_error, channel.unit);
    // Consumed text is dropped only when more is needed, so lines that arrived in one chunk cost
    // no shifting.
    channel.input.erase(0, channel.input_pos);
    channel.input_pos = 0;
    wait_for_input(channel.fd);
    char chunk[read_chunk];
    ssize_t got = read(channel.fd, chunk, sizeof chunk);
    if (got > 0) channel.input.append(chunk, static_cast<std::size_t>(got));
    if (got < 0 && errno == EINTR) {
      check_interrupt();
      continue;
    }
    if (got < 0) report_severe(Diagnostic::read_error, channel.unit);
    if (got == 0) channel.input_ended = true;
  }
}

void deliver_record(Channel& channel, std::string_view record, bool prompt) {
  if (channel.delivery == Delivery::terminal) {
    // An empty record spaces as a blank does.
    append_terminal_line(channel, record.empty() ? ' ' : record.front(),
                         record.empty() ? record : record.substr(1));
    channel.prompt_open = prompt;
  } else {
    append_whole_record(channel, record);
  }
}

void begin_records(Channel& channel) {
  // The console skips both steps, so redirected output is not cut. Rejecting a read-only unit
  // first keeps cut_at_first_write off files opened for input.
  if (is_console(channel)) return;
  if (!channel.writable) report_severe(Diagnostic::write_to_readonly, channel.unit);
  cut_at_first_write(channel);
}

void finish_records(Channel& channel) {
  if (channel.output.size() >= flush_threshold) flush_or_fail(channel);
  check_interrupt();
}

void write_console_text(std::string_view text) {
  Channel& out = console_out_channel;
  if (out.delivery == Delivery::terminal) {
    append_terminal_line(out, ' ', text);
    out.prompt_open = true;
  } else {
    append_whole_record(out, text);
  }
}

void complete_console_line() {
  Channel& out = console_out_channel;
  if (out.delivery == Delivery::terminal && out.line_open) out.output.push_back('\n');
  out.line_open = false;
}

bool flush_channel(Channel& channel) {
  std::size_t done = 0;
  bool ok = true;
  std::string_view pending = channel.output.view();
  while (done < pending.size()) {
    ssize_t wrote = write(channel.fd, pending.data() + done, pending.size() - done);
    if (wrote < 0 && errno == EINTR) {
      check_interrupt();
      continue;
    }
    // A count of zero is treated as failure too, since retrying could loop forever.
    if (wrote <= 0) {
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(wrote);
  }
  // Written, or lost with a failed write.
  channel.output.clear();
  return ok;
}

void flush_or_fail(Channel& channel) {
  if (!flush_channel(channel)) report_severe(Diagnostic::write_error, channel.unit);
}

bool close_channel(Channel& channel) {
  bool written = !channel.writable || flush_channel(channel);
  // Closed even when the flush failed, so the descriptor is not leaked; both results count, as a
  // write error may surface only at close.
  bool closed = close(channel.fd) == 0;
  channel.open = false;
  channel.fd = -1;
  return written && closed;
}

void close_all_quietly() {
  for (Channel* channel : file_channels)
    if (channel->open) close_channel(*channel);
  complete_console_line();
  flush_channel(console_out_channel);
}

void attach_file(int unit, int fd, std::string full_path, bool writable) {
  // The unit must have a channel, and any earlier file on it must be closed: the assignment
  // replaces the descriptor without closing it and starts with empty buffers.
  Channel& channel = *find_channel(unit);
  channel = Channel{.unit = unit,
                    .name = std::move(full_path),
                    .fd = fd,
                    .open = true,
                    .writable = writable,
                    .cut_pending = true};
  if (writable) channel.output.prepare(flush_threshold + read_chunk);
}

}  // namespace textio::detail

namespace textio {

void attach_console(int input_fd, int output_fd, bool output_is_terminal) {
  using namespace detail;
  // Replaces both channels whole, along with unread input and unflushed output, so it belongs
  // before any console traffic.
  console_in_channel = Channel{.unit = console_input_unit,
                               .name = "CONIN$",
                               .fd = input_fd,
                               .open = true,
                               .terminal_input = isatty(input_fd) == 1};
  console_out_channel =
      Channel{.unit = console_output_unit,
              .name = "CONOUT$",
              .fd = output_fd,
              .open = true,
              .writable = true,
              .delivery = output_is_terminal ? Delivery::terminal : Delivery::whole_records};
}

void flush_console() { detail::flush_channel(detail::console_out_channel); }

}  // namespace textio
