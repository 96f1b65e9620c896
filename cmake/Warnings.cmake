# Warnings for our own targets only (third-party headers are included as system headers). The
# code builds without a warning with g++ 12 and clang 14; TAMARKU_WERROR (on in CI) keeps it so.
function(tamarku_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Woverloaded-virtual)
  # g++ 12 at -O3 (the Release build) reports -Wrestrict for std::string's own inlined copies in
  # `"a" + text` and `text = "b"` (GCC bug 105329, mended in later releases); it says nothing about our code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(TAMARKU_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
