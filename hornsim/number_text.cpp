/*
 * Formats numbers with std::to_chars, so the locale never changes the text.
 */
#include "hornsim/number_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace hornsim {

std::string fixed(double value, int decimals) {
  if (!std::isfinite(value)) return "n/a";
  std::array<char, 64> text{};
  const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value,
                                       std::chars_format::fixed, decimals);
  if (ec != std::errc()) return "n/a";
  std::string out(text.data(), end);
  // A small negative can round to zero: -0.004 at two decimals gives "-0.00", which becomes
  // "0.00".
  if (out.starts_with('-') && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
  return out;
}

std::string ghz_text(double frequency_hz) {
  std::string text = fixed(frequency_hz / 1e9, 6);
  // "n/a" has no point and passes unchanged; otherwise the point stops the trimming, so
  // "10.000000" ends as "10".
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace hornsim
