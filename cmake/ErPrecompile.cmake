# Precompiled Qt headers. Most of a source's compile time here goes into parsing Qt's headers
# (a test's <QtTest> alone brings in all of QtCore), so each library with many sources parses
# the common ones once, and all the tests share one parse of theirs. Turn it off to check that
# every source includes what it uses.
option(ER_PRECOMPILE_HEADERS "Precompile the Qt headers that most sources include" ON)

# What most library sources include, directly or through the host's headers.
set(ER_PCH_LIBRARY_HEADERS
    <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QHash>
    <QtCore/QVariant> <QtCore/QPointer> <QtCore/QJsonObject> <QtCore/QJsonArray>
    <QtCore/QJsonDocument> <QtCore/QFileInfo> <QtCore/QDir> <QtGui/QPainter> <QtWidgets/QWidget>)
# What every test includes: QtTest's umbrella brings in the whole of QtCore. QtTest's own
# headers stay out, since what they declare depends on whether the test links QtGui and
# QtWidgets, and so do those modules: their application headers turn qApp into a cast to their
# own class, which a test of QtCore alone does not link.
set(ER_PCH_TEST_HEADERS <QtCore/QtCore>)

# er_precompile_qt(<target>...)
#
# Gives each library target its own precompiled Qt headers: a header is compiled with the
# target's own options (visibility, export macros), so libraries do not share one.
function(er_precompile_qt)
    if(NOT ER_PRECOMPILE_HEADERS)
        return()
    endif()
    foreach(target IN LISTS ARGN)
        target_precompile_headers(${target} PRIVATE ${ER_PCH_LIBRARY_HEADERS})
    endforeach()
endfunction()

# er_precompile_test(<test target>)
#
# Lets a test executable reuse the tests' shared precompiled headers, compiled once in the
# target er_test_pch. A definition given when the header was compiled must be given the same
# way to every user, so that target has only what every test has; what differs between tests
# (the Qt modules linked, Qt 6's test folder per directory) does not touch these headers. GCC
# checks that the header fits each test, and the warnings stop the build when it does not.
# moc's collection file of a test is nearly empty, so it compiles without the header, which
# would cost more to load than the file takes.
function(er_precompile_test target)
    if(NOT ER_PRECOMPILE_HEADERS)
        return()
    endif()
    if(NOT TARGET er_test_pch)
        set(main ${PROJECT_BINARY_DIR}/er_test_pch.cpp)
        file(CONFIGURE OUTPUT ${main} CONTENT "int main()\n{\n    return 0;\n}\n")
        add_executable(er_test_pch EXCLUDE_FROM_ALL ${main})
        set_target_properties(er_test_pch PROPERTIES AUTOMOC OFF AUTORCC OFF)
        target_link_libraries(er_test_pch PRIVATE Qt::Core)
        target_precompile_headers(er_test_pch PRIVATE ${ER_PCH_TEST_HEADERS})
    endif()
    target_precompile_headers(${target} REUSE_FROM er_test_pch)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
