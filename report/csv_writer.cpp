#include "report/writers.h"

#include <string>

#include "report/number_text.h"

namespace report {

using geofile::Horn;
using geofile::Quantity;
using geofile::Section;
using geofile::section_columns;
using geofile::SectionColumn;

void write_csv(std::ostream& out, const HornReport& report) {
  const Horn& horn = report.horn;
  const std::string unit = "_" + (horn.unit.empty() ? std::string("unit") : horn.unit);
  out << 'N';
  for (const SectionColumn& column : section_columns) {
    out << ',' << column.key;
    if (column.is_length) out << unit;
  }
  out << '\n';
  for (const Section& s : horn.sections) {
    out << s.number;
    for (const SectionColumn& column : section_columns) {
      const Quantity& value = s.*column.value;
      out << ',';
      if (value) out << round_trip(*value);
    }
    out << '\n';
  }
}

}  // namespace report
