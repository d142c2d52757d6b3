# Runs corrhorn on one golden case in a fresh directory and compares its
# console output, diagnostics, exit status and files byte for byte.
#
#   cmake -DCORRHORN=<binary> -DCASE=<case folder> -DWORK=<scratch folder>
#         [-DVALGRIND=<valgrind>] -P run_case.cmake
#
# With VALGRIND the binary runs under memcheck, and any error it reports
# fails the case (its report differs from the expected standard error).
#
# A case folder holds:
#   stdin               what is typed at the console (may be empty)
#   argv                optional, one command-line argument per line
#   files/              optional, files present before the run
#   expected/exit       the exit status
#   expected/stdout     the console output
#   expected/stderr     optional, standard error; @DIR@ stands for the run's folder
#   expected/files/     files that must hold exactly these bytes after the run
#   expected/absent     optional, names (one a line) that must not exist after the run

foreach(var CORRHORN CASE WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_case.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/run")
set(run "${WORK}/run")
if(IS_DIRECTORY "${CASE}/files")
  file(COPY "${CASE}/files/" DESTINATION "${run}")
endif()

set(wrapper "")
if(DEFINED VALGRIND)
  set(wrapper "${VALGRIND}" --quiet --error-exitcode=1 --leak-check=full
              --errors-for-leak-kinds=definite)
endif()

set(args "")
if(EXISTS "${CASE}/argv")
  file(STRINGS "${CASE}/argv" args)
endif()

execute_process(
  COMMAND ${wrapper} "${CORRHORN}" ${args}
  WORKING_DIRECTORY "${run}"
  INPUT_FILE "${CASE}/stdin"
  OUTPUT_FILE "${WORK}/stdout"
  ERROR_FILE "${WORK}/stderr"
  RESULT_VARIABLE status
  TIMEOUT 60)

set(failures "")

function(show_difference expected actual)
  find_program(DIFF diff)
  if(DIFF)
    execute_process(COMMAND "${DIFF}" -u --text "${expected}" "${actual}" OUTPUT_VARIABLE out)
    message(STATUS "${out}")
  endif()
endfunction()

function(expect_same what expected actual)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${expected}" "${actual}"
                  RESULT_VARIABLE differ OUTPUT_QUIET ERROR_QUIET)
  if(differ)
    show_difference("${expected}" "${actual}")
    set(failures "${failures}\n  ${what} differs" PARENT_SCOPE)
  endif()
endfunction()

file(READ "${CASE}/expected/exit" expected_status)
string(STRIP "${expected_status}" expected_status)
if(NOT "${status}" STREQUAL "${expected_status}")
  string(APPEND failures "\n  exit status ${status}, expected ${expected_status}")
endif()

expect_same("standard output" "${CASE}/expected/stdout" "${WORK}/stdout")

set(expected_stderr "${WORK}/expected_stderr")
if(EXISTS "${CASE}/expected/stderr")
  file(READ "${CASE}/expected/stderr" text)
  string(REPLACE "@DIR@" "${run}" text "${text}")
  file(WRITE "${expected_stderr}" "${text}")
else()
  file(WRITE "${expected_stderr}" "")
endif()
expect_same("standard error" "${expected_stderr}" "${WORK}/stderr")

file(GLOB_RECURSE expected_files RELATIVE "${CASE}/expected/files" "${CASE}/expected/files/*")
foreach(name IN LISTS expected_files)
  if(NOT EXISTS "${run}/${name}")
    string(APPEND failures "\n  file ${name} was not written")
  else()
    expect_same("file ${name}" "${CASE}/expected/files/${name}" "${run}/${name}")
  endif()
endforeach()

if(EXISTS "${CASE}/expected/absent")
  file(STRINGS "${CASE}/expected/absent" absent_names)
  foreach(name IN LISTS absent_names)
    if(EXISTS "${run}/${name}")
      string(APPEND failures "\n  ${name} exists but should not")
    endif()
  endforeach()
endif()

if(failures)
  message(FATAL_ERROR "case ${CASE}:${failures}")
endif()
