// Radiation from the open end of the last bore: the waves at the aperture, the far field
// of their aperture field, its directivity and its cuts.
//
// Method: the aperture field of the modes leaving through the aperture plus the modes it
// reflects back, E and H both, radiating by the equivalence principle in free space
// (the Huygens-Kirchhoff aperture integration of Silver, "Microwave Antenna Theory and
// Design", ch. 5; Balanis, "Antenna Theory", ch. 12). Each order-1 mode of
// a circular aperture integrates in closed form (Lommel integrals of J0 and J2), the
// modal far fields of Olver, Clarricoats, Kishk & Shafai, "Microwave Horns and Feeds",
// ch. 4. Left out: the currents on the outside of the horn and the diffraction at the
// rim, so the pattern behind the aperture plane (theta > 90 degrees) is that of the
// aperture alone, and the coupling between modes at the open end.
//
// Units as in modes.h, with the free-space impedance taken as 1: a wave of amplitude a
// carries |a|^2 / 2, and the far field E (its exp(-jkr)/r removed) gives the radiation
// intensity |E|^2 / 2.
#pragma once

#include <complex>
#include <functional>
#include <vector>

#include <Eigen/Dense>

#include "solvers/modes/half_space.h"
#include "solvers/modes/modes.h"
#include "solvers/pattern/pattern.h"

