# A source file of vector code, compiled once per level and added to a target: scalar (the x86-64
# baseline), SSE4, AVX2 and AVX-512. Each object defines QEL_KERNEL_LEVEL (the suffix of its namespace)
# and gets its level's instruction-set flags, which Highway's static target follows; only these objects
# get the flags, and the code around them picks one level at run time.
#
# Highway is used header-only. Its AES and carry-less multiply operations are switched off, so that
# no level needs those instructions (without them, GCC 12 at -mavx2 would fall back to SSSE3).
# On Linux the maths comes from glibc's vector library (libmvec).

option(QEL_HIGHWAY_MATHS "Highway's sine and tanh on Linux too, instead of libmvec (for comparison)" OFF)

set(QEL_KERNEL_LEVELS Scalar Sse4 Avx2 Avx512)
set(_qel_flags_Scalar "")
set(_qel_flags_Sse4 -msse4.2)
set(_qel_flags_Avx2 -msse4.2 -mavx2 -mfma -mbmi -mbmi2 -mf16c)
set(_qel_flags_Avx512 ${_qel_flags_Avx2} -mavx512f -mavx512bw -mavx512dq -mavx512vl)

# Debian packages Highway for Linux only. For the Windows cross-build its headers are copied from the
# installed package into the build tree, so that no Linux header directory is on MinGW's include path.
if(CMAKE_CROSSCOMPILING)
    set(QEL_HIGHWAY_INCLUDE_DIR "${CMAKE_BINARY_DIR}/highway/include")
    if(NOT EXISTS /usr/include/hwy/highway.h)
        message(FATAL_ERROR "No Highway headers in /usr/include/hwy: run scripts/setup.sh")
    endif()
    file(COPY /usr/include/hwy DESTINATION "${QEL_HIGHWAY_INCLUDE_DIR}")
endif()

function(qel_add_vector_variants target source)
    get_filename_component(_name "${source}" NAME_WE)

    foreach(_level ${QEL_KERNEL_LEVELS})
        string(TOLOWER "${_level}" _suffix)
        set(_objects ${target}_${_name}_${_suffix})
        add_library(${_objects} OBJECT ${source})
        target_include_directories(${_objects} PRIVATE ${PROJECT_SOURCE_DIR}/source
                                                       $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
        if(QEL_HIGHWAY_INCLUDE_DIR)
            target_include_directories(${_objects} SYSTEM PRIVATE "${QEL_HIGHWAY_INCLUDE_DIR}")
        endif()
        target_compile_options(${_objects} PRIVATE -Wall -Wextra -Wshadow -Wconversion ${_qel_flags_${_level}})
        target_compile_definitions(${_objects} PRIVATE QEL_KERNEL_LEVEL=${_level} HWY_DISABLE_PCLMUL_AES)
        if(QEL_HIGHWAY_MATHS)
            target_compile_definitions(${_objects} PRIVATE QEL_HIGHWAY_MATHS=1)
        endif()
        if(_level STREQUAL "Scalar")
            target_compile_definitions(${_objects} PRIVATE QEL_KERNEL_SCALAR=1)
        endif()

        target_sources(${target} PRIVATE $<TARGET_OBJECTS:${_objects}>)
    endforeach()

    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        target_link_libraries(${target} PUBLIC mvec)
    endif()
endfunction()
