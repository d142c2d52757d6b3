#pragma once

// How reading the files of a finished engine run went: the field dumps, the port, the far field.

namespace fullwave {

enum class ReadStatus {
  ok,
  unreadable,  // a dump file is missing or not an HDF5 file
  malformed,   // a dump lacks a data set, or disagrees with the plan or with the other dumps
  empty,       // a dump holds no frequency
};

}  // namespace fullwave
