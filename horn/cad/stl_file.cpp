#include <BRepBuilderAPI_Copy.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangle.hxx>
#include <Poly_Triangulation.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <StlAPI_Writer.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <vector>

#include "horn/cad/cad.h"
#include "horn/cad/output_file.h"
#include "horn/cad/solid_shape.h"

namespace cad {
namespace {

// Largest angle between the normals of neighbouring facets: at least 63 facets round the axis
// however large the radius, so that a coarse tolerance still gives a round horn.
constexpr double angular_deflection_rad = 0.1;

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

}  // namespace

Outcome write_stl(const std::filesystem::path& path, const Solid& solid,
                  double chordal_tolerance_mm) {
  if (solid.empty()) return {Status::no_solid, "no solid to write to " + path.string()};
  if (!std::isfinite(chordal_tolerance_mm) || chordal_tolerance_mm <= 0.0)
    return {Status::bad_tolerance, "the STL chordal tolerance must be a positive length in mm"};
  if (Outcome claimed = claim_output_file(path); !claimed.ok()) return claimed;
  silence_modeller();
  try {
    // A copy without triangulation, so that each call meshes to its own tolerance.
    const TopoDS_Shape shape =
        BRepBuilderAPI_Copy(solid.shape().shape, Standard_True, Standard_False).Shape();
    const BRepMesh_IncrementalMesh mesh(shape, chordal_tolerance_mm, Standard_False,
                                        angular_deflection_rad, Standard_False);
    if (!mesh.IsDone() || mesh.GetStatusFlags() != 0)
      return {Status::mesh_failed, "the solid could not be meshed for " + path.string()};
    drop_collapsed_facets(shape);
    StlAPI_Writer writer;
    writer.ASCIIMode() = Standard_False;
    if (writer.Write(shape, path.c_str())) return {};
  } catch (const Standard_Failure&) {
    // reported below like a refused write
  }
  return write_failure(path);
}

}  // namespace cad
