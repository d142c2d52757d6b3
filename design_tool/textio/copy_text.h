// Internal to the text layer: copying the short texts that records are made of.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace textio::detail {

// Copies a text; the short texts that make up most records are moved in two
// overlapping pieces of a fixed size, which stay within the text.
[[gnu::always_inline]] inline char* copy_text(char* at, std::string_view text) {
  const char* from = text.data();
  const std::size_t n = text.size();
  auto pair = [&](auto piece) {
    std::memcpy(&piece, from, sizeof piece);
    std::memcpy(at, &piece, sizeof piece);
    std::memcpy(&piece, from + n - sizeof piece, sizeof piece);
    std::memcpy(at + n - sizeof piece, &piece, sizeof piece);
  };
  if (n >= 16 && n <= 32) {
    struct Piece {
      std::uint64_t low, high;
    };
    pair(Piece{});
  } else if (n >= 8 && n < 16) {
    pair(std::uint64_t{});
  } else if (n >= 4 && n < 8) {
    pair(std::uint32_t{});
  } else if (n < 4) {
    for (std::size_t i = 0; i < n; ++i) at[i] = from[i];
  } else {
    std::memcpy(at, from, n);
  }
  return at + n;
}

}  // namespace textio::detail
