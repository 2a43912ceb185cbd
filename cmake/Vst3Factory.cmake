# The module's VST3 factory: the framework's factory with our compatibility class appended.
#
# The framework's VST3 client defines and exports GetPluginFactory itself. Its translation unit
# alone reads source/processor/vst3/FrameworkFactoryRename.h first, which renames that function to
# juceGetPluginFactory and drops its export attribute; source/processor/vst3/CompatibilityPluginFactory.cpp
# then defines the exported GetPluginFactory, which wraps it. Dropping the attribute matters on
# Windows, where a dllexport'ed function is exported whatever a .def file or the linker is told.
set(_qel_vst3_client_source "${JUCE_MODULES_DIR}/juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp")

if(NOT EXISTS "${_qel_vst3_client_source}")
    message(FATAL_ERROR "The framework's VST3 client source was not found at ${_qel_vst3_client_source}")
endif()

set(_qel_factory_rename "${PROJECT_SOURCE_DIR}/source/processor/vst3/FrameworkFactoryRename.h")
set_property(SOURCE "${_qel_vst3_client_source}" TARGET_DIRECTORY QEL_VST3
    APPEND PROPERTY COMPILE_OPTIONS -include "${_qel_factory_rename}")
set_property(SOURCE "${_qel_vst3_client_source}" TARGET_DIRECTORY QEL_VST3
    APPEND PROPERTY OBJECT_DEPENDS "${_qel_factory_rename}")

# It also reads source/processor/vst3/NanRefusingEditController.h, which gives the framework's
# controller a base that keeps NaN out of its parameter values and texts.
set(_qel_controller_base "${PROJECT_SOURCE_DIR}/source/processor/vst3/NanRefusingEditController.h")
set_property(SOURCE "${_qel_vst3_client_source}" TARGET_DIRECTORY QEL_VST3
    APPEND PROPERTY COMPILE_OPTIONS -include "${_qel_controller_base}")
set_property(SOURCE "${_qel_vst3_client_source}" TARGET_DIRECTORY QEL_VST3
    APPEND PROPERTY OBJECT_DEPENDS "${_qel_controller_base}"
                                   "${PROJECT_SOURCE_DIR}/source/processor/vst3/FrameworkVst3Sources.h")

target_sources(QEL_VST3 PRIVATE
    source/processor/vst3/BlockSplittingComponent.cpp
    source/processor/vst3/CompatibilityPluginFactory.cpp
    source/processor/vst3/HostStateReader.cpp
    source/processor/vst3/NanHidingParameterChanges.cpp
    source/processor/vst3/NanHidingValueQueue.cpp
    source/processor/vst3/PluginCompatibility.cpp)

# On Linux the same translation unit also reads source/processor/vst3/RunLoopSeparatingEditorView.h,
# which gives every editor view a run loop of its own (see source/processor/vst3/PerViewPlugFrame.h).
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(_qel_editor_view_base "${PROJECT_SOURCE_DIR}/source/processor/vst3/RunLoopSeparatingEditorView.h")
    set_property(SOURCE "${_qel_vst3_client_source}" TARGET_DIRECTORY QEL_VST3
        APPEND PROPERTY COMPILE_OPTIONS -include "${_qel_editor_view_base}")
    set_property(SOURCE "${_qel_vst3_client_source}" TARGET_DIRECTORY QEL_VST3
        APPEND PROPERTY OBJECT_DEPENDS "${_qel_editor_view_base}"
                                       "${PROJECT_SOURCE_DIR}/source/processor/vst3/PerViewPlugFrame.h")
    target_sources(QEL_VST3 PRIVATE source/processor/vst3/PerViewPlugFrame.cpp)
endif()

# Export the VST3 entry points and nothing else, so that no symbol of the module's own copy of the
# framework can bind to a host's (or another plug-in's) copy.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" OR CMAKE_SYSTEM_NAME MATCHES ".*BSD")
    set(_qel_vst3_exports "${CMAKE_CURRENT_LIST_DIR}/Vst3Exports.map")
    target_link_options(QEL_VST3 PRIVATE "LINKER:--version-script=${_qel_vst3_exports}")
    set_property(TARGET QEL_VST3 APPEND PROPERTY LINK_DEPENDS "${_qel_vst3_exports}")

    # clang links a sanitizer's runtime into executables only: a module built with sanitizers leaves
    # the runtime's symbols to the host that loads it. The framework links plug-ins with
    # --no-undefined, which refuses exactly that; -z undefs, coming after it, lifts it again.
    if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
        target_link_options(QEL_VST3 PRIVATE "LINKER:-z,undefs")
    endif()
endif()
