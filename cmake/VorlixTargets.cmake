# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorlix developers
#
# Common settings for the project's own targets.

# Full warnings on our own code only; third-party headers come in as system includes. With VORLIX_WERROR they
# are errors.
function(vorlix_strict_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(VORLIX_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# Collects the sources of one layer. New files are picked up at the next build without editing CMake.
function(vorlix_collect_sources out_var)
    set(sources)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
        list(APPEND sources ${found})
    endforeach()
    set(${out_var} ${sources} PARENT_SCOPE)
endfunction()
