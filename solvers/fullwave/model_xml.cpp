/*
 * Turns a finished model plan into the XML text that openEMS reads. The document is written in one
 * pass to a single stream: run settings and boundaries, then metal, port and far-field dumps, then
 * the mesh lines. Geometry comes from the plan's own lines and planes, so boxes and grid agree,
 * and the plan must be complete before the call. The grid kind decides the form of the metal, the
 * mode functions and the meaning of the first two coordinates, which are x and y or radius and
 * angle.
 */
#include <algorithm>
#include <sstream>

#include "common/number_text/number_text.h"
#include "solvers/fullwave/metal_boxes.h"
#include "solvers/fullwave/model_xml.h"
#include "solvers/fullwave/te11_mode.h"

namespace fullwave {

namespace {

// Each face as the engine's boundary conditions name it, and as the far-field dumps do.
constexpr PerFace<const char*> boundary_names({"xmin", "xmax", "ymin", "ymax", "zmin", "zmax"});
// Indexed by the face, so the order must follow Face: n marks the lower face of an axis and p the
// upper.
constexpr PerFace<const char*> dump_face_names({"xn", "xp", "yn", "yp", "zn", "zp"});

// The text is still empty only before the first value, which therefore gets no comma; an empty
// list gives an empty string.
std::string joined(const std::vector<double>& values) {
  std::string text;
  for (double v : values) text += (text.empty() ? "" : ",") + number_text::round_trip(v);
  return text;
}

// Where primitives overlap, the engine takes the one of higher priority: metal is written with 10,
// the excitation and the dumps with 0.
void write_box_element(std::ostream& out, const Box& box, int priority) {
  out << "          <Box Priority=\"" << priority << "\">\n";
  out << "            <P1 X=\"" << number_text::round_trip(box.lo[0]) << "\" Y=\""
      << number_text::round_trip(box.lo[1]) << "\" Z=\"" << number_text::round_trip(box.lo[2])
      << "\"/>\n";
  out << "            <P2 X=\"" << number_text::round_trip(box.hi[0]) << "\" Y=\""
      << number_text::round_trip(box.hi[1]) << "\" Z=\"" << number_text::round_trip(box.hi[2])
      << "\"/>\n";
  out << "          </Box>\n";
}

void write_box(std::ostream& out, const Box& box) {
  out << "        <Primitives>\n";
  write_box_element(out, box, 0);
  out << "        </Primitives>\n";
}

// The excitation plane: the guide, or its quarter from the symmetry planes; the line outside
// the magnetic wall is left out so that its fields stay zero.
Box excitation_plane(const ModelPlan& plan) {
  const double a = plan.waveguide_radius_mm;
  const double z = plan.excitation_z_mm;
  // Both corners share one z, so the box is a flat sheet; here it runs from the axis to the
  // guide's wall over the closed turn.
  if (plan.grid == Grid::cylindrical)
    return {{0, plan.lines[1].front(), z}, {a, plan.lines[1].back(), z}};
  if (plan.symmetry == Symmetry::full) return {{-a, -a, z}, {a, a, z}};
  return {{0, 0, z}, {a, a, z}};
}

// The port's three probe planes, over the guide and a few lines beyond it, from the first mesh
// lines in the quarter model.
Box probe_slab(const ModelPlan& plan) {
  const auto& lx = plan.lines[0];
  const auto beyond = std::upper_bound(lx.begin(), lx.end(), plan.waveguide_radius_mm);
  const double edge = *std::min(beyond + 2, lx.end() - 1);
  const double z0 = plan.probe_z_mm - plan.probe_spacing_mm;
  const double z1 = plan.probe_z_mm + plan.probe_spacing_mm;
  if (plan.grid == Grid::cylindrical)
    return {{0, plan.lines[1].front(), z0}, {edge, plan.lines[1].back(), z1}};
  if (plan.symmetry == Symmetry::full) return {{-edge, -edge, z0}, {edge, edge, z1}};
  // Unlike the excitation, the slab starts at the first y line, which lies outside the magnetic
  // wall at a negative y.
  return {{lx.front(), plan.lines[1].front(), z0}, {edge, edge, z1}};
}

void write_dump(std::ostream& out, const std::string& name, char field, int mode,
                const std::vector<double>& frequencies, const Box& box) {
  // The type selects the frequency-domain field, 10 for E and 11 for H; `mode` is 0 for the port's
  // dumps and 1 for the far field's.
  out << "      <DumpBox Name=\"" << name << "\" DumpMode=\"" << mode << "\" DumpType=\""
      << (field == 'E' ? 10 : 11) << "\" FileType=\"1\">\n"
      << "        <FD_Samples>" << joined(frequencies) << "</FD_Samples>\n";
  write_box(out, box);
  out << "      </DumpBox>\n";
}

// On the cylindrical grid the engine takes no polygon: boxes in (r, angle, z) stand for it.
void write_metal_boxes(std::ostream& out, const ModelPlan& plan) {
  out << "      <Metal Name=\"metal\">\n        <Primitives>\n";
  // The boxes are cut at the plan's own z lines, so each begins and ends on a mesh line. They come
  // from the grown polygons, which puts faces drawn on a mesh line just past it.
  for (const auto& polygon : plan.metal)
    for (const Box& box : metal_boxes(polygon, plan.lines[2])) write_box_element(out, box, 10);
  out << "        </Primitives>\n      </Metal>\n";
}

void write_metal(std::ostream& out, const ModelPlan& plan) {
  if (plan.grid == Grid::cylindrical) return write_metal_boxes(out, plan);
  out << "      <Metal Name=\"metal\">\n        <Primitives>\n";
  for (const auto& polygon : plan.metal) {
    // The profile is turned about z through a full circle, in the quarter model too. A vertex
    // gives the radius first and z second, the reverse of AxialPoint's order.
    out << "          <RotPoly Priority=\"10\" NormDir=\"0\" RotAxisDir=\"2\">\n"
           "            <Angles Start=\"0\" Stop=\"6.283185307179586\"/>\n";
    for (const AxialPoint& p : polygon)
      out << "            <Vertex X1=\"" << number_text::round_trip(p.r_mm) << "\" X2=\""
          << number_text::round_trip(p.z_mm) << "\"/>\n";
    out << "          </RotPoly>\n";
  }
  out << "        </Primitives>\n      </Metal>\n";
}

// The TE11 excitation, and the electric and magnetic fields of the probe planes as the engine
// holds them (no interpolation), from which the port's mode amplitudes and power are taken.
void write_port(std::ostream& out, const ModelPlan& plan) {
  // The weights must be in the grid's own components: X and Y below are radial and angular on the
  // cylindrical grid.
  const ModeFunctions mode = plan.grid == Grid::cylindrical
                                 ? te11_cylindrical_mode_functions(plan.waveguide_radius_mm)
                                 : te11_mode_functions(plan.waveguide_radius_mm);
  out << "      <Excitation Name=\"port_excite_1\" Type=\"0\" Excite=\"1,1,0\">\n"
      << "        <Weight X=\"" << mode.e_x << "\" Y=\"" << mode.e_y << "\" Z=\"0\"/>\n";
  write_box(out, excitation_plane(plan));
  out << "      </Excitation>\n";
  // E and H share the slab and the frequencies, so the two dumps can be combined line by line.
  for (char field : {'E', 'H'})
    write_dump(out, std::string(port_dump_prefix) + '_' + field, field, 0, plan.port_frequencies_hz,
               probe_slab(plan));
}

// Frequency-domain E and H on each recorded face of the far-field box.
void write_far_field_box(std::ostream& out, const ModelPlan& plan) {
  // With no pattern frequencies there is nothing to sample, and the model has no far-field dumps.
  if (plan.pattern_frequencies_hz.empty()) return;
  for (Face face : all_faces) {
    if (!plan.far_field_faces[face]) continue;
    // A copy of the whole box is flattened onto the face: with z from 5 to 80, z_max sets both
    // ends to 80 and keeps the extents in the other two axes.
    Box plane = plan.far_field_box;
    const int axis = normal_axis(face);
    if (is_lower_face(face))
      plane.hi[axis] = plane.lo[axis];
    else
      plane.lo[axis] = plane.hi[axis];
    for (char field : {'E', 'H'})
      write_dump(out, far_field_dump_name(field, face), field, 1, plan.pattern_frequencies_hz,
                 plane);
  }
}

}  // namespace

// Field E on x_max gives the prefix followed by `_E_xp`, so each pair of field and face has its
// own name.
std::string far_field_dump_name(char field, Face face) {
  return std::string(far_field_dump_prefix) + '_' + field + '_' + dump_face_names[face];
}

std::string model_xml(const ModelPlan& plan) {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n<openEMS>\n";
  // The end criterion is set so low that the number of time steps decides the run's length.
  out << "  <FDTD NumberOfTimesteps=\"" << plan.timesteps << "\" endCriteria=\"1e-30\" f_max=\""
      << number_text::round_trip(plan.f_max_hz) << '"'
      << (plan.grid == Grid::cylindrical ? " CylinderCoords=\"1\"" : "") << ">\n";
  out << "    <Excitation Type=\"0\" f0=\"" << number_text::round_trip(plan.excitation_f0_hz)
      << "\" fc=\"" << number_text::round_trip(plan.excitation_fc_hz) << "\"/>\n";
  out << "    <BoundaryCond";
  for (Face face : all_faces)
    out << ' ' << boundary_names[face] << "=\"" << plan.boundary[face] << '"';
  out << "/>\n  </FDTD>\n";
  // The structure and the grid carry the same flag, and it must match CylinderCoords above, or the
  // coordinates would be read in the wrong system.
  const char* coordinates = plan.grid == Grid::cylindrical ? "1" : "0";
  out << "  <ContinuousStructure CoordSystem=\"" << coordinates << "\">\n    <Properties>\n";
  write_metal(out, plan);
  write_port(out, plan);
  write_far_field_box(out, plan);
  out << "    </Properties>\n";
  // The lines are in millimetres, and DeltaUnit gives that unit in metres.
  out << "    <RectilinearGrid DeltaUnit=\"0.001\" CoordSystem=\"" << coordinates << "\">\n"
      << "      <XLines>" << joined(plan.lines[0]) << "</XLines>\n"
      << "      <YLines>" << joined(plan.lines[1]) << "</YLines>\n"
      << "      <ZLines>" << joined(plan.lines[2]) << "</ZLines>\n"
      << "    </RectilinearGrid>\n  </ContinuousStructure>\n</openEMS>\n";
  return out.str();
}

}  // namespace fullwave
