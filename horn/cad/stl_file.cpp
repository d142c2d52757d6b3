#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepGProp.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <GProp_GProps.hxx>
#include <IMeshTools_Parameters.hxx>
#include <Poly_Triangle.hxx>
#include <Poly_Triangulation.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <StlAPI_Writer.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "horn/cad/cad.h"
#include "horn/cad/mesh_check.h"
#include "horn/cad/output_file.h"
#include "horn/cad/solid_shape.h"

namespace cad {
namespace {

// Largest angle between the normals of neighbouring facets: at least 63 facets round the axis
// however large the radius, so that a coarse tolerance still gives a round horn.
constexpr double angular_deflection_rad = 0.1;

// The mesher's angular step round a circle of this radius (its arc step for the tolerance).
double angular_step(double radius_mm, double tolerance_mm) {
  const double min_size =
      std::max(IMeshTools_Parameters::RelMinSize() * tolerance_mm, Precision::Confusion());
  return GCPnts_TangentialDeflection::ArcAngularStep(radius_mm, tolerance_mm,
                                                     angular_deflection_rad, min_size);
}

// Points the mesher puts on the face's edges: it divides each circle at half the tolerance.
double boundary_nodes(const TopoDS_Face& face, double tolerance_mm) {
  double nodes = 0.0;
  for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next()) {
    const BRepAdaptor_Curve curve(TopoDS::Edge(it.Current()));
    nodes += 1.0;
    if (curve.GetType() == GeomAbs_Circle) {
      nodes += std::ceil((curve.LastParameter() - curve.FirstParameter()) /
                         angular_step(curve.Circle().Radius(), tolerance_mm / 2));
    }
  }
  return nodes;
}

// Points the mesher adds inside a band of a cone, `length_mm` along it, to keep each facet within
// the tolerance δ: facets about as long as they are wide, √(8δr) on a side at the radius r, so
// ∫ 2πr ds / 8δr = πL / 4δ whatever the radii.
double inner_nodes(double length_mm, double tolerance_mm) {
  return std::numbers::pi * length_mm / (4.0 * tolerance_mm);
}

// Facets of one face, after the mesher's rules as measured: a plane or a cylinder is triangulated
// from its edges' points alone, a cone gets inner points too; a patch of n points, b of them on
// its edges, has about 2n - b facets.
double face_facets(const TopoDS_Face& face, double tolerance_mm) {
  const double b = boundary_nodes(face, tolerance_mm);
  const BRepAdaptor_Surface surface(face, Standard_False);
  switch (surface.GetType()) {
    case GeomAbs_Plane:
    case GeomAbs_Cylinder: return b;
    case GeomAbs_Cone: {
      double u1 = 0, u2 = 0, v1 = 0, v2 = 0;
      BRepTools::UVBounds(face, u1, u2, v1, v2);
      return b + 2.0 * inner_nodes(v2 - v1, tolerance_mm);
    }
    default: {
      // Any other surface as a cone of its area at its largest radius.
      Bnd_Box box;
      BRepBndLib::Add(face, box);
      const double radius = std::sqrt(std::max(box.CornerMin().X() * box.CornerMin().X(),
                                               box.CornerMax().X() * box.CornerMax().X()) +
                                      std::max(box.CornerMin().Y() * box.CornerMin().Y(),
                                               box.CornerMax().Y() * box.CornerMax().Y()));
      GProp_GProps area;
      BRepGProp::SurfaceProperties(face, area);
      return b + 2.0 * inner_nodes(area.Mass() / (2.0 * std::numbers::pi *
                                                  std::max(radius, Precision::Confusion())),
                                   tolerance_mm);
    }
  }
}

bool collapsed(const Poly_Triangulation& mesh, const Poly_Triangle& triangle) {
  int a = 0, b = 0, c = 0;
  triangle.Get(a, b, c);
  const double same = Precision::Confusion();
  return mesh.Node(a).Distance(mesh.Node(b)) <= same ||
         mesh.Node(b).Distance(mesh.Node(c)) <= same || mesh.Node(c).Distance(mesh.Node(a)) <= same;
}

// Where a face closes to a point on the axis (a cone's apex) the mesher leaves facets with two
// corners at that point; they enclose nothing and are dropped, so that every facet of the file
// has three distinct corners.
void drop_collapsed_facets(const TopoDS_Shape& shape) {
  for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next()) {
    const TopoDS_Face& face = TopoDS::Face(it.Current());
    TopLoc_Location location;
    const Handle(Poly_Triangulation) mesh = BRep_Tool::Triangulation(face, location);
    if (mesh.IsNull()) continue;
    std::vector<Poly_Triangle> kept;
    for (int i = 1; i <= mesh->NbTriangles(); ++i) {
      if (!collapsed(*mesh, mesh->Triangle(i))) kept.push_back(mesh->Triangle(i));
    }
    if (static_cast<int>(kept.size()) == mesh->NbTriangles()) continue;
    const Handle(Poly_Triangulation) cleaned =
        new Poly_Triangulation(mesh->NbNodes(), static_cast<int>(kept.size()), mesh->HasUVNodes());
    for (int i = 1; i <= mesh->NbNodes(); ++i) {
      cleaned->SetNode(i, mesh->Node(i));
      if (mesh->HasUVNodes()) cleaned->SetUVNode(i, mesh->UVNode(i));
    }
    for (std::size_t i = 0; i < kept.size(); ++i)
      cleaned->SetTriangle(static_cast<int>(i) + 1, kept[i]);
    cleaned->Deflection(mesh->Deflection());
    BRep_Builder().UpdateFace(face, cleaned);
  }
}

