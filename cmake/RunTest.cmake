# Runs one test program for CTest and fails it when the program fails or when its log holds a Qt
# warning or critical message that no line of the allow list matches. A test expecting a
# message says so with QTest::ignoreMessage(); such messages never reach the log.
#   cmake -DTEST_PROGRAM=<path> -DALLOW_LIST=<file> [-DTEST_EMULATOR=<program>]
#         [-DTEST_PLATFORM=<name>] -P RunTest.cmake
# TEST_EMULATOR runs a cross-built program (wine for the Windows build); TEST_PLATFORM names the
# Qt platform plugin on the command line, for where the environment cannot carry it (wine passes
# no QT_* variable to the programs it runs).
# The allow list holds one regular expression a line (CMake syntax, matched against the log
# line); blank lines and lines starting with # are skipped.

set(args "")
if(TEST_PLATFORM)
    list(APPEND args -platform ${TEST_PLATFORM})
endif()
# A Windows test program without a console (under wine) writes its log to the debugger channel,
# even when told to write it to standard output: it writes it to a file beside it instead.
set(log_file "")
if(TEST_EMULATOR)
    set(log_file "${TEST_PROGRAM}.log")
    file(REMOVE "${log_file}")
    list(APPEND args -o "${log_file},txt")
endif()
execute_process(COMMAND ${TEST_EMULATOR} "${TEST_PROGRAM}" ${args} RESULT_VARIABLE result
                OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(log_file AND EXISTS "${log_file}")
    file(READ "${log_file}" test_log)
    string(REPLACE "\r\n" "\n" test_log "${test_log}") # written in Windows text mode
    string(APPEND log "${test_log}")
endif()
message("${log}")

set(allowed "")
if(ALLOW_LIST AND EXISTS "${ALLOW_LIST}")
    file(STRINGS "${ALLOW_LIST}" lines ENCODING UTF-8)
    foreach(line IN LISTS lines)
        if(NOT line STREQUAL "" AND NOT line MATCHES "^#")
            list(APPEND allowed "${line}")
        endif()
    endforeach()
endif()

# List separators inside messages would split one line into several.
string(REPLACE ";" "," flat "${log}")
string(REGEX MATCHALL "Q(WARN|CRITICAL|SYSTEM) *: [^\n]*" warnings "${flat}")
set(unexpected "")
foreach(w IN LISTS warnings)
    set(ok FALSE)
    foreach(pattern IN LISTS allowed)
        if(w MATCHES "${pattern}")
            set(ok TRUE)
            break()
        endif()
    endforeach()
    if(NOT ok)
        string(APPEND unexpected "\n  ${w}")
    endif()
endforeach()

if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TEST_PROGRAM} failed (${result})")
endif()
if(unexpected)
    message(FATAL_ERROR "Unexpected Qt messages (a fault of the code under test, or a test that "
                        "should expect them with QTest::ignoreMessage):${unexpected}")
endif()
