// Plane-wave scattering by a perfectly conducting sphere, the Mie series: the amplitude
// functions S1, S2 of Bohren & Huffman, "Absorption and Scattering of Light by Small
// Particles" (1983), ch. 4, with a_n = psi_n'(x) / xi_n'(x), b_n = psi_n(x) /
// xi_n(x), their limit for an infinite refractive index (Harrington, "Time-Harmonic
// Electromagnetic Fields", sec. 6-9, gives the same series).
#pragma once

#include "solvers/modes/radiation.h"

namespace exterior_test {

// The far field scattered by a sphere of radius a for the incident x^ exp(-jkz) (time as
// exp(jwt)), in the cuts of modes::FarFieldSample.
modes::FarFieldSample mie_far_field(double k, double radius, double theta);

}  // namespace exterior_test
