# The Qt major the whole tree builds against: 5 (5.15, the default) or 6 (6.4 or later). Every
# target links Qt through the versionless Qt:: targets, which both majors define, so that only
# this file knows which one was picked.
set(ER_QT_MAJOR 5 CACHE STRING "The Qt major to build against: 5 (5.15) or 6 (6.4 or later)")
set_property(CACHE ER_QT_MAJOR PROPERTY STRINGS 5 6)
if(ER_QT_MAJOR STREQUAL "5")
    set(ER_QT_MIN_VERSION 5.15)
    # The Debian packages that hold what the build finds of Qt 5 (scripts/bootstrap installs them).
    set(ER_QT_PACKAGES
        qtbase5-dev qtbase5-private-dev qtbase5-dev-tools libqt5svg5-dev qttools5-dev-tools
        qtwebengine5-dev libqt5webchannel5-dev)
elseif(ER_QT_MAJOR STREQUAL "6")
    set(ER_QT_MIN_VERSION 6.4)
    set(ER_QT_PACKAGES
        qt6-base-dev qt6-base-private-dev qt6-base-dev-tools qt6-svg-dev qt6-tools-dev
        qt6-tools-dev-tools qt6-l10n-tools qt6-webengine-dev qt6-webchannel-dev qt6-qpa-plugins
        libgl-dev libvulkan-dev)
else()
    message(FATAL_ERROR "ER_QT_MAJOR must be 5 or 6, not '${ER_QT_MAJOR}'")
endif()

# er_find_qt(<components>...)
#
# Finds the components of the chosen Qt major. A component that is not there stops the configure
# with the Debian packages to install, rather than Qt's own search report. A macro, so that the
# package's variables (Qt6_VERSION, ...) reach the caller.
macro(er_find_qt)
    find_package(Qt${ER_QT_MAJOR} ${ER_QT_MIN_VERSION} QUIET COMPONENTS ${ARGN})
    set(_erQtMissing)
    foreach(_erQtComponent IN ITEMS ${ARGN})
        if(NOT Qt${ER_QT_MAJOR}${_erQtComponent}_FOUND)
            list(APPEND _erQtMissing ${_erQtComponent})
        endif()
    endforeach()
    if(NOT Qt${ER_QT_MAJOR}_FOUND OR _erQtMissing)
        if(NOT _erQtMissing)
            set(_erQtMissing ${ARGN})
        endif()
        list(JOIN _erQtMissing ", " _erQtMissingText)
        list(JOIN ER_QT_PACKAGES " " _erQtPackagesText)
        message(FATAL_ERROR
            "Qt ${ER_QT_MIN_VERSION} or later (ER_QT_MAJOR=${ER_QT_MAJOR}) was not found with "
            "the components ${_erQtMissingText}. On Debian install the packages: "
            "${_erQtPackagesText}\n(scripts/bootstrap installs them for the preset it is "
            "given, e.g. ER_PRESET=qt6 scripts/bootstrap)")
    endif()
    unset(_erQtMissing)
    unset(_erQtMissingText)
    unset(_erQtPackagesText)
endmacro()
