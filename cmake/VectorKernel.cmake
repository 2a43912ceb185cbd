# A source file of vector code, compiled twice and added to a target: once for the x86-64 baseline
# (QEL_VECTOR_WIDTH=4) and once for AVX2 with FMA (QEL_VECTOR_WIDTH=8). The instruction-set flags
# reach only these two objects; the code around them picks one at run time.
# Both call glibc's vector maths library (libmvec).
function(qel_add_vector_variants target source)
    get_filename_component(_name "${source}" NAME_WE)

    foreach(_variant sse2 avx2)
        set(_objects ${target}_${_name}_${_variant})
        add_library(${_objects} OBJECT ${source})
        target_include_directories(${_objects} PRIVATE ${PROJECT_SOURCE_DIR}/source
                                                       $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
        target_compile_options(${_objects} PRIVATE -Wall -Wextra -Wshadow -Wconversion)

        if(_variant STREQUAL "avx2")
            target_compile_definitions(${_objects} PRIVATE QEL_VECTOR_WIDTH=8)
            target_compile_options(${_objects} PRIVATE -mavx2 -mfma)
        else()
            target_compile_definitions(${_objects} PRIVATE QEL_VECTOR_WIDTH=4)
        endif()

        target_sources(${target} PRIVATE $<TARGET_OBJECTS:${_objects}>)
    endforeach()

    # glibc's vector maths library; other C runtimes take the scalar functions lane by lane.
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        target_link_libraries(${target} PUBLIC mvec)
    endif()
endfunction()
