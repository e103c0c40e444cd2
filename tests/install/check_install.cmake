# Installs the build tree into PREFIX and runs the installed demo host on the bundled tour, with
# no library path from the environment: the programs, the add-in folder and the examples must
# all come from the installed tree.
foreach(var BUILD_DIR PREFIX OUTPUT BUILT_ADDIN_DIR BINDIR LIBDIR ADDIN_DIR EXAMPLES_DIR)
    if(NOT ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}" "${OUTPUT}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install failed (${rc}):\n${out}")
endif()

function(expect_file path)
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "missing in the installed tree: ${path}")
    endif()
endfunction()

expect_file("${PREFIX}/${BINDIR}/demohost")
expect_file("${PREFIX}/${LIBDIR}/libcorva.so")
expect_file("${PREFIX}/${LIBDIR}/libcorvalite.so")
expect_file("${PREFIX}/${LIBDIR}/libcorvaweb.so")
expect_file("${PREFIX}/include/corva/kcommand.h")
expect_file("${PREFIX}/include/corvalite/kpluginssettings.h")
expect_file("${PREFIX}/${EXAMPLES_DIR}/scenarios/tour.json")
# The installed add-in folder holds everything the built one does.
file(GLOB_RECURSE built RELATIVE "${BUILT_ADDIN_DIR}" "${BUILT_ADDIN_DIR}/*")
list(LENGTH built count)
if(count LESS 3)
    message(FATAL_ERROR "the built add-in folder ${BUILT_ADDIN_DIR} is incomplete: ${built}")
endif()
foreach(file IN LISTS built)
    expect_file("${PREFIX}/${ADDIN_DIR}/${file}")
endforeach()

file(MAKE_DIRECTORY "${OUTPUT}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=LD_LIBRARY_PATH
        "${PREFIX}/${BINDIR}/demohost" --offscreen
        --home "${OUTPUT}/home"
        --scenario "${PREFIX}/${EXAMPLES_DIR}/scenarios/tour.json"
        --output-dir "${OUTPUT}"
        --dump-tab "${OUTPUT}/tab-dump.json"
        --log "${OUTPUT}/host.log"
        --telemetry "${OUTPUT}/telemetry.jsonl"
    WORKING_DIRECTORY "${OUTPUT}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the installed demo host ended with ${rc}:\n${out}")
endif()

foreach(file tour-light.png tour-dark.png tour-preset.png tour-dump.json tab-dump.json host.log)
    expect_file("${OUTPUT}/${file}")
endforeach()
file(READ "${OUTPUT}/host.log" log)
set(module "${PREFIX}/${ADDIN_DIR}/vezuzedoruded.so")
string(FIND "${log}" "KDemoAddinLoader::load, module:${module}." at)
if(at EQUAL -1)
    message(FATAL_ERROR "the installed demo host did not load ${module}:\n${log}")
endif()
file(READ "${OUTPUT}/tab-dump.json" dump)
string(FIND "${dump}" "\"KRbAppRecommendCmd\"" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the tab dump holds no recommendation tab:\n${dump}")
endif()
message(STATUS "installed tree in ${PREFIX} ran the tour")
