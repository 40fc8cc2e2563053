# SPDX-License-Identifier: GPL-3.0-or-later
# The maintainer of a Debian or RPM package, as packaging/maintainer.sh finds them: "Name <address>", or
# empty with the script's advice in LUCHEGRAN_MAINTAINER_HELP. Empty too where there is no sh (Windows),
# which builds neither package.
function(luchegran_maintainer out)
  set(maintainer "")
  set(advice "")
  find_program(LUCHEGRAN_SH sh)
  if(LUCHEGRAN_SH)
    execute_process(COMMAND "${LUCHEGRAN_SH}" "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/maintainer.sh"
                    OUTPUT_VARIABLE maintainer ERROR_VARIABLE advice RESULT_VARIABLE result
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_STRIP_TRAILING_WHITESPACE)
    if(NOT result EQUAL 0)
      set(maintainer "")
    endif()
  endif()
  set(${out} "${maintainer}" PARENT_SCOPE)
  set(LUCHEGRAN_MAINTAINER_HELP "${advice}" PARENT_SCOPE)
endfunction()
