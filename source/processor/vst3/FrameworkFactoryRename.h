#pragma once

// Read ahead of the framework's VST3 client, and only there (cmake/Vst3Factory.cmake). Its
// GetPluginFactory becomes juceGetPluginFactory, a plain function inside the module that is neither
// exported nor visible, so that the module's GetPluginFactory is the one in
// CompatibilityPluginFactory.cpp, which wraps it.
#include <pluginterfaces/base/fplatform.h>

#undef SMTG_EXPORT_SYMBOL
#define SMTG_EXPORT_SYMBOL

#define GetPluginFactory juceGetPluginFactory
