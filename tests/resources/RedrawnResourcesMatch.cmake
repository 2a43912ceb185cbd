# Draws the embedded files again into a fresh folder with tools/make_resources.py and compares them
# with resources/ byte for byte: the same files, none missing and none more.
# Run with -DPYTHON=<python3> -DSOURCE_DIR=<repository> -DWORK_DIR=<scratch folder>.
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${PYTHON}" "${SOURCE_DIR}/tools/make_resources.py" "${WORK_DIR}"
    RESULT_VARIABLE drawing)
if(NOT drawing EQUAL 0)
    message(FATAL_ERROR "tools/make_resources.py failed: ${drawing}")
endif()

file(GLOB committed RELATIVE "${SOURCE_DIR}/resources" "${SOURCE_DIR}/resources/*")
list(REMOVE_ITEM committed CMakeLists.txt)
file(GLOB drawn RELATIVE "${WORK_DIR}" "${WORK_DIR}/*")
list(SORT committed)
list(SORT drawn)
if(NOT committed STREQUAL drawn)
    message(FATAL_ERROR "Drawn: ${drawn}\nCommitted: ${committed}")
endif()

foreach(name IN LISTS drawn)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK_DIR}/${name}" "${SOURCE_DIR}/resources/${name}"
        RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        list(APPEND different "${name}")
    endif()
endforeach()

if(different)
    message(FATAL_ERROR "Drawn differently from resources/: ${different}")
endif()
