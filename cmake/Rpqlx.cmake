# Helpers shared by every layer's CMakeLists.txt.

# Warnings: every target of the project builds warning-free with gcc and clang; a new warning
# fails the build (switch RPQLX_WARNINGS_AS_ERRORS off only to look at a list of them). Qt's and
# the other libraries' headers come in as system headers and are not held to it.
option(RPQLX_WARNINGS_AS_ERRORS "Fail the build on any compiler warning" ON)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-Wall -Wextra -Wpedantic)
    if(RPQLX_WARNINGS_AS_ERRORS)
        add_compile_options(-Werror)
    endif()
elseif(MSVC)
    add_compile_options(/W3 /permissive- /utf-8)
endif()

# The second build of CI: address and undefined-behaviour sanitizers (scripts/test-sanitizers.sh).
# Undefined behaviour stops the program, so the test that ran into it fails.
option(RPQLX_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
if(RPQLX_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# rpqlx_add_layer(<target> [DEPS <targets...>])
# A static library of every .cpp/.h in the calling folder (and its sub-folders when RECURSE).
# A folder without sources yet becomes an INTERFACE library, so later layers can link it.
function(rpqlx_add_layer target)
    cmake_parse_arguments(L "RECURSE" "" "DEPS;EXCLUDE" ${ARGN})
    if(L_RECURSE)
        file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
             ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    else()
        file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
             ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    endif()
    foreach(ex IN LISTS L_EXCLUDE)
        list(FILTER srcs EXCLUDE REGEX "${ex}")
    endforeach()
    set(units ${srcs})
    list(FILTER units INCLUDE REGEX "\\.(cpp|qrc)$")
    if(units)
        add_library(${target} STATIC ${srcs})
        target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${target} PUBLIC ${L_DEPS})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${target} INTERFACE ${L_DEPS})
    endif()
endfunction()

# rpqlx_add_test(<name> SOURCES <files...> LIBS <targets...> [GUI] [TIMEOUT <s>])
# Adds tst_<name>; GUI tests run on the offscreen platform. A Qt warning or critical message in
# its log that tests/qt-messages.allow does not list fails the test (cmake/RunTest.cmake).
function(rpqlx_add_test name)
    cmake_parse_arguments(T "GUI" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    set(target tst_${name})
    add_executable(${target} ${T_SOURCES})
    target_link_libraries(${target} PRIVATE Qt6::Test ${T_LIBS})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
    target_compile_definitions(${target} PRIVATE
        RPQLX_SOURCE_DIR="${CMAKE_SOURCE_DIR}" RPQLX_BINARY_DIR="${CMAKE_BINARY_DIR}")
    # A cross-built test runs in its emulator (wine), which passes no QT_* variable on: a GUI test
    # is told its platform on the command line there.
    set(run "")
    if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
        list(APPEND run "-DTEST_EMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}")
        if(T_GUI)
            list(APPEND run -DTEST_PLATFORM=offscreen)
        endif()
    endif()
    # Run through RunTest.cmake: an unexpected Qt warning fails the test that printed it.
    add_test(NAME ${target}
             COMMAND ${CMAKE_COMMAND} -DTEST_PROGRAM=$<TARGET_FILE:${target}>
                     -DALLOW_LIST=${CMAKE_SOURCE_DIR}/tests/qt-messages.allow ${run}
                     -P ${CMAKE_SOURCE_DIR}/cmake/RunTest.cmake)
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    # The sanitizers slow every allocation and record every stack: the same test gets more time.
    if(RPQLX_SANITIZE)
        math(EXPR T_TIMEOUT "${T_TIMEOUT} * 4")
    endif()
    # Under the emulator (wine) every program a test starts takes a second or more to start.
    if(run)
        math(EXPR T_TIMEOUT "${T_TIMEOUT} * 3")
    endif()
    set(env "XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime" "LC_ALL=C.UTF-8")
    if(T_GUI)
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    set_tests_properties(${target} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
endfunction()
