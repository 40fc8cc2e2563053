# SPDX-License-Identifier: GPL-3.0-or-later
# The warnings every target of ours is built with: the program, its tests, its benchmarks and its fuzzers.
function(luchegran_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  endif()
endfunction()
