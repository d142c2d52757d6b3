#include "horn/cad/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace cad {

Outcome claim_output_file(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr)
    return {Status::unwritable_path, "cannot write " + path.string() + ": " + std::strerror(errno)};
  if (std::fclose(file) != 0)
    return {Status::unwritable_path, "cannot write " + path.string() + ": " + std::strerror(errno)};
  return {};
}

Outcome write_failure(const std::filesystem::path& path) {
  return {Status::unwritable_path, "cannot write " + path.string()};
}

}  // namespace cad
