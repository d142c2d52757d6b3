// The companion programs' version, as `--version` prints it and their result files record it.
#pragma once

namespace version {

inline constexpr const char* number = CORRHORN_VERSION;

}  // namespace version
