#pragma once

#include "Vst3Sdk.h"

#include <mutex>

// The module's VST3 factory: the framework's factory with the compatibility class appended as the
// last class. Everything about the framework's own classes is passed through to its factory; only
// the compatibility class is answered here. Class indexes are checked before anything is forwarded.
// The audio component that the framework makes is handed out behind a BlockSplittingComponent.
class CompatibilityPluginFactory : public Steinberg::IPluginFactory3
{
public:
    // The module's one factory, with one more reference for the caller. The first call makes it
    // from the framework's entry point; later calls share it until its last reference is released.
    static Steinberg::IPluginFactory* acquire (GetFactoryProc frameworkEntry);

    // The SDK's own reference counting, starting at one for the creator.
    DECLARE_FUNKNOWN_METHODS

    Steinberg::tresult PLUGIN_API getFactoryInfo (Steinberg::PFactoryInfo* info) override;
    Steinberg::int32 PLUGIN_API countClasses() override;
    Steinberg::tresult PLUGIN_API getClassInfo (Steinberg::int32 index, Steinberg::PClassInfo* info) override;
    Steinberg::tresult PLUGIN_API createInstance (Steinberg::FIDString cid, Steinberg::FIDString queriedIid,
                                                  void** obj) override;

    Steinberg::tresult PLUGIN_API getClassInfo2 (Steinberg::int32 index,
                                                 Steinberg::PClassInfo2* info) override;

    Steinberg::tresult PLUGIN_API getClassInfoUnicode (Steinberg::int32 index,
                                                       Steinberg::PClassInfoW* info) override;
    Steinberg::tresult PLUGIN_API setHostContext (Steinberg::FUnknown* context) override;

private:
    // Takes over the caller's reference to the framework's factory.
    explicit CompatibilityPluginFactory (Steinberg::IPluginFactory3* frameworkFactory);
    virtual ~CompatibilityPluginFactory();

    // A class-info query: the framework's classes are answered by frameworkAnswer, the
    // compatibility class by ownInfo, and any other index is an invalid argument.
    template <typename Info, typename FrameworkAnswer, typename OwnInfo>
    Steinberg::tresult answerClassInfo (Steinberg::int32 index, Info* info, FrameworkAnswer&& frameworkAnswer,
                                        OwnInfo&& ownInfo);

    static Steinberg::PClassInfo2 compatibilityClassInfo();
    static Steinberg::tresult createCompatibility (Steinberg::FIDString queriedIid, void** obj);
    Steinberg::tresult createFrameworkInstance (Steinberg::FIDString cid, Steinberg::FIDString queriedIid,
                                                void** obj);

    static CompatibilityPluginFactory* instance;

    Steinberg::IPluginFactory3* const framework;
    std::mutex frameworkCreation;

    CompatibilityPluginFactory (const CompatibilityPluginFactory&) = delete;
    CompatibilityPluginFactory& operator= (const CompatibilityPluginFactory&) = delete;
};
