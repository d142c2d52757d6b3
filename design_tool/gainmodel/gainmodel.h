// The horn gain model: gain tables, cubic spline, aperture lookup.
// Point lists are passed as a pointer to their first point and a count.
#pragma once

#include <cstdint>

#include "gainmodel/gain_tables.h"

// Fits a cubic spline through n points: second derivatives into d2 (a slope
// above 0.99e30 makes that end natural).
void SPLINE(const float* xs, const float* ys, std::int32_t n, float slope_first, float slope_last,
            float* d2);

// Evaluates at x the spline that SPLINE fitted through the same points.
void SPLINT(const float* xs, const float* ys, const float* d2, std::int32_t n, float x, float& y);

// Value at x of the Lagrange polynomial through the n points.
float ALGIP(float x, const float* xs, const float* ys, std::int32_t n);

// Aperture radius in wavelengths for a flare angle (degrees) and a gain (dB);
// a flare angle of 0 or below fits the gain tables' splines and returns 0.
float OUTRAD(float flare, float gain);

namespace gainmodel {

// Zeroes the run-wide state: fitted second derivatives and per-angle radii.
void reset_gain_model();

}  // namespace gainmodel
