# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2034,SC2154
# The sanitized builds of scripts/test.sh and scripts/soak.sh, in one place: sourced with $root set, it gives
# the compiler and linker flags in sanitizer_flags and exports the run-time options, so that the suite and the
# soak look for the same faults and stop at the first. The suppressions hide only reports from inside Qt and
# the system libraries; each file says which.
sanitizer_flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
sanitizer_suppressions="$root/tests/sanitizers"
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$sanitizer_suppressions/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="suppressions=$sanitizer_suppressions/ubsan.supp:print_stacktrace=1:halt_on_error=1:print_suppressions=0"
