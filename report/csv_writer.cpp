/*
 * Writes the horn's sections as comma-separated text, with header and rows both driven by
 * section_columns so that their columns stay in step.
 */
#include "report/writers.h"

#include <string>

#include "common/number_text/number_text.h"

namespace report {

using geometry_reader::Horn;
using geometry_reader::Quantity;
using geometry_reader::Section;
using geometry_reader::section_columns;
using geometry_reader::SectionColumn;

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
      // The comma comes before the test, so a missing value still takes up its field and later
      // values keep their columns.
      out << ',';
      if (value) out << number_text::round_trip(*value);
    }
    out << '\n';
  }
}

}  // namespace report