// The facets as the STL writer puts them in the file: single precision, each face's triangles
// turned with the face's orientation; nothing when a face was left without a mesh.
std::vector<Facet> file_facets(const TopoDS_Shape& shape, bool& every_face_meshed) {
  std::vector<Facet> facets;
  every_face_meshed = true;
  for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next()) {
    const TopoDS_Face& face = TopoDS::Face(it.Current());
    TopLoc_Location location;
    const Handle(Poly_Triangulation) mesh = BRep_Tool::Triangulation(face, location);
    if (mesh.IsNull()) {
      every_face_meshed = false;
      continue;
    }
    const gp_Trsf to_solid = location.Transformation();
    const bool reversed = face.Orientation() == TopAbs_REVERSED;
    for (int i = 1; i <= mesh->NbTriangles(); ++i) {
      int n[3];
      mesh->Triangle(i).Get(n[0], n[1], n[2]);
      if (reversed) std::swap(n[1], n[2]);
      Facet facet;
      for (int k = 0; k < 3; ++k) {
        const gp_Pnt p = mesh->Node(n[k]).Transformed(to_solid);
        facet[k] = {static_cast<float>(p.X()), static_cast<float>(p.Y()),
                    static_cast<float>(p.Z())};
      }
      facets.push_back(facet);
    }
  }
  return facets;
}

// Two significant digits, rounded up: the double nearest the decimal.
double round_up(double value) {
  const int exponent = static_cast<int>(std::floor(std::log10(value))) - 1;
  const long digits = static_cast<long>(std::ceil(value / std::pow(10.0, exponent) * (1 - 1e-12)));
  const std::string decimal = std::to_string(digits) + "e" + std::to_string(exponent);
  double rounded = value;
  std::from_chars(decimal.data(), decimal.data() + decimal.size(), rounded);
  return rounded;
}

std::string text(double value) {
  char buffer[32];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
  return std::string(buffer, end);
}

std::string count_text(double value) { return std::to_string(static_cast<long long>(value)); }

// A coarser tolerance than this part of the solid's size is no mesh of it.
constexpr double coarsest_relative_tolerance = 0.01;

double solid_size_mm(const Solid& solid) {
  Bnd_Box box;
  BRepBndLib::Add(solid.shape().shape, box);
  return std::sqrt(box.SquareExtent());
}

// The smallest tolerance, to two digits, whose mesh keeps within the limits, between the
// refused one and the coarsest; 0 when not even the coarsest does.
double smallest_fitting_tolerance(const Solid& solid, double refused_mm, double coarsest_mm,
                                  const StlLimits& limits) {
  const auto fits = [&](double tolerance) {
    return estimate_stl_facets(solid, tolerance).within(limits);
  };
  if (!fits(coarsest_mm)) return 0.0;
  double low = refused_mm, high = coarsest_mm;  // refused, fitting
  for (int i = 0; i < 60 && high > low * 1.001; ++i) {
    const double middle = std::sqrt(low * high);
    (fits(middle) ? high : low) = middle;
  }
  const double rounded = round_up(high);
  return fits(rounded) ? rounded : high;
}

std::string facets_text(const StlEstimate& estimate, const StlLimits& limits) {
  if (estimate.facets > limits.facets)
    return "about " + count_text(estimate.facets) + " facets, more than the limit of " +
           count_text(limits.facets);
  if (estimate.work > limits.work)
    return "faces meshed from their edges alone, whose squared facet counts sum to about " +
           count_text(estimate.work) + ", more than the limit of " + count_text(limits.work) +
           " (the mesher's time grows with that square)";
  return "about " + count_text(estimate.largest_face) +
         " facets on one face, more than the limit of " + count_text(limits.face_facets) +
         " for one face";
}

