set(CMAKE_CXX_FLAGS_SANITIZE "-O1 -g1" CACHE STRING "Flags of the sanitizer build type")
set(CMAKE_C_FLAGS_SANITIZE "-O1 -g1" CACHE STRING "Flags of the sanitizer build type")
set(CMAKE_EXE_LINKER_FLAGS_SANITIZE "" CACHE STRING "")
set(CMAKE_SHARED_LINKER_FLAGS_SANITIZE "" CACHE STRING "")
if(TAMARKU_SANITIZE)
  set(_san_flags -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${_san_flags})
  add_link_options(${_san_flags})
endif()

# Code whose checked build would run for minutes at -O1 (the room solver's search keeps millions of
# small strings and vectors busy): it is inlined as in a release build, and still checked.
function(tamarku_optimise_when_checked target)
  if(TAMARKU_SANITIZE)
    target_compile_options(${target} PRIVATE -O2)
  endif()
endfunction()
