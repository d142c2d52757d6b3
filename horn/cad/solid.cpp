/*
 * Builds a closed solid of revolution from a profile, or says why there is none. make_solid
 * refuses at the cheapest point: the corner count first, then check_profile, and only then the
 * modeller's own work. What the modeller returns must still pass one_valid_solid and have a
 * positive volume. A step that reports failure and one that throws Standard_Failure both end as a
 * null shape, and so as the same invalid_solid outcome.
 */
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <GProp_GProps.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <Standard_Failure.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopExp_Explorer.hxx>
#include <gp.hxx>
#include <gp_Pnt.hxx>

#include <mutex>
#include <numbers>
#include <string>
#include <utility>

#include "horn/cad/cad.h"
#include "horn/cad/profile_check.h"
#include "horn/cad/solid_shape.h"

namespace cad {

// Defined here, where solid_shape.h has made Shape complete: destroying a unique_ptr to it needs
// the full type.
Solid::Solid() = default;
Solid::Solid(std::unique_ptr<Shape> shape) : shape_(std::move(shape)) {}
Solid::Solid(Solid&&) noexcept = default;
Solid& Solid::operator=(Solid&&) noexcept = default;
Solid::~Solid() = default;

void silence_modeller() {
  static std::once_flag once;
  // Threads that arrive during the first call wait until the printers are gone.
  std::call_once(once, [] {
    Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream));
  });
}

namespace {

int count(const TopoDS_Shape& shape, TopAbs_ShapeEnum kind) {
  int n = 0;
  for (TopExp_Explorer it(shape, kind); it.More(); it.Next()) ++n;
  return n;
}

bool one_valid_solid(const TopoDS_Shape& shape) {
  // The order matters: a null shape has no type to ask for, and the full analysis runs only on a
  // shape that passed the cheap tests. A single shell means no inner cavity.
  return !shape.IsNull() && shape.ShapeType() == TopAbs_SOLID && count(shape, TopAbs_SHELL) == 1 &&
         BRepCheck_Analyzer(shape).IsValid();
}

// The profile's face in the plane y = 0 (x = r), revolved about the z axis.
TopoDS_Shape revolve(const std::vector<ProfilePoint>& corners) {
  BRepBuilderAPI_MakePolygon outline;
  for (const ProfilePoint& corner : corners) outline.Add(gp_Pnt(corner.r_mm, 0.0, corner.z_mm));
  // Adds the edge from the last corner back to the first, so the corners must come without a
  // repeated closing one.
  outline.Close();
  if (!outline.IsDone()) return {};
  // Standard_True accepts a flat face only.
  BRepBuilderAPI_MakeFace face(outline.Wire(), Standard_True);
  if (!face.IsDone()) return {};
  BRepPrimAPI_MakeRevol revolution(face.Face(), gp::OZ(), 2.0 * std::numbers::pi);
  if (!revolution.IsDone()) return {};
  return revolution.Shape();
}

double volume(const TopoDS_Shape& shape) {
  GProp_GProps properties;
  BRepGProp::VolumeProperties(shape, properties);
  return properties.Mass();
}

}  // namespace

MadeSolid make_solid(std::span<const ProfilePoint> profile) {
  if (profile.size() > max_profile_corners)
    return {
        Solid{},
        {Status::too_large,
         "the profile has " + std::to_string(profile.size()) + " corners, more than the limit of " +
             std::to_string(max_profile_corners) + " for a solid and its CAD files"}};
  CheckedProfile checked = check_profile(profile);
  if (!checked.outcome.ok()) return {Solid{}, std::move(checked.outcome)};
  silence_modeller();
  TopoDS_Shape shape;
  try {
    shape = revolve(checked.corners);
    // A negative volume would be a solid turned inside out.
    if (!one_valid_solid(shape) || volume(shape) <= 0.0) shape.Nullify();
  } catch (const Standard_Failure&) {
    shape.Nullify();
  }
  if (shape.IsNull())
    return {
        Solid{},
        {Status::invalid_solid, "the profile revolved about the axis gives no valid closed solid"}};
  MadeSolid made;
  made.solid = Solid{std::make_unique<Solid::Shape>(Solid::Shape{shape})};
  return made;
}

}  // namespace cad
