// The mode count the convergence rule chooses, held to the limit of the counts above it
// (convergence under refinement): every region at 3/1.5625, 3/1.25 and 3 times the rule's modes,
// each figure extrapolated to an endless count at the order the three show. S11 within 0.01 at
// 21 points of the band, the peak directivity within 0.02 dB and the -3 and -10 dB beamwidths
// within 0.2 degree at the band's edges and centre. The horns are designs of bench/design_grid,
// as corrhorn writes them; the references come from bench/modes_grid --reference 3
// --write-reference, and bench/modes_grid.md holds the rule against the same limit over the
// whole grid.
#include <complex>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "geometry_reader/load.h"
#include "horn/body/body.h"
#include "solvers/body_to_modes/body_to_modes.h"
#include "solvers/modes/analysis.h"

namespace {

const std::string data = std::string(SOURCE_DIR) + "/tests/solvers/body_to_modes/data/";

nlohmann::json references() {
  std::ifstream in(data + "grid_references.json");
  return nlohmann::json::parse(in);
}

modes::Horn horn_from(const std::string& file) {
  const geometry_reader::LoadResult loaded = geometry_reader::load_file(data + file);
  const body::BodyBuild build = body::build_body(loaded.evaluated.horn);
  EXPECT_TRUE(build.body.has_value()) << file;
  return body_to_modes::horn_of(build.body.value_or(body::HornBody{}));
}

TEST(DesignGrid, RuleCountAgreesWithTheLimit) {
  const nlohmann::json stored = references();
  ASSERT_EQ(stored["designs"].size(), 3u);
  for (const nlohmann::json& design : stored["designs"]) {
    const std::string file = design["file"];
    SCOPED_TRACE(file);
    modes::SweepRequest request;
    request.band_min = design["band_hz"][0];
    request.band_max = design["band_hz"][1];
    request.points = static_cast<int>(design["s11"].size());
    for (const nlohmann::json& p : design["patterns"])
      request.pattern_frequencies.push_back(p["frequency_hz"]);
    request.convergence.reflection = modes::ApertureReflection::flanged;
    const modes::SweepResult result = modes::sweep(horn_from(file), request);
    ASSERT_EQ(result.status, modes::SweepStatus::ok);
    EXPECT_TRUE(result.convergence.converged);
    // The references came from a count three times what the rule then chose, in the guides' own
    // modes at each face: a limit of another expansion, which the rule's count now reaches from
    // well below (at most two thirds of it).
    EXPECT_LT(3 * result.convergence.modes_in_widest_bore,
              2 * design["modes_in_widest_bore"].get<int>() + 3);
    for (std::size_t i = 0; i < result.s11.size(); ++i) {
      const std::complex<double> reference(design["s11"][i][0], design["s11"][i][1]);
      EXPECT_LE(std::abs(result.s11[i] - reference), 0.01) << result.frequencies[i];
    }
    for (std::size_t i = 0; i < result.patterns.size(); ++i) {
      const pattern::PatternFigures& ours = result.patterns[i].figures;
      const nlohmann::json& best = design["patterns"][i];
      EXPECT_NEAR(ours.directivity_dbi, best["directivity_dbi"].get<double>(), 0.02);
      EXPECT_NEAR(ours.beamwidth_3db_e_deg, best["beamwidth_3db_e_deg"].get<double>(), 0.2);
      EXPECT_NEAR(ours.beamwidth_3db_h_deg, best["beamwidth_3db_h_deg"].get<double>(), 0.2);
      EXPECT_NEAR(ours.beamwidth_10db_e_deg, best["beamwidth_10db_e_deg"].get<double>(), 0.2);
      EXPECT_NEAR(ours.beamwidth_10db_h_deg, best["beamwidth_10db_h_deg"].get<double>(), 0.2);
    }
  }
}

}  // namespace
