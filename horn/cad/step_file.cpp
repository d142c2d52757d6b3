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

// The solid's faces are bounded by make_solid's limit on the profile's corners, and with them the
// translator's time and memory.
Outcome write_step(const std::filesystem::path& path, const Solid& solid) {
  if (solid.empty()) return {Status::no_solid, "no solid to write to " + path.string()};
  PendingFile file(path);
  if (!file.opened().ok()) return file.opened();
  silence_modeller();
  try {
    // The translator's settings are process-wide; they are set before each model is made.
    STEPControl_Controller::Init();
    Interface_Static::SetCVal("write.step.schema", "AP214IS");
    Interface_Static::SetCVal("write.step.unit", "MM");
    STEPControl_Writer writer;
    if (writer.Transfer(solid.shape().shape, STEPControl_ManifoldSolidBrep) != IFSelect_RetDone)
      return file.failed(Status::invalid_solid, "the modeller cannot translate the solid to STEP");
    if (writer.Write(file.temporary().c_str()) != IFSelect_RetDone)
      return file.failed(Status::unwritable_path, "the modeller's STEP writer failed");
    return file.commit();
  } catch (const Standard_Failure& failure) {
    return file.failed(Status::unwritable_path,
                       std::string("the modeller failed: ") + failure.GetMessageString());
  }
}

}  // namespace cad
