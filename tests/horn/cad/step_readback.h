// Reads a STEP file back with the modeller's own reader and measures what it holds.
#pragma once

#include <string>

namespace cadtest {

struct StepContents {
  bool read = false;  // the reader accepted the file
  int solids = 0;
  bool valid = false;  // the shape passes the modeller's validity check
  double volume_mm3 = 0.0;
  double area_mm2 = 0.0;
};

StepContents read_step(const std::string& path);

}  // namespace cadtest
