# Runs clang-tidy over every project source named in the build's
# compile_commands.json and ends with the number of warnings it gave.
# cmake -DCLANG_TIDY=<exe> -DBUILD_DIR=<build> -DSOURCE_DIR=<source> -P run_clang_tidy.cmake
file(READ "${BUILD_DIR}/compile_commands.json" database)
string(JSON entries LENGTH "${database}")
set(files)
math(EXPR last "${entries} - 1")
foreach(index RANGE ${last})
  string(JSON file GET "${database}" ${index} file)
  # Sources of the project only, not ones generated in a build folder.
  string(FIND "${file}" "${SOURCE_DIR}/" in_source)
  string(FIND "${file}" "${BUILD_DIR}/" in_build)
  if(in_source EQUAL 0 AND NOT in_build EQUAL 0)
    list(APPEND files "${file}")
  endif()
endforeach()
list(REMOVE_DUPLICATES files)
list(SORT files)
list(LENGTH files file_count)
message(STATUS "clang-tidy over ${file_count} files")

# -Wno-error: compiler warnings stay warnings, so that every finding is listed.
execute_process(COMMAND "${CLANG_TIDY}" -p "${BUILD_DIR}" --quiet --extra-arg=-Wno-error ${files}
                WORKING_DIRECTORY "${SOURCE_DIR}"
                OUTPUT_VARIABLE output
                ERROR_VARIABLE errors
                RESULT_VARIABLE result)
message("${output}")
# Semicolons in the messages would split the list of findings.
string(REPLACE ";" "," output_lines "${output}")
string(REGEX MATCHALL "[^\n]*: (warning|error): [^\n]*" findings "${output_lines}")
list(LENGTH findings finding_count)
message(STATUS "clang-tidy: ${finding_count} findings in ${file_count} files")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "clang-tidy failed (${result}): ${errors}")
endif()
