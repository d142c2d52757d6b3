// Mode matching for horns made of circular bores and coaxial slots: the modes of
// azimuthal order 1 of circular and coaxial guides, the junctions between them (each face in a
// basis that meets its corners' edge condition) and generalized scattering matrices cascaded
// from the feed to the aperture.
// Lengths in metres, frequencies in hertz, cutoff and axial wavenumbers in rad/m.
// Nothing here prints, throws on valid input or keeps state between calls.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include <Eigen/Dense>

namespace modes {

// ---------------------------------------------------------------- guides and modes

// The cross-section of a uniform guide: the annulus inner..outer; an inner radius of 0
// is a circular guide.
struct Guide {
  double inner = 0.0;
  double outer = 0.0;
};

enum class Family {
  te,  // H_z carries the mode; the wall sees dZ/dr = 0
  tm,  // E_z carries the mode; the wall sees Z = 0
};

// One mode of azimuthal order 1, of the polarisation whose transverse field is
//   e = e_r(r) sin(phi) r^ + e_phi(r) cos(phi) phi^,
// with, for Z(x) = j_coef J1(x) + y_coef Y1(x) and x = cutoff r,
//   TE: e_r = Z/r, e_phi = cutoff Z';   TM: e_r = cutoff Z', e_phi = Z/r.
// The coefficients make the integral of |e|^2 over the cross-section 1.
struct Mode {
  Family family = Family::te;
  int index = 0;        // n of TE1n or TM1n, from 1 in each family
  double cutoff = 0.0;  // kc
  double j_coef = 0.0;
  double y_coef = 0.0;  // 0 in a circular guide
};

struct RadialField {
  double e_r = 0.0;
  double e_phi = 0.0;
};

// The mode's field profile at radius r (multiply by sin(phi) and cos(phi)).
RadialField radial_field(const Mode& mode, double r);

// The first `count` zeros of J1 (TM of a circle of unit radius) and of J1' (TE).
std::vector<double> circular_tm_roots(int count);
std::vector<double> circular_te_roots(int count);

// The zeros x <= x_max, rising, of the cross products for an outer/inner radius
// ratio > 1, where x is the cutoff times the inner radius:
//   TM: J1(x) Y1(ratio x) - J1(ratio x) Y1(x)
//   TE: J1'(x) Y1'(ratio x) - J1'(ratio x) Y1'(x)   (the first is TE11)
std::vector<double> coaxial_tm_roots(double ratio, double x_max);
std::vector<double> coaxial_te_roots(double ratio, double x_max);

// The guide's modes with cutoff <= cutoff_max, rising, TE before TM on a tie; never
// empty (the lowest mode is always kept).
std::vector<Mode> guide_modes(const Guide& guide, double cutoff_max);

// A cutoff limit that keeps exactly `count` modes of the guide (count >= 1): halfway
// between the count-th and the next cutoff.
double cutoff_limit(const Guide& guide, int count);

// ---------------------------------------------------------------- waves

// Free-space wavenumber of a frequency.
double wavenumber(double frequency);

// Axial wavenumbers kz = sqrt(k^2 - kc^2) of the modes, with kz = -j|kz| for the
// evanescent ones (a wave exp(-j kz z) decays along z).
Eigen::VectorXcd axial_wavenumbers(const std::vector<Mode>& modes, double k);

// Wave impedances relative to free space: k/kz for TE, kz/k for TM.
Eigen::VectorXcd wave_impedances(const std::vector<Mode>& modes, const Eigen::VectorXcd& kz,
                                 double k);

// ---------------------------------------------------------------- scattering matrices

// A generalized scattering matrix of two ports. Wave amplitudes are normalised so
// that a propagating wave of amplitude a carries the power |a|^2 / 2: the field of
// the port's mode m is (a_m + b_m) sqrt(Z_m) e_m, with a the wave towards the
// junction and b the wave away from it. The lossless matrices are then unitary on
// their propagating modes, and reciprocal ones symmetric.
struct Gsm {
  Eigen::MatrixXcd s11, s12, s21, s22;
};

// The coupling integrals X(m, n) = integral over the annulus a of e_m . e_n, for the
// modes m of guide a and n of a guide that contains a. Closed forms.
Eigen::MatrixXd coupling(const Guide& a, const std::vector<Mode>& a_modes,
                         const std::vector<Mode>& b_modes);

// The junction of a small aperture (port 1, the modes coupled by x, impedances
// z_small) opening into a larger guide (port 2, impedances z_large); the rest of the
// larger guide's face is metal. Port 1 may hold the modes of several disjoint guides,
// one after the other, as rows of x.
Gsm step(const Eigen::MatrixXd& x, const Eigen::VectorXcd& z_small,
         const Eigen::VectorXcd& z_large);

// A uniform length of guide: no reflection, transmission exp(-j kz length).
Gsm uniform(const Eigen::VectorXcd& kz, double length);

// star(s, uniform(kz, length)) without the general product: port 2 moved `length`
// along the uniform guide that continues it.
Gsm extended(const Gsm& s, const Eigen::VectorXcd& kz, double length);

// Reflection seen from its mouth by each mode of a guide shorted after `depth`:
// -exp(-2 j kz depth).
Eigen::VectorXcd shorted(const Eigen::VectorXcd& kz, double depth);

// The matrix with the port-1 modes from `first` on closed by the diagonal
// reflections `load` (a = load b); the remaining modes keep their order.
Gsm terminate(const Gsm& s, std::size_t first, const Eigen::VectorXcd& load);

// Redheffer star product: `a`'s port 2 joined to `b`'s port 1.
Gsm star(const Gsm& a, const Gsm& b);

// The same network seen from its other end.
Gsm reversed(const Gsm& s);

// ---------------------------------------------------------------- the horn

// A circular bore of uniform radius.
struct Bore {
  double radius = 0.0;
  double length = 0.0;
};

// A coaxial slot, shorted at its bottom `depth` behind the step face, opening forward
// through the face into the following bore.
struct Slot {
  double inner = 0.0;
  double outer = 0.0;
  double depth = 0.0;
};

// The regions from the feed to the aperture: bores[0] is the feed guide, the last
// bore ends at the aperture; slots[i] sits in the face between bores[i] and
// bores[i + 1]. Port 1 is the start of the feed guide, port 2 the end of the last bore.
struct Horn {
  std::vector<Bore> bores;
  std::vector<std::optional<Slot>> slots;  // bores.size() - 1 of them
};

// The dimensions of an axially corrugated horn, section N = 1..n: the step face of
// section N joins the bore radii[N - 1] to radii[N], with slot N between
// radii[N - 1] + ridge and radii[N], depths[N - 1] deep; radii[0] is the feed guide's.
struct Sections {
  double feed_length = 0.0;
  double ridge = 0.0;
  double length = 0.0;         // of each section's bore
  std::vector<double> radii;   // n + 1 of them
  std::vector<double> depths;  // n of them
};

Horn corrugated_horn(const Sections& sections);

enum class Fault {
  none,         // the horn can be analysed
  no_bore,      // no feed guide
  slot_count,   // slots.size() differs from bores.size() - 1
  bore_radius,  // a bore radius is not positive
  bore_length,  // a bore length is negative
  slot_radii,   // a slot is not an annulus between the smaller bore and the larger
  slot_depth,   // a slot depth is negative
  mode_count,   // the widest bore must keep at least one mode
};

struct HornCheck {
  Fault fault = Fault::none;
  std::size_t at = 0;  // index of the bore or slot at fault
};

HornCheck check_horn(const Horn& horn, int modes_in_widest_bore);

// The frequency-independent part of the analysis: every region's modes, keeping all
// with a cutoff below that of the widest bore's `modes_in_widest_bore`-th mode (so
// the mode counts follow the regions' sizes), a slot at least `slot_modes_least(count)` (its
// mouth's field, pinned to zero at both walls, needs them however narrow the slot is), and every
// face's own basis.
//
// Each face is solved in a basis of its own (FaceBasis, edge_face.h): on the smaller bore's
// disc its TE modes and edge functions whose fields grow as d^-1/3 at the ridge's corner, which
// take the place of its TM modes; on the slot its modes and edge functions at the same corner.
// They meet both bores' modes up to `reach_factor` times the model's cutoff, those beyond each
// bore's count with no wave coming in, but for those that reach the next face across a short
// bore (`reaches_across`), which couple the two faces (reaching_modes.h; elsewhere the mode count
// must keep the bores long enough: see `accessible_cutoff` in analysis.h). Up to 3 k_max, where
// that lies past the model's cutoff, they enter each frequency one by one, beyond it through
// moments in (k / kc)^2 shared by every frequency up to k_max (`face_split` in edge_face.h).
// A slot's floor of modes: 8, and a third of the widest bore's count up to 24, so that a slot
// refines as the count grows rather than hold its error fixed, out of the convergence rule's
// sight, until the shared cutoff passes its floor.
inline constexpr int slot_modes_floor = 8;
inline constexpr int slot_modes_least(int modes_in_widest_bore) {
  return std::clamp(modes_in_widest_bore / 3, slot_modes_floor, 3 * slot_modes_floor);
}
// A slot's own modes reach at least this many times its floor's cutoff (the memory estimate
// takes as many of both bores' modes one by one, a bound).
inline constexpr int tail_factor = 3;
inline constexpr int reach_factor = 16;
// How far the modes past a bore's count must have died out when they reach the next face to meet
// no load there: e^-4 of their amplitude, e^-8 after the way back. Where they reach it with more,
// across a bore between two faces (or before a flanged aperture, `reaches_across`), they couple
// the two faces: every mode that falls by less than reaching_nepers along the bore.
inline constexpr double tail_decay_nepers = 4.0;
inline constexpr double reaching_nepers = 14.0;
struct FaceBasis {
  std::vector<Eigen::Index> te_modes;   // the smaller bore's TE modes, as places in its modes
  int te_edge = 0, tm_edge = 0;         // edge functions of each kind, TE then TM, after them
  std::vector<Mode> small_near;         // the smaller bore's modes up to the split
  std::vector<Eigen::Index> bore_rows;  // each of the smaller bore's modes among them
  Eigen::MatrixXd small_q;              // small_near x the disc's functions
  // On the slot, beside its modes, edge functions at the ridge's corner, less their parts on the
  // slot's modes: they meet the slot's modes beyond its count up to the reach.
  int slot_edges = 0;
  std::vector<Mode> slot_far;
  Eigen::MatrixXd slot_q;       // slot_far x the slot's edge functions
  Eigen::MatrixXd large_x;      // every function (disc, slot's modes, slot's edge functions)
                                // x the larger bore's modes
  std::vector<Mode> tail_near;  // the larger bore's modes beyond them up to the split
  Eigen::MatrixXd tail_x;       // every function x tail_near
  double model_cutoff = 0.0;
  double k_max = 0.0;  // the moments hold up to it; above it a face is built anew
  double split = 0.0;  // kc from which the moments take over
  // Both bores' modes from the split to the reach through their moments, sums of
  // (kc / split) rho^p q q^T over the TE modes and of (split / kc) rho^p q q^T over the TM ones,
  // rho = (split / kc)^2: each family's series in (k / split)^2 as Chebyshev terms in
  // 2 (k / k_max)^2 - 1, as many as hold it to 1e-12 (edge_face.cpp).
  std::vector<Eigen::MatrixXd> far_te, far_tm;
  // The modes past each bore's count that still reach the face across the bore (a section
  // between two faces, or the last bore before a flanged aperture): the larger bore's, with every
  // function's projections on them, and the smaller bore's, with the disc's edge functions'
  // (its TE modes carry none of them).
  std::vector<Mode> large_reaching;
  Eigen::MatrixXd large_reaching_x;  // every function x large_reaching
  std::vector<Mode> small_reaching;
  Eigen::MatrixXd small_reaching_q;  // small_reaching x the disc's edge functions
  // The disc's first edge function, after its TE modes.
  Eigen::Index first_edge() const { return static_cast<Eigen::Index>(te_modes.size()); }
  Eigen::Index disc_size() const { return first_edge() + te_edge + tm_edge; }
};

// A bore's modes that reach across it from face i - 1 to face i (reaching_modes.h), summed once
// for every k up to k_max: each family's y (coth(gamma L) - 1) and y csch(gamma L), less their
// factors -j / k (TE) and j k (TM), as Chebyshev series in k^2 on [0, k_max^2], the projections'
// products taken term by term: before's X X^T, X Q across, after's Q^T Q on its edge functions
// (from `offset`).
struct ReachingMoments {
  double k_max = 0.0;
  std::vector<Eigen::MatrixXd> before_te, before_tm, across_te, across_tm, after_te, after_tm;
  Eigen::Index offset = 0;
  // The last bore's, towards the flanged aperture's basis: the basis's reach (ka) and guide modes,
  // which its edge functions' scaling depends on.
  double rim_ka_max = 0.0;
  std::size_t rim_guide_modes = 0;
  bool empty() const { return before_te.empty(); }
};

struct RimBasis;  // radiation.h

struct Face {
  bool widens = true;        // the input side is the smaller one
  std::optional<Slot> slot;  // the slot a widening face opens, if any
  FaceBasis basis;
};

struct Model {
  std::vector<std::vector<Mode>> bore_modes;
  std::vector<std::vector<Mode>> slot_modes;  // empty for a face without a slot
  std::vector<double> radii;                  // of the bores
  std::vector<double> lengths;
  std::vector<Face> faces;
  // Bore i's, for bores whose modes reach across between two faces; empty elsewhere (and where
  // the series would not hold), where the faces take them one by one at each frequency.
  std::vector<ReachingMoments> reaching;
};

// Whether face i widens, its input side the smaller.
bool widens(const Horn& horn, std::size_t face);

// Whether the modes past the counts that reach across bore i couple its faces: a bore of some
// length between two widening faces, or the last after one (to a flanged aperture's basis).
// Elsewhere they are taken to die out first (a bore of no length joins its faces into one).
bool reaches_across(const Horn& horn, std::size_t bore);

// For a model of cutoff `cutoff` solved up to k_max, the cutoff up to which bore i's modes fall by
// less than reaching_nepers along it, those a face keeps to couple across it; 0 where the bore
// does not reach across, or where the modes past its count, from `cutoff` on, already die out by
// tail_decay_nepers before the next face.
double reaching_cutoff(const Horn& horn, std::size_t bore, double cutoff, double k_max);

// The horn checked and, when it passes, modelled.
struct HornModel {
  HornCheck check;
  Model model;  // empty unless check.fault is Fault::none
};

// What a model's faces computed that the model of the same horn at a higher count reuses: each
// slot's edge functions' projections on the slot's modes and on the larger bore's, whose lists the
// higher count extends (the same rows for the same modes and slot, so the numbers do not change).
struct ModelCache {
  struct Projections {
    Guide annulus;
    std::vector<Mode> modes;
    Eigen::MatrixXd rows;
  };
  struct SlotProjections {
    Projections own, larger;
  };
  std::vector<SlotProjections> faces;
};

// `threads` build the faces side by side; the model does not depend on it. The faces' moments
// serve every frequency up to k_max (0: the model's cutoff); above it each face is built anew.
// `cache`, when given, lends what it holds for this horn and takes what this model computed.
HornModel model_horn(const Horn& horn, int modes_in_widest_bore, int threads = 1,
                     double k_max = 0.0, ModelCache* cache = nullptr);

// Sums the modes that reach across each short bore once for every frequency up to the faces'
// k_max (Model::reaching), for a model that serves many frequencies: without them each frequency
// sums those modes one by one, which costs more than the sums from a few frequencies on. With
// the flanged aperture's basis (`rim`, as respond is to take it), the last bore's too.
void add_reaching_moments(Model& model, int threads = 1, const RimBasis* rim = nullptr);

// The horn's scattering matrix at one frequency: port 1 the feed guide's modes,
// port 2 the last bore's. It joins the faces by their counts' waves alone: the modes past the
// counts that reach across a short bore (reaches_across) are taken to die out before the next
// face, as the response's recursion (respond) does not.
Gsm scatter(const Model& model, double frequency);

}  // namespace modes
