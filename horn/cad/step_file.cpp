#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <STEPControl_Controller.hxx>
#include <STEPControl_StepModelType.hxx>
#include <STEPControl_Writer.hxx>
#include <Standard_Failure.hxx>

#include "horn/cad/cad.h"
#include "horn/cad/output_file.h"
#include "horn/cad/solid_shape.h"

namespace cad {

Outcome write_step(const std::filesystem::path& path, const Solid& solid) {
  if (solid.empty()) return {Status::no_solid, "no solid to write to " + path.string()};
  if (Outcome claimed = claim_output_file(path); !claimed.ok()) return claimed;
  silence_modeller();
  try {
    // The translator's settings are process-wide; they are set before each model is made.
    STEPControl_Controller::Init();
    Interface_Static::SetCVal("write.step.schema", "AP214IS");
    Interface_Static::SetCVal("write.step.unit", "MM");
    STEPControl_Writer writer;
    if (writer.Transfer(solid.shape().shape, STEPControl_ManifoldSolidBrep) != IFSelect_RetDone)
      return {Status::invalid_solid, "the solid cannot be translated for " + path.string()};
    if (writer.Write(path.c_str()) == IFSelect_RetDone) return {};
  } catch (const Standard_Failure&) {
    // reported below like a refused write
  }
  return write_failure(path);
}

}  // namespace cad