namespace modes {

// ---------------------------------------------------------------- the aperture's load

enum class ApertureReflection {
  none,        // every mode leaves the aperture unreflected
  free_space,  // each mode, on its own, meets free space's wave impedance:
               // a = (1 - Z) / (1 + Z) b, Z the mode's impedance relative to free space
  flanged,     // the aperture opens into an endless metal plane: the modes couple through
               // the half space, solved in the rim basis (rim_basis)
};

// The part of flanged_admittance's kt integral beyond kt a = 3 k_max a (`start`), which every
// frequency up to k_max shares: moments of the modes' spectra against powers of (k / kt)^2, summed
// once, so that each frequency only adds them with its own powers of k. Its nodes begin at `start`
// rather than at 2 ka, which moves the admittance within the quadrature's own error; above k_max it
// is not used. Where `start` lies at or past `end` (k_max a past about 200 when the modes'
// spectra end sooner) the tail has no moments and covers no frequency: each takes its whole
// integral itself.
using FlangedTail = detail::SpectralTail;

FlangedTail flanged_tail(const std::vector<Mode>& modes, double radius, double k_max);

// The generalized admittance of a circular guide's aperture in an endless metal plane,
// radiating into the half space in front of it, for waves normalised as in modes.h:
// b - a = Y (b + a) at the aperture. Symmetric; its real part is what the aperture radiates.
// Method: the plane-wave spectrum of the modes' aperture fields, Bird, "Mode coupling in a
// planar circular waveguide array", IEE J. Microwaves, Optics and Acoustics 3(5), 1979.
// With a tail (above) that covers k, the far part of its integral comes from the tail. The
// flanged load itself converges faster in the rim basis below; this is its modal reference.
Eigen::MatrixXcd flanged_admittance(const std::vector<Mode>& modes, double radius, double k,
                                    const FlangedTail* tail = nullptr);

// The waves at the aperture of a circular bore of the given radius.
struct ApertureWaves {
  double radius = 0.0;
  double k = 0.0;              // free-space wavenumber
  std::vector<Mode> modes;     // the bore's modes (circular: y_coef 0)
  Eigen::VectorXcd leaving;    // b: towards free space
  Eigen::VectorXcd returning;  // a: reflected back into the bore at the aperture
};

// The aperture in an endless metal plane solved in a basis that meets the rim's edge condition:
// the bore's TE modes and edge functions whose fields grow as d^-1/3 at the rim, matched on the
// aperture to the guide's modes far past the bore's count on one side and to the half space on
// the other (Galerkin; the half space's reaction as in flanged_admittance). Its limit in the
// counts is flanged_admittance's, reached with far fewer of the bore's modes, and the waves it
// gives on the guide's modes carry the aperture's H up to the rim. What every frequency up to
// k_max shares is prepared once.
struct RimBasis {
  double radius = 0.0;
  double ka_max = 0.0;
  std::vector<Mode> guide;                  // the guide's modes up to the basis's reach
  std::vector<Eigen::Index> bore_in_guide;  // each bore mode's place among them
  std::vector<Eigen::Index> te_modes;       // the bore's TE modes, the basis's first functions
  std::vector<Mode> te_mode_list;
  Eigen::VectorXd te_units;         // their spectra's factors
  int te_edge = 0, tm_edge = 0;     // edge functions of each kind, TE then TM
  Eigen::MatrixXd edge_projection;  // guide modes x edge functions
  Eigen::VectorXd edge_scale;       // of each edge function, to unit norm
  // The guide's modes up to 3 k_max a (and the bore's) enter each frequency one by one; those
  // beyond, through moments of their projections against powers of (k a / kc a)^2: TE ones on
  // the TE edge functions, TM ones on the TM edge functions, by power.
  Eigen::Index near_guide = 0;
  std::vector<Eigen::MatrixXd> far_te, far_tm;
  double end = 0.0;  // of the kt integral, in kt a
  FlangedTail tail;  // its part beyond 3 k_max a
};

// `shared` false leaves the tail out, for a basis that serves one frequency.
RimBasis rim_basis(const std::vector<Mode>& bore, double radius, double k_max, bool shared = true);

// The memory a rim basis keeps for a bore of `bore_modes` modes up to ka_max, and what each of
// `threads` frequencies solved side by side adds, from the counts alone.
double rim_memory_bytes(int bore_modes, double ka_max, int threads);

struct RimSolution {
  Eigen::MatrixXcd reflection;    // a = reflection b on the bore's modes
  Eigen::MatrixXcd coefficients;  // the basis's coefficients per unit b
};

RimSolution solve_rim(const RimBasis& basis, double k);

// The aperture's waves on the guide's modes for the bore's waves `leaving`: b on the bore's
// modes, a on all of them.
ApertureWaves rim_waves(const RimBasis& basis, const RimSolution& solution, double k,
                        const Eigen::VectorXcd& leaving);

// The reflection at the aperture of a circular bore (a = load b): diagonal unless flanged, where
// the rim basis gives it (with `rim` prepared for the bore, or prepared here).
Eigen::MatrixXcd aperture_load(const std::vector<Mode>& modes, double radius, double k,
                               ApertureReflection reflection, const RimBasis* rim = nullptr);

// The horn at one frequency, fed by TE11 of unit power at the feed.
struct Response {
  std::complex<double> s11;  // TE11 back at the feed, the aperture's load included
  ApertureWaves aperture;    // on the last bore's modes
  // What radiates: with the flanged load the waves on the rim basis's guide modes, whose
  // evanescent ones carry the field at the rim; otherwise the aperture's.
  ApertureWaves radiating;
};

// A rim basis (rim_basis of the last bore) shortens the flanged load's work.
Response respond(const Model& model, double frequency, ApertureReflection reflection,
                 const RimBasis* rim = nullptr);

// The power the waves carry through the aperture: (|b|^2 - |a|^2) / 2 summed over the
// propagating modes, plus what evanescent modes carry into a resistive load.
double aperture_power(const ApertureWaves& waves);

// ---------------------------------------------------------------- the far field

// The far field of an order-1 aperture, in the frame whose x axis is the polarisation
// of the feed's TE11 on the axis and phi is measured from it (phi = 0 the E plane):
//   E_theta = e_plane(theta) cos(phi),   E_phi = -h_plane(theta) sin(phi).
struct FarFieldSample {
  std::complex<double> e_plane;
  std::complex<double> h_plane;
};

struct FarField {
  std::vector<double> theta;  // radians, from 0 to pi
  std::vector<FarFieldSample> samples;
};

FarField far_field(const ApertureWaves& waves, const std::vector<double>& theta);

// Angles 0, step, ... up to 180 degrees, in radians; the step above 0, rounded to divide 180.
std::vector<double> theta_grid(double step_deg);

// The radiated power: the radiation intensity integrated over the whole sphere
// (Gauss-Legendre in theta, the phi integral in closed form).
double radiated_power(const ApertureWaves& waves);

// 4 pi times the largest radiation intensity of `field` (or on the axis, if larger)
// over the radiated power.
double peak_directivity(const ApertureWaves& waves, const FarField& field);

// 4 pi times the largest radiation intensity of `field` over `radiated_power`.
double peak_directivity(const FarField& field, double radiated_power);

// What the aperture's waves radiate when something outside the horn (its outer wall and rim)
// takes part: the far field on the given angles and the power over the whole sphere. `solved`
// false when that outside could not be solved.
struct Radiation {
  bool solved = true;
  FarField field;
  double power = 0.0;
};
// The radiation of several sets of waves at one aperture and one frequency (the same horn at two
// mode counts), a Radiation each in their order: the outside, solved once, serves them all.
using Radiator = std::function<std::vector<Radiation>(const std::vector<ApertureWaves>&,
                                                      const std::vector<double>& theta)>;

// ---------------------------------------------------------------- pattern cuts
// Beamwidths, cross polar and aperture efficiency are read from the cuts by
// solvers/pattern/pattern.h, as on the full-wave path, so that the two compare figure by figure.

// The cut through the axis in the plane phi = phi0, from -180 to 180 degrees.
pattern::PatternCut pattern_cut(const FarField& field, double phi0_deg);

}  // namespace modes
