#pragma once

#include <complex>

namespace test_reference {

// An independent reference for a circular waveguide of radius a opening into an endless metal
// plane, fed in its TE11 mode, from the TE11 aperture field alone (the single-mode variational
// solution): the field radiated into the half space is the plane-wave spectrum of the mode's
// aperture field (Balanis, Antenna Theory, circular aperture with the TE11 distribution in a
// ground plane), and the aperture admittance is that spectrum's reaction, as in the
// variational solutions of Marcuvitz's Waveguide Handbook and Bailey and Swift (1968).

// Reflection coefficient of the TE11 mode at the aperture plane, for ka = 2 pi a / lambda.
std::complex<double> flanged_te11_reflection(double ka);

// Peak directivity (linear, on the axis) of the TE11 aperture field in the ground plane.
double flanged_te11_directivity(double ka);

}  // namespace test_reference
