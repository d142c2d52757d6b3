# Targets that check the sources without building anything:
#   format        rewrites every C++ source of the project with clang-format
#   format-check  lists where the sources differ from .clang-format, fails if any do
#   tidy          runs clang-tidy (.clang-tidy) over the files of compile_commands.json
# The C++ sources are those of the project's folders, build folders excluded.
set(code_tool_sources)
file(GLOB top_entries LIST_DIRECTORIES true "${PROJECT_SOURCE_DIR}/*")
foreach(entry IN LISTS top_entries)
  get_filename_component(entry_name "${entry}" NAME)
  if(IS_DIRECTORY "${entry}" AND NOT entry_name MATCHES "^(build.*|\\..*)$")
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS "${entry}/*.cpp" "${entry}/*.h")
    list(APPEND code_tool_sources ${folder_sources})
  endif()
endforeach()
list(SORT code_tool_sources)

find_program(CLANG_FORMAT_EXE NAMES clang-format clang-format-14)
find_program(CLANG_TIDY_EXE NAMES clang-tidy clang-tidy-14)

if(CLANG_FORMAT_EXE)
  add_custom_target(format
                    COMMAND ${CLANG_FORMAT_EXE} -i --style=file ${code_tool_sources}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    COMMENT "Rewriting the C++ sources with clang-format"
                    VERBATIM)
  add_custom_target(format-check
                    COMMAND ${CLANG_FORMAT_EXE} --dry-run -Werror --style=file ${code_tool_sources}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    COMMENT "Checking the layout of the C++ sources with clang-format"
                    VERBATIM)
else()
  foreach(target format format-check)
    add_custom_target(${target}
                      COMMAND ${CMAKE_COMMAND} -E echo "clang-format was not found"
                      COMMAND ${CMAKE_COMMAND} -E false
                      VERBATIM)
  endforeach()
endif()

if(CLANG_TIDY_EXE)
  add_custom_target(tidy
                    COMMAND ${CMAKE_COMMAND} -DCLANG_TIDY=${CLANG_TIDY_EXE}
                            -DBUILD_DIR=${PROJECT_BINARY_DIR} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                            -P ${CMAKE_CURRENT_LIST_DIR}/run_clang_tidy.cmake
                    COMMENT "Running clang-tidy over compile_commands.json"
                    VERBATIM)
else()
  add_custom_target(tidy
                    COMMAND ${CMAKE_COMMAND} -E echo "clang-tidy was not found"
                    COMMAND ${CMAKE_COMMAND} -E false
                    VERBATIM)
endif()
