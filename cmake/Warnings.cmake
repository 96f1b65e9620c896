# Warnings for our own targets only (third-party headers are included as system headers). The
# code builds without a warning with g++ 12 and clang 14; TAMARKU_WERROR (on in CI) keeps it so.
function(tamarku_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Woverloaded-virtual)
  if(TAMARKU_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
