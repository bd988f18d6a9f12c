# Warnings are errors in our own code; third-party headers come in as SYSTEM and stay quiet.
function(pairlink_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers)
  # GCC 12 at -O3 reports overlaps inside std::string's own inlined copies for
  # ordinary concatenations (a false positive fixed in GCC 13); a Release build
  # must not fail on the library's code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  # Clang's -Wall also warns when an init(...) with arguments hides the base's
  # init(); GCC's does not, and the kit's create/init pattern relies on it.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -Wno-overloaded-virtual)
  endif()
endfunction()

# Collects the sources under the given folders; new files are picked up on the next build.
function(pairlink_sources out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
