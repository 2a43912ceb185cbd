#pragma once

// The SDK's headers and sources, read exactly as the framework's VST3 client reads them, for the
// headers that are read ahead of the client: the macros at their ends then rename nothing of the SDK's.
#include <juce_core/system/juce_CompilerWarnings.h>
#include <juce_core/system/juce_TargetPlatform.h>

// As the client reads them: without the sanitizer's checks of dynamic types.
JUCE_BEGIN_NO_SANITIZE ("vptr")

#if JUCE_PLUGINHOST_VST3
    #define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#endif

#include <juce_audio_processors/format_types/juce_VST3Headers.h>

#undef JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY

JUCE_END_NO_SANITIZE
