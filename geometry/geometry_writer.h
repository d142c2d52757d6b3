// The geometry file writer: the horn described in the analysis program's
// object syntax.
#pragma once

// Opens the file named by design::geometry_file_name on channel 25, asks
// " Add horn exterior? " into design::add_exterior, writes every block from
// the design values and closes the file.
void write_geometry_file();
