// corrhorn-report's work grows about linearly with the number of sections: reading and
// evaluating the file, building the horn and its body, the checks and every writer. A geometry
// file of N sections, shaped as corrhorn writes one, is made in memory and run through the whole
// pipeline at N and 4N sections; the time may grow by a factor well under the 16 of a quadratic
// step (8 allows n log n and noise).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>

#include "geometry_reader/load.h"
#include "report/horn_report.h"
#include "report/writers.h"

namespace {

std::string variable(const std::string& name, const std::string& value) {
  return name + "  real_variable\r\n(\r\n  value            : " + value + "\r\n)\r\n\r\n";
}

// A 45-degree horn of n sections, 10 GHz, in millimetres, with its exterior.
std::string geometry_text(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) {
    text += "ref(axial_corrugation_" + std::to_string(i) + ")";
    text += i == n ? "),\r\n" : (i % 2 == 0 ? ",\r\n" : ",");
  }
  text += "  scatterers       : sequence(ref(axial_horn_exterior))\r\n";
  text += variable("rad_out", "  " + std::to_string(11.0 + 6.0 * n));
  text += variable("design_wl", "  2.99792E+01");
  text += variable("propag", "  2.09584E-01");
  text += variable("tan_flare", "  1.00000E+00");
  text += variable("nslot", "  " + std::to_string(n));
  text += variable("ridge", "  1.00000E+00");
  text += variable("in_waveg", "  1.10000E+01");
  text += variable("slot_w", "\"(ref(rad_out)-ref(in_waveg))/ref(nslot)-ref(ridge)\"");
  text += variable("axis_len", "\"(ref(slot_w)+ref(ridge))/ref(tan_flare)\"");
  for (int i = 1; i <= n; ++i) {
    const std::string k = std::to_string(i);
    text += variable("axis_in_" + k,
                     "\"ref(in_waveg)+" + std::to_string(i - 1) + "*(ref(slot_w)+ref(ridge))\"");
    text +=
        variable("slot_depth_" + k, "\"ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_" +
                                        k + ")+ref(slot_w)+ref(ridge)))^1.134))\"");
  }
  for (int i = 1; i <= n; ++i) {
    const std::string k = std::to_string(i);
    text += "axial_corrugation_" + k +
            "  simple_axial_corrugated_section\r\n(\r\n\r\n"
            "  input_radius     : \"ref(axis_in_" +
            k +
            ")\" mm,\r\n"
            "  slot_width       : \"ref(slot_w)\" mm,\r\n"
            "  slot_depth       : \"ref(slot_depth_" +
            k +
            ")\" mm,\r\n"
            "  ridge_thickness  : \"ref(ridge)\" mm,\r\n"
            "  axial_distance   : \"ref(axis_len)\" mm,\r\n"
            "  number_of_axial_slots : 1,\r\n"
            "  conductivity     : 33000000.0 S/m\r\n)\r\n\r\n";
  }
  text += variable("waveg_len", "  2.00000E+01");
  text += variable("x3",
                   "\"-ref(slot_depth_" + std::to_string(n) +
                       ")-ref(ridge)-(ref(slot_depth_1)-ref(slot_depth_" + std::to_string(n) +
                       ")+ref(axis_len)*(ref(nslot)-1))*ref(nslot)/(ref(nslot)-1)-ref(axis_len)\"");
  text += variable("x4", "\"-ref(axis_len)*ref(nslot)-ref(waveg_len)\"");
  text +=
      "axial_horn_exterior  circular_symmetric_horn_exterior(\r\n"
      "  length_unit      : mm,\r\n"
      "  nodes            : table\r\n    (\r\n\r\n"
      "    0.0   \"ref(ridge)+ref(rad_out)\"\r\n"
      "    \"-(ref(slot_depth_" +
      std::to_string(n) +
      ")+ref(axis_len)+2*ref(ridge))\"  \"ref(ridge)+ref(rad_out)\"\r\n"
      "    \"ref(x3)\"    \"ref(ridge)+ref(in_waveg)\"\r\n"
      "    \"ref(x4)\"    \"ref(ridge)+ref(in_waveg)\"\r\n"
      "    ),\r\n"
      " z_offset         : 0.0 mm\r\n)\r\n";
  return text;
}

// Seconds for the whole pipeline on the text, the best of three runs.
double pipeline_seconds(const std::string& text, int n) {
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    geometry_reader::LoadResult loaded = geometry_reader::load_text(text, "scaling.geo");
    EXPECT_EQ(loaded.status, geometry_reader::LoadStatus::ok) << loaded.detail;
    const report::HornReport horn = report::report_on(std::move(loaded.evaluated));
    EXPECT_EQ(horn.horn.sections.size(), static_cast<std::size_t>(n));
    EXPECT_TRUE(horn.body.body.has_value());
    std::ostringstream out;
    report::write_text_report(out, horn);
    report::write_csv(out, horn);
    report::write_json(out, horn);
    report::write_svg(out, horn);
    EXPECT_GT(out.str().size(), static_cast<std::size_t>(n) * 100);
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

TEST(Scaling, FourTimesTheSectionsTakeFarLessThanSixteenTimesTheTime) {
  constexpr int n = 2000;
  const double small = pipeline_seconds(geometry_text(n), n);
  const double large = pipeline_seconds(geometry_text(4 * n), 4 * n);
  std::printf("%d sections: %.3f s, %d sections: %.3f s, ratio %.2f\n", n, small, 4 * n, large,
              large / small);
  EXPECT_LT(large / small, 8.0);
  EXPECT_LT(large, 20.0);
}

}  // namespace
