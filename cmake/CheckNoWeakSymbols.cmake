# Fails when an object file defines a weak symbol (an inline function or template instance that the
# linker may share with other objects). Used on the wider builds of the kernel: a shared copy of any such
# function, compiled for AVX2 or AVX-512, could be the one the linker keeps for code that runs anywhere.
# Usage: cmake -DNM=<nm> -DOBJECTS=<object files, ;-separated> -P CheckNoWeakSymbols.cmake
execute_process(COMMAND ${NM} --defined-only -C ${OBJECTS}
    OUTPUT_VARIABLE _symbols
    RESULT_VARIABLE _result)

if(NOT _result EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${OBJECTS}")
endif()

string(REGEX MATCHALL "[^\n]* [uVvWw] [^\n]*" _weak "${_symbols}")
# Type descriptors that the undefined-behaviour sanitizer emits for function types are data, not code.
list(FILTER _weak EXCLUDE REGEX " [Vv] typeinfo( name)? for ")
if(_weak)
    list(JOIN _weak "\n" _list)
    message(FATAL_ERROR "Weak definitions in ${OBJECTS}:\n${_list}")
endif()

message(STATUS "No weak definitions in ${OBJECTS}")
