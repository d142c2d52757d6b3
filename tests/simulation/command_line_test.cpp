// The command line's numbers, as a property: whatever finite, infinite, absurd or malformed number
// goes into the band, the frequencies, the points, the threads or the time steps, parsing ends at
// once with a refusal that names the option, or with options every solver can take.
#include "simulation/command_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using simulation::CommandLineStatus;

// Numbers a hostile or careless user types: each kind of float edge, integer limits, malformed
// text and ordinary values.
const std::vector<std::string> numbers = {"0",
                                          "-0",
                                          "1",
                                          "2",
                                          "9",
                                          "10",
                                          "11",
                                          "12.5",
                                          "-1",
                                          "1e-300",
                                          "4.9e-324",
                                          "1e300",
                                          "1e308",
                                          "1.8e308",
                                          "inf",
                                          "-inf",
                                          "nan",
                                          "-nan",
                                          "INF",
                                          "0x1p4",
                                          "1e",
                                          " 9",
                                          "9 ",
                                          "",
                                          "1,2",
                                          "2147483647",
                                          "2147483648",
                                          "4294967295",
                                          "4294967296",
                                          "18446744073709551615",
                                          "18446744073709551616",
                                          "-9223372036854775808",
                                          "1e9",
                                          "100000",
                                          "100001",
                                          "1024",
                                          "1025",
                                          "0.5",
                                          "abc",
                                          "9:11",
                                          "--dry-run"};

// Owns the strings of one command line. The argv made from it only borrows their characters, so
// the object must outlive that argv and its text must stay unchanged while the argv is in use.
struct Arguments {
  std::vector<std::string> text;
  std::vector<const char*> pointers() const {
    // The program's name takes argv[0], as main would receive it. No null pointer closes the list,
    // so the vector's size is passed as argc.
    std::vector<const char*> out{"corrhorn-simulate"};
    for (const std::string& argument : text) out.push_back(argument.c_str());
    return out;
  }
};

// One random command line: the file, then two to five numeric options with random numbers.
Arguments random_command_line(std::mt19937& random) {
  const std::vector<std::string> options = {"--band",     "--freq",         "--points",
                                            "--threads",  "--timesteps",    "--half-angle",
                                            "--f-over-d", "--s11-tolerance"};
  // Draws an index uniformly, both ends included, hence size() - 1; the list must not be empty.
  // Every call advances the shared generator, so adding or moving a draw changes all the lines
  // that follow.
  auto pick = [&random](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  Arguments arguments{{"horn.geo"}};
  // About half the lines choose the modes solver. The pair goes in straight after the file, so
  // text[1] tells below whether it is there.
  if (random() % 2) arguments.text.insert(arguments.text.end(), {"--solver", "modes"});
  // This counts draws, not options on the line: a skipped draw is not made up for, so two draws of
  // --timesteps after --solver modes leave no numeric option at all.
  const int count = std::uniform_int_distribution<int>(2, 5)(random);
  for (int n = 0; n < count; ++n) {
    // Drawn with replacement, so the same option may stand twice on one line.
    const std::string option = pick(options);
    if (option == "--timesteps" && arguments.text.size() > 1 && arguments.text[1] == "--solver")
      continue;
    arguments.text.push_back(option);
    // The entries are joined as they are, so malformed shapes arise too: 9:11 and 12.5 give
    // 9:11:12.5, and two empty entries give a lone colon.
    if (option == "--band")
      arguments.text.push_back(pick(numbers) + ":" + pick(numbers));
    else if (option == "--freq" && random() % 2)
      arguments.text.push_back(pick(numbers) + "," + pick(numbers));
    else
      arguments.text.push_back(pick(numbers));
  }
  return arguments;
}

// The brackets make an empty argument or a stray blank visible in a failure message: " 9" shows as
// [ 9] and "" as [].
std::string joined(const Arguments& arguments) {
  std::string text;
  for (const std::string& argument : arguments.text) text += " [" + argument + "]";
  return text;
}

// What every solver can take: finite positive frequencies in a rising band, counts in range.
void expect_usable(const simulation::Options& options, const std::string& line) {
  if (options.band_hz) {
    const auto [low, high] = *options.band_hz;
    EXPECT_TRUE(std::isfinite(low) && std::isfinite(high) && 0 < low && low < high) << line;
  }
  // The frequency is tested in hertz because a finite number of GHz can overflow there: 1e300 GHz
  // would be 1e309 Hz, which a double holds as infinity. NaN fails both halves of the test.
  for (double f : options.pattern_ghz) EXPECT_TRUE(std::isfinite(f * 1e9) && f > 0) << line;
  // An option that was not given is replaced by a value inside its range, here and for the
  // threads, half-angle and tolerance below, so only a value the parser stored can fail.
  const int points = options.points.value_or(2);
  const int threads = options.threads.value_or(1);
  EXPECT_TRUE(points >= 2 && points <= 100000) << line;
  EXPECT_TRUE(threads >= 1 && threads <= 1024) << line;
  // The bound is 2^32 - 1, the largest unsigned 32-bit number; the list of numbers holds it and
  // its successor, so both sides of the edge can be drawn.
  EXPECT_LE(options.timesteps, 4294967295u) << line;
  const double half_angle = options.half_angle_deg.value_or(90);
  // Both ends are excluded here, while the tolerance below may equal 0 or 0.01.
  EXPECT_TRUE(half_angle > 0 && half_angle < 180) << line;
  const double tolerance = options.s11_tolerance.value_or(0);
  EXPECT_TRUE(tolerance >= 0 && tolerance <= 0.01) << line;
}

TEST(CommandLineNumbers, EveryRandomLineIsRefusedByNameOrUsable) {
  std::mt19937 random(20261214);  // fixed: a failure is reproduced by running the test again
  int refused = 0;
  int accepted = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    const Arguments arguments = random_command_line(random);
    // These pointers lead into arguments, which lives until the end of the trial and so outlasts
    // the parse.
    const std::vector<const char*> argv = arguments.pointers();
    const auto start = std::chrono::steady_clock::now();
    const simulation::CommandLine command =
        simulation::parse_command_line(static_cast<int>(argv.size()), argv.data());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string line = joined(arguments);
    // Only the parse is timed, and the limit is looked at after it returns. It catches work that
    // grows with the size of a number, such as a loop over an absurd count.
    ASSERT_LT(seconds, 0.5) << line;
    // With this status ruled out, whatever is not wrong below counts as accepted and must have
    // usable options.
    ASSERT_NE(command.status, CommandLineStatus::answered) << line;
    if (command.status == CommandLineStatus::wrong) {
      ++refused;
      // The refusal names an option, or what is missing or unexpected.
      EXPECT_TRUE(command.text.find("--") != std::string::npos ||
                  command.text.find("argument") != std::string::npos ||
                  command.text.find("required") != std::string::npos)
          << line << "\n"
          << command.text;
      // The two searches agree when there is no line break or exactly one, so a refusal has at
      // most two lines.
      EXPECT_EQ(command.text.find('\n'), command.text.rfind('\n')) << command.text;
    } else {
      ++accepted;
      expect_usable(command.options, line);
    }
  }
  // Both outcomes were reached: the property was tried on each.
  EXPECT_GT(refused, 300);
  // One unusable value refuses a whole line, so acceptances are the rarer outcome: the floor is a
  // hundredth of the 3000 trials, against a tenth for refusals. More malformed entries in the list
  // of numbers lower this count.
  EXPECT_GT(accepted, 30);
}

