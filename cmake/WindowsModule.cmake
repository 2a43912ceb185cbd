# The Windows module, cross-built with Debian's MinGW-w64 (cmake/MinGW-w64-x86_64.cmake).
# libpng and libjpeg-turbo are built statically by scripts/setup-windows.sh into QEL_WINDOWS_DEPS_DIR;
# zlib is Debian's libz-mingw-w64-dev.
set(QEL_WINDOWS_DEPS_DIR "${CMAKE_SOURCE_DIR}/build/windows-deps" CACHE PATH
    "Where scripts/setup-windows.sh installed the static libpng and libjpeg for MinGW")

set(_qel_deps_prefix "${QEL_WINDOWS_DEPS_DIR}/prefix")
if(NOT EXISTS "${_qel_deps_prefix}/lib/libpng16.a" OR NOT EXISTS "${_qel_deps_prefix}/lib/libjpeg.a")
    message(FATAL_ERROR "No MinGW libpng/libjpeg in ${_qel_deps_prefix}: run scripts/setup-windows.sh")
endif()

target_include_directories(qel_system_libraries SYSTEM INTERFACE "${_qel_deps_prefix}/include")
target_link_libraries(qel_system_libraries INTERFACE
    "${_qel_deps_prefix}/lib/libpng16.a"
    "${_qel_deps_prefix}/lib/libjpeg.a"
    "${CMAKE_FIND_ROOT_PATH}/lib/libz.a")

# The plug-in reads and writes no audio files: the audio-format module (pulled in by
# juce_audio_utils) is built without its FLAC and Ogg Vorbis codecs, for which Debian has no
# MinGW libraries.
target_compile_definitions(QEL PUBLIC JUCE_USE_FLAC=0 JUCE_USE_OGGVORBIS=0)

# Release modules ship without symbols.
target_link_options(QEL_VST3 PRIVATE $<$<CONFIG:Release>:-s>)

# Exactly the VST3 entry points, under the name QEL.dll.
target_sources(QEL_VST3 PRIVATE "${CMAKE_CURRENT_LIST_DIR}/QEL.def")

# The version resource (company, description, product and versions), written by juceaide from the
# plug-in's settings (JUCE's CMake adds it to Windows apps only, not to plug-ins), with the numeric
# product version that juceaide leaves out.
get_target_property(_qel_generated_dir QEL JUCE_GENERATED_SOURCES_DIRECTORY)
set(_qel_resources_rc "${_qel_generated_dir}/resources.rc")
set(_qel_product_version_script "${CMAKE_CURRENT_LIST_DIR}/AddProductVersion.cmake")
add_custom_command(OUTPUT "${_qel_resources_rc}"
    COMMAND juce::juceaide rcfile "$<TARGET_PROPERTY:QEL,JUCE_INFO_FILE>" "${_qel_resources_rc}"
    COMMAND ${CMAKE_COMMAND} "-DRC_FILE=${_qel_resources_rc}" -P "${_qel_product_version_script}"
    DEPENDS "$<TARGET_PROPERTY:QEL,JUCE_INFO_FILE>" "${_qel_product_version_script}"
    VERBATIM)
target_sources(QEL_VST3 PRIVATE "${_qel_resources_rc}")

# Tests run under Wine (Debian's wine64 has no launcher on the PATH).
find_program(QEL_WINE wine64 PATHS /usr/lib/wine)
if(QEL_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${QEL_WINE}")
endif()
