// far_field_<GHz>GHz.csv read back for a pattern of closed form: A = B = cos^q(theta) in front,
// nothing behind.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <sstream>
#include <string>
#include <vector>

#include "common/physics/constants.h"
#include "simulation/far_field_file.h"

namespace {

constexpr double degree = physics::pi / 180;

struct Row {
  double theta_deg, phi_deg;
  std::complex<double> e_theta, e_phi;
};

std::vector<Row> read_rows(const std::string& text, std::string& header) {
  std::istringstream in(text);
  std::getline(in, header);
  std::vector<Row> rows;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    double v[6];
    for (double& value : v) {
      std::string field;
      std::getline(fields, field, ',');
      value = std::stod(field);
    }
    rows.push_back({v[0], v[1], {v[2], v[3]}, {v[4], v[5]}});
  }
  return rows;
}

// A = B = 3 cos^2(theta) exp(j 0.4) on half-degree samples: the file integrates to the watt it
// states (trapezoids in theta, the 24 phi samples exact for cos^2 and sin^2), its on-axis field
// gives the closed-form directivity 2 (2q + 1) of a cos^q pattern (Balanis, "Antenna Theory",
// ch. 2), and at phi = 45 degrees E_theta = A cos(phi), E_phi = -B sin(phi).
TEST(FarFieldFile, OneWattAndTheBodyOfRevolutionForm) {
  constexpr int q = 2;
  feed::RevolutionPattern pattern;
  pattern.frequency_hz = 10e9;
  for (int n = 0; n <= 360; ++n) {
    const double theta = n * 0.5 * degree;
    pattern.theta_rad.push_back(theta);
    const std::complex<double> value =
        theta <= physics::pi / 2 ? 3.0 * std::pow(std::cos(theta), q) * std::polar(1.0, 0.4) : 0.0;
    pattern.a.push_back(value);
    pattern.b.push_back(value);
  }
  std::ostringstream out;
  simulation::write_far_field(out, pattern);
  std::string header;
  const std::vector<Row> rows = read_rows(out.str(), header);
  EXPECT_EQ(header, "theta_deg,phi_deg,e_theta_re,e_theta_im,e_phi_re,e_phi_im");
  ASSERT_EQ(rows.size(), 361u * 24);
  EXPECT_EQ(rows[0].theta_deg, 0);
  EXPECT_EQ(rows[23].phi_deg, 345);
  EXPECT_EQ(rows.back().theta_deg, 180);

  const double eta0 = physics::free_space_impedance;
  double watts = 0;
  for (std::size_t t = 1; t < 361; ++t)
    for (std::size_t p = 0; p < 24; ++p) {
      const auto density = [&](std::size_t tt) {
        const Row& r = rows[tt * 24 + p];
        return (std::norm(r.e_theta) + std::norm(r.e_phi)) / (2 * eta0) *
               std::sin(r.theta_deg * degree);
      };
      watts += 0.5 * degree / 2 * (density(t - 1) + density(t)) * (15 * degree);
    }
  EXPECT_NEAR(watts, 1.0, 1e-6);

  const double on_axis = std::norm(rows[0].e_theta) / (2 * eta0);
  EXPECT_NEAR(4 * physics::pi * on_axis, 2 * (2 * q + 1), 1e-3);

  const double scale = std::abs(rows[0].e_theta) / 3;
  for (std::size_t t = 0; t < 361; t += 40) {
    const Row& r = rows[t * 24 + 3];
    ASSERT_EQ(r.phi_deg, 45);
    const std::complex<double> a = scale * pattern.a[t];
    EXPECT_LT(std::abs(r.e_theta - a * std::cos(45 * degree)), 1e-8 * scale) << r.theta_deg;
    EXPECT_LT(std::abs(r.e_phi + a * std::sin(45 * degree)), 1e-8 * scale) << r.theta_deg;
  }
  // On the axes one component vanishes exactly.
  EXPECT_EQ(rows[6].e_theta, 0.0);
  EXPECT_EQ(rows[0].e_phi, 0.0);
}

}  // namespace