std::string too_many_facets(const Solid& solid, double tolerance_mm, const StlEstimate& estimate,
                            const StlLimits& limits) {
  const std::string reason = "the STL mesh at a tolerance of " + text(tolerance_mm) +
                             " mm would have " + facets_text(estimate, limits);
  const double coarsest = round_up(coarsest_relative_tolerance * solid_size_mm(solid));
  if (tolerance_mm >= coarsest) return reason;
  const double fitting = smallest_fitting_tolerance(solid, tolerance_mm, coarsest, limits);
  if (fitting > 0.0) return reason + "; a tolerance of " + text(fitting) + " mm or more fits";
  return reason + "; no tolerance fits: even at " + text(coarsest) +
         " mm, a hundredth of the horn's size, it would have " +
         facets_text(estimate_stl_facets(solid, coarsest), limits);
}

}  // namespace

StlEstimate estimate_stl_facets(const Solid& solid, double chordal_tolerance_mm) {
  StlEstimate estimate;
  for (TopExp_Explorer it(solid.shape().shape, TopAbs_FACE); it.More(); it.Next()) {
    const TopoDS_Face& face = TopoDS::Face(it.Current());
    const double facets = face_facets(face, chordal_tolerance_mm);
    estimate.facets += facets;
    estimate.largest_face = std::max(estimate.largest_face, facets);
    const GeomAbs_SurfaceType type = BRepAdaptor_Surface(face, Standard_False).GetType();
    if (type == GeomAbs_Plane || type == GeomAbs_Cylinder) estimate.work += facets * facets;
  }
  return estimate;
}

Outcome write_stl(const std::filesystem::path& path, const Solid& solid,
                  double chordal_tolerance_mm, const StlLimits& limits) {
  if (solid.empty()) return {Status::no_solid, "no solid to write to " + path.string()};
  if (!std::isfinite(chordal_tolerance_mm) || chordal_tolerance_mm <= 0.0)
    return {Status::bad_tolerance, "the STL chordal tolerance must be a positive length in mm"};
  silence_modeller();
  try {
    const StlEstimate estimate = estimate_stl_facets(solid, chordal_tolerance_mm);
    if (!estimate.within(limits))
      return {Status::too_large,
              path.string() + ": not written: " +
                  too_many_facets(solid, chordal_tolerance_mm, estimate, limits)};
  } catch (const Standard_Failure& failure) {
    return {Status::mesh_failed, path.string() + ": not written: the solid's faces cannot be " +
                                     "measured for its mesh: " + failure.GetMessageString()};
  }
  PendingFile file(path);
  if (!file.opened().ok()) return file.opened();
  try {
    // A copy without triangulation, so that each call meshes to its own tolerance.
    const TopoDS_Shape shape =
        BRepBuilderAPI_Copy(solid.shape().shape, Standard_True, Standard_False).Shape();
    const BRepMesh_IncrementalMesh mesh(shape, chordal_tolerance_mm, Standard_False,
                                        angular_deflection_rad, Standard_False);
    if (!mesh.IsDone() || mesh.GetStatusFlags() != 0)
      return file.failed(Status::mesh_failed, "the modeller could not mesh the solid");
    drop_collapsed_facets(shape);
    bool every_face_meshed = true;
    const std::vector<Facet> facets = file_facets(shape, every_face_meshed);
    const MeshCheck check = check_mesh(facets);
    if (!every_face_meshed || !check.closed())
      return file.failed(Status::mesh_failed,
                         "the mesh at a tolerance of " + text(chordal_tolerance_mm) +
                             " mm is not closed (" + std::to_string(check.open_edges) +
                             " open edges, " + std::to_string(check.degenerate) +
                             " degenerate facets" + (every_face_meshed ? "" : ", faces unmeshed") +
                             ")");
    if (check.volume_mm3 <= 0.0)
      return file.failed(Status::mesh_failed,
                         "the mesh at a tolerance of " + text(chordal_tolerance_mm) +
                             " mm is inside out (volume " + text(check.volume_mm3) + " mm³)");
    StlAPI_Writer writer;
    writer.ASCIIMode() = Standard_False;
    if (!writer.Write(shape, file.temporary().c_str()))
      return file.failed(Status::unwritable_path, "the modeller's STL writer failed");
    return file.commit();
  } catch (const Standard_Failure& failure) {
    return file.failed(Status::mesh_failed,
                       std::string("the modeller failed: ") + failure.GetMessageString());
  }
}

}  // namespace cad
