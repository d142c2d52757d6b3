#include "report/csv_writer.h"

#include <string>

#include "report/number_text.h"

namespace report {

void write_csv(std::ostream& out, const HornReport& report) {
  const Horn& horn = report.horn;
  const std::string unit = "_" + (horn.unit.empty() ? std::string("unit") : horn.unit);
  out << "N,axis_in" << unit << ",slot_width" << unit << ",ridge" << unit << ",length" << unit
      << ",slot_depth" << unit << ",slot_depth_wavelengths,ka,z_start" << unit << ",z_end" << unit
      << '\n';
  for (const Section& s : horn.sections) {
    out << s.number;
    for (const Quantity* value :
         {&s.input_radius, &s.slot_width, &s.ridge, &s.length, &s.slot_depth,
          &s.slot_depth_wavelengths, &s.ka, &s.z_start, &s.z_end}) {
      out << ',';
      if (*value) out << round_trip(**value);
    }
    out << '\n';
  }
}

}  // namespace report
