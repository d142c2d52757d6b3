/*
 * Loads a STEP file into one shape, then counts its solids, checks its validity and integrates
 * volume and area over the whole shape. An unreadable or empty file returns early with the
 * defaults, so callers must look at read before the figures.
 */
#include "step_readback.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <STEPControl_Reader.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>

namespace cadtest {
namespace {

// Relative precision asked of the adaptive integration of volume and area.
constexpr double integration_precision = 1e-10;

}  // namespace

StepContents read_step(const std::string& path) {
  StepContents contents;
  STEPControl_Reader reader;
  if (reader.ReadFile(path.c_str()) != IFSelect_RetDone) return contents;
  // ReadFile only loads the file's entities; this step builds the shapes that OneShape gathers,
  // into a compound when there are several.
  reader.TransferRoots();
  const TopoDS_Shape shape = reader.OneShape();
  if (shape.IsNull()) return contents;
  contents.read = true;
  for (TopExp_Explorer it(shape, TopAbs_SOLID); it.More(); it.Next()) ++contents.solids;
  contents.valid = BRepCheck_Analyzer(shape).IsValid();
  GProp_GProps volume;
  BRepGProp::VolumeProperties(shape, volume, integration_precision);
  contents.volume_mm3 = volume.Mass();
  GProp_GProps area;
  BRepGProp::SurfaceProperties(shape, area, integration_precision);
  contents.area_mm2 = area.Mass();
  return contents;
}

}  // namespace cadtest
