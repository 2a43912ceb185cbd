# Gives the version resource that juceaide wrote a numeric product version, the same as its numeric
# file version: juceaide writes FILEVERSION only, which leaves the product version at 0.0.0.0.
#
#   cmake -DRC_FILE=<resources.rc> -P AddProductVersion.cmake
file(READ "${RC_FILE}" _rc)

if(_rc MATCHES "\nPRODUCTVERSION[ \t]")
    return()
endif()

if(NOT _rc MATCHES "\n(FILEVERSION[ \t]+([0-9]+,[0-9]+,[0-9]+,[0-9]+))")
    message(FATAL_ERROR "No numeric FILEVERSION in ${RC_FILE}")
endif()

string(REPLACE "${CMAKE_MATCH_1}" "${CMAKE_MATCH_1}\nPRODUCTVERSION ${CMAKE_MATCH_2}" _rc "${_rc}")
file(WRITE "${RC_FILE}" "${_rc}")
