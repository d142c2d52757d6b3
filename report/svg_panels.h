#pragma once

// Inside the library only: the two panels of corrhorn-report's drawing and the layout they share.

#include <string_view>

#include "geometry_reader/horn.h"
#include "horn/body/body.h"
#include "report/svg_canvas.h"

namespace report {

// The plot areas, in pixels.
inline constexpr double profile_left = 80;
inline constexpr double profile_right = 790;
inline constexpr double chart_left = 890;
inline constexpr double chart_right = 1170;
inline constexpr double plot_top = 90;
inline constexpr double plot_bottom = 530;

inline constexpr std::string_view axis_style = "stroke=\"black\" stroke-width=\"1\"";

// The left panel: the body's half-section to scale, mirrored about the axis, with its axes, planes,
// labels and legend.
void draw_half_section(SvgCanvas& canvas, const body::HornBody& body);

// The right panel: each section's slot depth in wavelengths against the band λ/4 to λ/2.
void draw_slot_depth_chart(SvgCanvas& canvas, const geometry_reader::Horn& horn);

}  // namespace report
