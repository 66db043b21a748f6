# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorlix developers
#
# Fails when a file under CORE_DIR includes a Qt header: core must build and run without Qt.
file(GLOB_RECURSE files "${CORE_DIR}/*.h" "${CORE_DIR}/*.cpp" "${CORE_DIR}/*.hpp" "${CORE_DIR}/*.in")
set(offenders)
foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]|qt[A-Za-z]*/)")
    if(lines)
        list(APPEND offenders "${file}: ${lines}")
    endif()
endforeach()
if(offenders)
    list(JOIN offenders "\n" text)
    message(FATAL_ERROR "Qt headers included under src/core:\n${text}")
endif()
list(LENGTH files count)
message(STATUS "${count} core files checked: no Qt includes")
