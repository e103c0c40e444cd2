# The kinds of test a run can pick with "ctest -L": unit (in one process, no window, no socket),
# gui (widgets or main windows on the offscreen platform), process (starts other programs),
# network (real HTTP on 127.0.0.1).
set(ER_TEST_LABELS unit gui process network)

# er_set_test_labels(<test> <labels...>)
#
# Gives a registered test its labels; a test without one, or with a label outside
# ER_TEST_LABELS, stops the configure, so that every test is reachable through some label.
function(er_set_test_labels test)
    if(NOT ARGN)
        message(FATAL_ERROR "test ${test} has no label (one or more of: ${ER_TEST_LABELS})")
    endif()
    foreach(label IN LISTS ARGN)
        if(NOT label IN_LIST ER_TEST_LABELS)
            message(FATAL_ERROR "test ${test}: unknown label '${label}' (known: ${ER_TEST_LABELS})")
        endif()
    endforeach()
    set_tests_properties(${test} PROPERTIES LABELS "${ARGN}")
endfunction()

# er_set_test_home(<test> [<more environment>...])
#
# Runs a registered test offscreen and with HOME and the XDG folders pointed into the build
# tree, so that no test ever reads or writes the real home. The test and the programs it starts
# run in the C.UTF-8 locale, whatever the caller's, unless the environment given sets LANG,
# LC_ALL or LANGUAGE itself: the add-in and the host translate their texts and format numbers
# by the system locale, which the tests' expectations do not follow.
function(er_set_test_home test)
    # A row entry's name holds a colon, which would split a search path holding the home.
    string(REPLACE ":" "_" homeName ${test})
    set(fakeHome ${PROJECT_BINARY_DIR}/test-home/${homeName})
    file(MAKE_DIRECTORY ${fakeHome})
    set(locale "LANG=C.UTF-8;LC_ALL=C.UTF-8;LANGUAGE=")
    foreach(entry IN LISTS ARGN)
        if(entry MATCHES "^(LANG|LC_ALL|LANGUAGE)=")
            set(locale "")
        endif()
    endforeach()
    set_tests_properties(${test} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${fakeHome};XDG_CONFIG_HOME=${fakeHome}/.config;XDG_DATA_HOME=${fakeHome}/.local/share;XDG_CACHE_HOME=${fakeHome}/.cache;QTWEBENGINE_DISABLE_SANDBOX=1;${locale};${ARGN}")
endfunction()

# er_add_qtest(NAME <name> SOURCES <files...> LABELS <labels...> [LIBRARIES <targets...>]
#              [ROWS_OF <function> ROWS <tags...>])
#
# One QTest executable registered with ctest, with its home in the build tree (er_set_test_home).
# With ROWS_OF, each named data row of that function is an entry of its own, <name>:<tag>, that
# runs the row alone: long rows run side by side, and a failure names its row.
function(er_add_qtest)
    cmake_parse_arguments(T "" "NAME;TIMEOUT;ROWS_OF" "SOURCES;LIBRARIES;LABELS;ENVIRONMENT;ROWS"
        ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE Qt::Test ${T_LIBRARIES})
    # Every test may include the shared helpers of tests/support (the child process environment
    # above all), so each links them.
    if(TARGET er_testsupport)
        target_link_libraries(${T_NAME} PRIVATE er_testsupport)
    endif()
    target_compile_definitions(${T_NAME} PRIVATE
        ER_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        ER_BINARY_DIR="${PROJECT_BINARY_DIR}"
        ER_ADDIN_DIR="${ER_ADDIN_DIR}"
        ER_BIN_DIR="${ER_OUTPUT_DIR}/bin")
    er_precompile_test(${T_NAME})
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ER_OUTPUT_DIR}/tests)
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set(entries ${T_NAME})
    if(T_ROWS_OF)
        list(TRANSFORM T_ROWS PREPEND "${T_NAME}:" OUTPUT_VARIABLE entries)
    endif()
    foreach(entry IN LISTS entries)
        if(T_ROWS_OF)
            string(REPLACE "${T_NAME}:" "${T_ROWS_OF}:" row ${entry})
            add_test(NAME ${entry} COMMAND ${T_NAME} ${row})
        else()
            add_test(NAME ${entry} COMMAND ${T_NAME})
        endif()
        er_set_test_labels(${entry} ${T_LABELS})
        er_set_test_home(${entry} ${T_ENVIRONMENT})
        set_tests_properties(${entry} PROPERTIES TIMEOUT ${T_TIMEOUT})
    endforeach()
endfunction()

# er_compile_translation(<ts file> <qm file> <comment>)
#
# A build step that compiles one translation source into the .qm file the host's translator
# reads, making the language folder first. The lrelease of the Qt major the tree builds against
# is preferred over whichever one comes first on the path. Sets ER_LRELEASE_FOUND in the caller: without lrelease there is no
# step and the caller decides what a missing translation means.
function(er_compile_translation ts qm comment)
    if(NOT ER_LRELEASE)
        find_program(ER_LRELEASE NAMES lrelease HINTS /usr/lib/qt${ER_QT_MAJOR}/bin
            NO_CMAKE_SYSTEM_PATH)
    endif()
    if(NOT ER_LRELEASE)
        find_program(ER_LRELEASE NAMES lrelease lrelease-qt${ER_QT_MAJOR})
    endif()
    if(NOT ER_LRELEASE)
        set(ER_LRELEASE_FOUND FALSE PARENT_SCOPE)
        return()
    endif()
    get_filename_component(qmDir ${qm} DIRECTORY)
    add_custom_command(OUTPUT ${qm}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${qmDir}
        COMMAND ${ER_LRELEASE} -silent ${ts} -qm ${qm}
        DEPENDS ${ts}
        COMMENT "${comment}"
        VERBATIM)
    set(ER_LRELEASE_FOUND TRUE PARENT_SCOPE)
endfunction()

# er_install_rpath(<var> <installed folder>)
#
# Sets <var> to the run path from an installed folder (relative to the prefix) to the installed
# host libraries, so that the installed tree works wherever it is put.
function(er_install_rpath var dir)
    file(RELATIVE_PATH rel /${dir} /${CMAKE_INSTALL_LIBDIR})
    if(rel STREQUAL "")
        set(${var} "$ORIGIN" PARENT_SCOPE)
    else()
        set(${var} "$ORIGIN/${rel}" PARENT_SCOPE)
    endif()
endfunction()

# er_test_runs_web_engine(<test>...)
#
# Marks tests whose processes run Qt WebEngine. Under LeakSanitizer the leak check at such a
# process's exit crashes in the scan of the engine's thread-local storage (and turning that scan
# off reports glib's per-thread caches of every thread as leaks), so these processes run with
# the address and undefined-behaviour checks only. Other builds do not read the variable.
function(er_test_runs_web_engine)
    foreach(test IN LISTS ARGN)
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION
            "ASAN_OPTIONS=string_append::detect_leaks=0")
    endforeach()
endfunction()