// The refusals a user meets most, each one line naming the option and its range or its names.
TEST(CommandLineNumbers, RangesAreSaidShortly) {
  // Each case pairs a full argv with the first line of its refusal; the help hint is added at the
  // comparison.
  const std::pair<std::vector<const char*>, std::string> cases[] = {
      {{"corrhorn-simulate", "h.geo", "--threads", "0"},
       "--threads: Value 0 not in range 1 to 1024"},
      {{"corrhorn-simulate", "h.geo", "--threads", "-3"},
       "--threads: Value -3 not in range 1 to 1024"},
      {{"corrhorn-simulate", "h.geo", "--points", "1"},
       "--points: Value 1 not in range 2 to 100000"},
      {{"corrhorn-simulate", "h.geo", "--mesh", "huge"},
       "--mesh: huge is not one of coarse, extra-fine, fine, normal"},
      {{"corrhorn-simulate", "h.geo", "--grid", "polar"},
       "--grid: polar is not one of cartesian, cylindrical"},
  };
  for (const auto& [argv, said] : cases) {
    const simulation::CommandLine command =
        simulation::parse_command_line(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(command.status, CommandLineStatus::wrong);
    // The whole text is compared, so any added or reworded part fails.
    EXPECT_EQ(command.text, said + "\nRun with --help for more information.");
  }
  // One 10 and a hundred more make 101 entries, one past the limit. They are all equal, so the
  // message's 101 shows that repeats are counted.
  std::vector<const char*> many{"corrhorn-simulate", "h.geo", "--freq"};
  std::string frequencies = "10";
  for (int n = 0; n < 100; ++n) frequencies += ",10";
  // The pointer is taken only once the string is complete, since appending may move its characters
  // and leave an earlier pointer dangling.
  many.push_back(frequencies.c_str());
  const simulation::CommandLine command =
      simulation::parse_command_line(static_cast<int>(many.size()), many.data());
  // This refusal is the single line alone, without the help hint that ends the ones above.
  EXPECT_EQ(command.text, "--freq: 101 pattern frequencies, at most 100");
}

}  // namespace
