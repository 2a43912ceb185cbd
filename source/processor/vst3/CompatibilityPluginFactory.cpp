#include "CompatibilityPluginFactory.h"

#include "BlockSplittingComponent.h"
#include "PluginCompatibility.h"

#include <pluginterfaces/vst/vsttypes.h>

using namespace Steinberg;

namespace
{
    // The framework's scheme of class IDs, with a word of our own for this class.
    const TUID compatibilityClassID =
        INLINE_UID (0xABCDEF01, 0xC0DEF00D, JucePlugin_ManufacturerCode, JucePlugin_PluginCode);
} // namespace

CompatibilityPluginFactory* CompatibilityPluginFactory::instance = nullptr;

IPluginFactory* CompatibilityPluginFactory::acquire (GetFactoryProc frameworkEntry)
{
    if (instance != nullptr)
    {
        instance->addRef();
        return instance;
    }

    auto* entryFactory = frameworkEntry();

    if (entryFactory == nullptr)
        return nullptr;

    // The framework's factory is a version 3 factory; anything less is handed on untouched.
    void* frameworkFactory = nullptr;

    if (entryFactory->queryInterface (IPluginFactory3::iid, &frameworkFactory) != kResultOk
        || frameworkFactory == nullptr)
        return entryFactory;

    entryFactory->release();
    instance = new CompatibilityPluginFactory (static_cast<IPluginFactory3*> (frameworkFactory));
    return instance;
}

CompatibilityPluginFactory::CompatibilityPluginFactory (IPluginFactory3* frameworkFactory)
    : framework (frameworkFactory)
{
    FUNKNOWN_CTOR
}

CompatibilityPluginFactory::~CompatibilityPluginFactory()
{
    if (instance == this)
        instance = nullptr;

    framework->release();
}

tresult PLUGIN_API CompatibilityPluginFactory::queryInterface (const TUID queriedIid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;

    for (const auto* known :
         { &FUnknown::iid, &IPluginFactory::iid, &IPluginFactory2::iid, &IPluginFactory3::iid })
    {
        if (FUnknownPrivate::iidEqual (queriedIid, *known))
        {
            addRef();
            *obj = static_cast<IPluginFactory3*> (this);
            return kResultOk;
        }
    }

    *obj = nullptr;
    return kNoInterface;
}

QEL_IMPLEMENT_REFCOUNT (CompatibilityPluginFactory)

tresult PLUGIN_API CompatibilityPluginFactory::getFactoryInfo (PFactoryInfo* info)
{
    return framework->getFactoryInfo (info);
}

int32 PLUGIN_API CompatibilityPluginFactory::countClasses()
{
    return framework->countClasses() + 1;
}

PClassInfo2 CompatibilityPluginFactory::compatibilityClassInfo()
{
    return { compatibilityClassID,
             PClassInfo::kManyInstances,
             kPluginCompatibilityClass,
             JucePlugin_Name,
             0,
             "",
             JucePlugin_Manufacturer,
             JucePlugin_VersionString,
             kVstVersionString };
}

template <typename Info, typename FrameworkAnswer, typename OwnInfo>
tresult CompatibilityPluginFactory::answerClassInfo (int32 index, Info* info,
                                                     FrameworkAnswer&& frameworkAnswer, OwnInfo&& ownInfo)
{
    if (info == nullptr)
        return kInvalidArgument;

    const auto frameworkClasses = framework->countClasses();

    // The framework's factory indexes its class list unchecked, so only its own indexes reach it.
    if (index >= 0 && index < frameworkClasses)
        return frameworkAnswer();

    if (index != frameworkClasses)
        return kInvalidArgument;

    *info = ownInfo();
    return kResultOk;
}

tresult PLUGIN_API CompatibilityPluginFactory::getClassInfo (int32 index, PClassInfo* info)
{
    return answerClassInfo (
        index, info, [&] { return framework->getClassInfo (index, info); },
        [] {
            const auto full = compatibilityClassInfo();
            return PClassInfo (full.cid, full.cardinality, full.category, full.name);
        });
}

tresult PLUGIN_API CompatibilityPluginFactory::getClassInfo2 (int32 index, PClassInfo2* info)
{
    return answerClassInfo (
        index, info, [&] { return framework->getClassInfo2 (index, info); },
        [] { return compatibilityClassInfo(); });
}

tresult PLUGIN_API CompatibilityPluginFactory::getClassInfoUnicode (int32 index, PClassInfoW* info)
{
    return answerClassInfo (
        index, info, [&] { return framework->getClassInfoUnicode (index, info); },
        [] {
            PClassInfoW unicode;
            unicode.fromAscii (compatibilityClassInfo());
            return unicode;
        });
}

tresult PLUGIN_API CompatibilityPluginFactory::createInstance (FIDString cid, FIDString queriedIid,
                                                               void** obj)
{
    if (cid != nullptr && FUnknownPrivate::iidEqual (cid, compatibilityClassID))
        return createCompatibility (queriedIid, obj);

    // The processor that the framework makes for a new component notes itself; none is left over.
    HostBlockPieces::takeLastCreated();
    const auto result = createFrameworkInstance (cid, queriedIid, obj);

    if (result != kResultOk)
        return result;

    return BlockSplittingComponent::wrapIfAudioComponent (queriedIid, obj,
                                                          HostBlockPieces::takeLastCreated());
}

// The framework's factory, and the component it makes, count the users of the framework's message
// manager in a plain integer: two of its calls at once could lose a count, and the message manager
// would then be deleted while instances still use it. So it makes one instance at a time.
tresult CompatibilityPluginFactory::createFrameworkInstance (FIDString cid, FIDString queriedIid, void** obj)
{
    const std::lock_guard<std::mutex> oneAtATime (frameworkCreation);
    return framework->createInstance (cid, queriedIid, obj);
}

tresult CompatibilityPluginFactory::createCompatibility (FIDString queriedIid, void** obj)
{
    if (queriedIid == nullptr || obj == nullptr)
        return kInvalidArgument;

    auto* compatibility = new PluginCompatibility();
    const auto result = compatibility->queryInterface (queriedIid, obj);
    compatibility->release();
    return result;
}

tresult PLUGIN_API CompatibilityPluginFactory::setHostContext (FUnknown* context)
{
    return framework->setHostContext (context);
}

// The framework's own entry point, renamed where it is compiled, so that the module exports this one.
extern "C" IPluginFactory* PLUGIN_API juceGetPluginFactory();

// Declared, for export, by the SDK's ipluginbase.h.
extern "C" SMTG_EXPORT_SYMBOL IPluginFactory* PLUGIN_API GetPluginFactory()
{
    return CompatibilityPluginFactory::acquire (juceGetPluginFactory);
}
