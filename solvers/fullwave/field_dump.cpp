/*
 * Loads one HDF5 field dump into memory: mesh lines first, then the frequency list, then a real
 * and an imaginary data set per frequency, joined into complex values. The mesh comes first
 * because its line counts fix the size that each field must have. Failures end the read at once
 * with a status and a message naming the file, and handles opened up to then are closed by their
 * destructors.
 */
#include "solvers/fullwave/field_dump.h"

#include <hdf5.h>

#include <memory>

namespace fullwave {

namespace {

// Closes an HDF5 handle when it goes out of scope.
struct Handle {
  hid_t id;
  // Must be the close function for the kind of id held, such as H5Dclose for a data set. Handles
  // in one scope close in reverse order of declaration, so a data space goes before its data set.
  herr_t (*close)(hid_t);
  ~Handle() {
    if (id >= 0) close(id);
  }
};

// Reads a whole data set as a flat list, with HDF5 converting the stored number type to double.
// Returns false if it is missing, empty or unreadable; the shape is not looked at, so callers
// compare the length themselves.
bool read_doubles(hid_t file, const std::string& name, std::vector<double>& out) {
  if (H5Lexists(file, name.c_str(), H5P_DEFAULT) <= 0) return false;
  const Handle set{H5Dopen2(file, name.c_str(), H5P_DEFAULT), H5Dclose};
  if (set.id < 0) return false;
  const Handle space{H5Dget_space(set.id), H5Sclose};
  const hssize_t count = H5Sget_simple_extent_npoints(space.id);
  if (count <= 0) return false;
  out.resize(static_cast<std::size_t>(count));
  return H5Dread(set.id, H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT, out.data()) >= 0;
}

}  // namespace

// Layout as the engine writes it: /Mesh/x, /Mesh/y, /Mesh/z (cylindrical grid: /Mesh/rho,
// /Mesh/alpha, /Mesh/z); /FieldData/FD with the attribute
// "frequency" and the data sets f<n>_real, f<n>_imag of shape (3, nz, ny, nx).
DumpResult read_field_dump(const std::filesystem::path& file) {
  // Stops HDF5 from printing its error stack; failures are reported through the returned status
  // instead.
  H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);
  const Handle handle{H5Fopen(file.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT), H5Fclose};
  if (handle.id < 0) return {ReadStatus::unreadable, "cannot read " + file.string(), {}};
  DumpResult result;
  FieldDump& dump = result.dump;
  dump.cylindrical = H5Lexists(handle.id, "/Mesh/rho", H5P_DEFAULT) > 0;
  const char* cartesian_axes[3] = {"/Mesh/x", "/Mesh/y", "/Mesh/z"};
  const char* cylindrical_axes[3] = {"/Mesh/rho", "/Mesh/alpha", "/Mesh/z"};
  const char* const* axes = dump.cylindrical ? cylindrical_axes : cartesian_axes;
  for (int n = 0; n < 3; ++n)
    if (!read_doubles(handle.id, axes[n], dump.lines[n]))
      return {ReadStatus::malformed, file.string() + " has no mesh " + axes[n], {}};

  const Handle group{H5Gopen2(handle.id, "/FieldData/FD", H5P_DEFAULT), H5Gclose};
  if (group.id < 0) return {ReadStatus::malformed, file.string() + " has no frequency data", {}};
  {
    const Handle attribute{H5Aopen(group.id, "frequency", H5P_DEFAULT), H5Aclose};
    if (attribute.id < 0)
      return {ReadStatus::malformed, file.string() + " has no frequency list", {}};
    const Handle space{H5Aget_space(attribute.id), H5Sclose};
    dump.frequencies_hz.resize(static_cast<std::size_t>(H5Sget_simple_extent_npoints(space.id)));
    if (H5Aread(attribute.id, H5T_NATIVE_DOUBLE, dump.frequencies_hz.data()) < 0)
      return {ReadStatus::malformed, file.string() + ": unreadable frequency list", {}};
  }
  // Three components at every node: mesh lines of 10, 20 and 30 need 6000 values. FieldDump::at
  // indexes without bounds checks and relies on this size.
  const std::size_t size = 3 * dump.lines[0].size() * dump.lines[1].size() * dump.lines[2].size();
  for (std::size_t f = 0; f < dump.frequencies_hz.size(); ++f) {
    std::vector<double> re;
    std::vector<double> im;
    const std::string stem = "/FieldData/FD/f" + std::to_string(f);
    if (!read_doubles(handle.id, stem + "_real", re) ||
        !read_doubles(handle.id, stem + "_imag", im) || re.size() != size || im.size() != size)
      return {
          ReadStatus::malformed, file.string() + ": field " + stem + " missing or misshapen", {}};
    std::vector<std::complex<double>> values(size);
    // The file's order, with x varying fastest and the component slowest, is the one FieldDump::at
    // expects, so values are copied without reordering.
    for (std::size_t n = 0; n < size; ++n) values[n] = {re[n], im[n]};
    dump.values.push_back(std::move(values));
  }
  if (dump.values.empty()) return {ReadStatus::empty, file.string() + " holds no frequencies", {}};
  return result;
}

}  // namespace fullwave
