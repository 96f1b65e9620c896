# libFuzzer builds: coverage instrumentation for libFuzzer plus AddressSanitizer and
# UndefinedBehaviorSanitizer on all of our code; the fuzz targets link the fuzzer's main.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "TAMARKU_FUZZ needs clang with libFuzzer "
                      "(CC=clang-14 CXX=clang++-14, Debian packages clang-14 and libclang-rt-14-dev)")
endif()
set(_fuzz_flags -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                -fno-omit-frame-pointer)
add_compile_options(${_fuzz_flags})
add_link_options(-fsanitize=address,undefined)
