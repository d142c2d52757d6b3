// Fuzzes the reader of the geometry file with arbitrary bytes: the bounded read from a file,
// tokens, parser, expressions, the evaluation of the variables and the horn, with what each
// promises about its result.
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "geometry_reader/load.h"

namespace {

// The bytes as a file that only this process sees, read back by its path.
geometry_reader::LoadResult load_through_file(std::string_view bytes) {
  const int fd = memfd_create("geometry-reader-fuzz", 0);
  if (fd < 0) std::abort();
  for (std::size_t written = 0; written < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) std::abort();
    written += static_cast<std::size_t>(n);
  }
  geometry_reader::LoadResult result =
      geometry_reader::load_file("/proc/self/fd/" + std::to_string(fd));
  close(fd);
  return result;
}

void check(const geometry_reader::LoadResult& loaded) {
  const geometry_reader::EvaluatedFile& evaluated = loaded.evaluated;
  switch (loaded.status) {
    case geometry_reader::LoadStatus::ok:
      if (!evaluated.problems.empty() || !loaded.detail.empty()) std::abort();
      break;
    case geometry_reader::LoadStatus::incomplete:
      if (evaluated.problems.empty()) std::abort();
      break;
    case geometry_reader::LoadStatus::malformed:
    case geometry_reader::LoadStatus::unreadable:
      // A refused file explains itself and describes nothing.
      if (loaded.detail.empty() || !evaluated.horn.sections.empty()) std::abort();
      return;
  }
  // Problems come in file order, each with its reason.
  for (std::size_t i = 0; i < evaluated.problems.size(); ++i) {
    const geometry_reader::Diagnostic& problem = evaluated.problems[i];
    if (problem.message.empty() || problem.line < 0 || problem.column < 0) std::abort();
    if (i > 0 && problem.line < evaluated.problems[i - 1].line) std::abort();
  }
  // Every value the file gives is a finite number.
  for (const auto& [name, value] : evaluated.variables.values) {
    if (!std::isfinite(value)) std::abort();
  }
  // Sections are numbered from 1, each once, throat first.
  int previous = 0;
  for (const geometry_reader::Section& section : evaluated.horn.sections) {
    if (section.number <= previous) std::abort();
    previous = section.number;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const geometry_reader::LoadResult from_file = load_through_file(bytes);
  check(from_file);
  // Read from its file or given as text, the same bytes give the same result.
  const geometry_reader::LoadResult from_text =
      geometry_reader::load_text(bytes, from_file.evaluated.file_name);
  if (from_text.status != from_file.status || from_text.detail != from_file.detail ||
      from_text.evaluated.problems.size() != from_file.evaluated.problems.size() ||
      from_text.evaluated.variables.values != from_file.evaluated.variables.values)
    std::abort();
  return 0;
}
