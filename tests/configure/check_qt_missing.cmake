# Configures the sources in a scratch tree as a machine without the chosen Qt would: the
# configure must stop and name the Debian packages to install, or the bad major.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -P check_qt_missing.cmake
foreach(var SOURCE_DIR WORK_DIR)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

cmake_policy(SET CMP0007 NEW)

# check_case(<major> <package to hide, or "-"> <text the message must hold>)
function(check_case major package expected)
    set(tree ${WORK_DIR}/qt${major})
    file(REMOVE_RECURSE ${tree})
    set(disable)
    if(NOT package STREQUAL "-")
        set(disable -DCMAKE_DISABLE_FIND_PACKAGE_${package}=ON)
    endif()
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${tree} -DER_QT_MAJOR=${major} ${disable}
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    if(result EQUAL 0)
        message(FATAL_ERROR "ER_QT_MAJOR=${major} without ${package}: the configure succeeded")
    endif()
    # CMake wraps long messages; the test compares words, not lines.
    string(REGEX REPLACE "[ \t\r\n]+" " " flat "${output}")
    string(FIND "${flat}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "ER_QT_MAJOR=${major} without ${package}: the message does not name "
            "\"${expected}\":\n${output}")
    endif()
    file(REMOVE_RECURSE ${tree})
endfunction()

check_case(6 Qt6 "install the packages: qt6-base-dev qt6-base-private-dev qt6-base-dev-tools qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-webengine-dev qt6-webchannel-dev qt6-qpa-plugins libgl-dev libvulkan-dev")
check_case(5 Qt5 "install the packages: qtbase5-dev qtbase5-private-dev qtbase5-dev-tools libqt5svg5-dev qttools5-dev-tools qtwebengine5-dev libqt5webchannel5-dev")
check_case(7 - "ER_QT_MAJOR must be 5 or 6, not '7'")
message(STATUS "each missing Qt stopped the configure with its packages")
