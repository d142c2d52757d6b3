# Every outside package the build uses, found once, for the parts that are switched on.
# The design tool needs none; the tests need GoogleTest, the benchmarks Google Benchmark.

if(CORRHORN_REPORT OR CORRHORN_SIMULATE)
  find_package(CLI11 REQUIRED)
  find_package(nlohmann_json 3 REQUIRED)
endif()

if(CORRHORN_REPORT)
  # Debian's OCCT packages: the data-exchange targets refer to those of every other module.
  find_package(OpenCASCADE REQUIRED)
endif()

if(CORRHORN_SIMULATE)
  find_package(Eigen3 3.3 REQUIRED NO_MODULE)
  find_package(Boost 1.74 REQUIRED)
  find_package(Threads REQUIRED)
  # The mode-matching solver's dense algebra: OpenBLAS, whose kernels suit the processor it runs on.
  set(BLA_VENDOR OpenBLAS)
  find_package(BLAS REQUIRED)
  # HDF5's own CMake module needs the C language; the engine's field dumps need only its C API.
  find_path(HDF5_INCLUDE_DIR hdf5.h PATH_SUFFIXES hdf5/serial REQUIRED)
  find_library(HDF5_LIBRARY NAMES hdf5_serial hdf5 PATH_SUFFIXES hdf5/serial REQUIRED)
  find_path(OPENEMS_INCLUDE_DIR openEMS/nf2ff.h REQUIRED)
  find_library(NF2FF_LIBRARY nf2ff REQUIRED)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(PLPLOT REQUIRED IMPORTED_TARGET plplot-c++ plplot)
endif()

if(CORRHORN_SIMULATE AND CORRHORN_OPTIMIZE)
  # corrhorn-optimize's search: NSGA-II.
  find_package(Pagmo REQUIRED)
endif()

if(CORRHORN_TESTS)
  find_package(GTest REQUIRED)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  # Optional: the checks that need them are left out without them.
  find_program(VALGRIND valgrind)
  find_program(DPKG_DEB_EXE dpkg-deb)
  find_program(GROFF_EXE groff)
  if(CORRHORN_REPORT)
    find_program(ADMESH admesh)
    # The drawing tests turn SVG into PNG and read it back.
    find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  endif()
  if(CORRHORN_REPORT OR CORRHORN_SIMULATE)
    find_package(PNG REQUIRED)
  endif()
  if(CORRHORN_SIMULATE)
    find_package(Boost 1.74 REQUIRED)
  endif()
endif()

if(CORRHORN_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
