# er_add_qtest(NAME <name> SOURCES <files...> [LIBRARIES <targets...>] [LABELS <labels...>])
#
# One QTest executable registered with ctest. Every test runs offscreen and with HOME and the
# XDG folders pointed into the build tree, so no test ever reads or writes the real home.
function(er_add_qtest)
    cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBRARIES;LABELS;ENVIRONMENT" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE Qt5::Test ${T_LIBRARIES})
    target_compile_definitions(${T_NAME} PRIVATE
        ER_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        ER_BINARY_DIR="${PROJECT_BINARY_DIR}"
        ER_ADDIN_DIR="${ER_ADDIN_DIR}"
        ER_BIN_DIR="${ER_OUTPUT_DIR}/bin")
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ER_OUTPUT_DIR}/tests)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set(fakeHome ${PROJECT_BINARY_DIR}/test-home/${T_NAME})
    file(MAKE_DIRECTORY ${fakeHome})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${T_NAME} PROPERTIES
        TIMEOUT ${T_TIMEOUT}
        LABELS "${T_LABELS}"
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${fakeHome};XDG_CONFIG_HOME=${fakeHome}/.config;XDG_DATA_HOME=${fakeHome}/.local/share;XDG_CACHE_HOME=${fakeHome}/.cache;QTWEBENGINE_DISABLE_SANDBOX=1;${T_ENVIRONMENT}")
endfunction()
