#include "support/HostedPlugin.h"
#include "support/RawVst3Module.h"

#include "processor/vst3/Vst3Sdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Steinberg;

// The audio component as a bare host holds it: whatever interface of it a host obtains, and
// whichever interface it asks the factory for, leads back to one object and its own audio processor.
namespace
{
    struct NamedIid
    {
        const char* name;
        TUID iid;
    };

    NamedIid named (const char* name, const TUID iid)
    {
        NamedIid result { name, {} };
        std::copy (iid, iid + sizeof (TUID), result.iid);
        return result;
    }

    // Every interface of the SDK that a plug-in object may implement, and the class IDs of the
    // module's component and controller, which the framework also answers as interface IDs.
    std::vector<NamedIid> interfacesToAsk()
    {
        using namespace Vst;
        constexpr uint32 manu = 0x4D616E75, mqel = 0x6D71656C; // 'Manu', 'mqel'
        return {
            named ("FUnknown", FUnknown::iid),
            named ("IPluginBase", IPluginBase::iid),
            named ("IComponent", IComponent::iid),
            named ("IAudioProcessor", IAudioProcessor::iid),
            named ("IUnitInfo", IUnitInfo::iid),
            named ("IConnectionPoint", IConnectionPoint::iid),
            named ("IProcessContextRequirements", IProcessContextRequirements::iid),
            named ("IProgramListData", IProgramListData::iid),
            named ("IUnitData", IUnitData::iid),
            named ("IEditController", IEditController::iid),
            named ("IEditController2", IEditController2::iid),
            named ("IMidiMapping", IMidiMapping::iid),
            named ("IMidiLearn", IMidiLearn::iid),
            named ("IAudioPresentationLatency", IAudioPresentationLatency::iid),
            named ("IPrefetchableSupport", IPrefetchableSupport::iid),
            named ("IAutomationState", IAutomationState::iid),
            named ("INoteExpressionController", INoteExpressionController::iid),
            named ("INoteExpressionPhysicalUIMapping", INoteExpressionPhysicalUIMapping::iid),
            named ("IKeyswitchController", IKeyswitchController::iid),
            named ("IXmlRepresentationController", IXmlRepresentationController::iid),
            named ("IParameterFunctionName", IParameterFunctionName::iid),
            named ("IInfoListener", ChannelContext::IInfoListener::iid),
            named ("component class ID", FUID (0xABCDEF01, 0x9182FAEB, manu, mqel)),
            named ("controller class ID", FUID (0xABCDEF01, 0x1234ABCD, manu, mqel)),
        };
    }

    // The interfaces through which the host reaches the object and its processing.
    struct Identity
    {
        void *unknown = nullptr, *component = nullptr, *processor = nullptr;
    };

    void* ask (FUnknown& object, const TUID iid)
    {
        void* answer = nullptr;

        if (object.queryInterface (iid, &answer) != kResultOk)
            return nullptr;

        // The host's reference is released at once; the object lives on through the test's own.
        static_cast<FUnknown*> (answer)->release();
        return answer;
    }

    Identity identityFrom (FUnknown& object)
    {
        return { ask (object, FUnknown::iid), ask (object, Vst::IComponent::iid),
                 ask (object, Vst::IAudioProcessor::iid) };
    }

    void expectSameIdentity (const Identity& actual, const Identity& expected, const std::string& where)
    {
        EXPECT_EQ (actual.unknown, expected.unknown) << "FUnknown from " << where;
        EXPECT_EQ (actual.component, expected.component) << "IComponent from " << where;
        EXPECT_EQ (actual.processor, expected.processor) << "IAudioProcessor from " << where;
    }

    // What the component answers: what a host needs of it, and nothing that leads elsewhere.
    std::vector<std::string> componentInterfaces()
    {
        return { "FUnknown",
                 "IPluginBase",
                 "IComponent",
                 "IAudioProcessor",
                 "IUnitInfo",
                 "IConnectionPoint",
                 "IProcessContextRequirements" };
    }

    // Every interface that the object answers gives the same FUnknown, IComponent and IAudioProcessor
    // as the object itself.
    void expectOneObject (FUnknown& object)
    {
        const auto expected = identityFrom (object);
        ASSERT_NE (expected.unknown, nullptr);
        ASSERT_NE (expected.processor, nullptr);
        std::vector<std::string> answered;

        for (const auto& asked : interfacesToAsk())
        {
            void* answer = nullptr;

            if (object.queryInterface (asked.iid, &answer) != kResultOk)
                continue;

            auto held = owned (static_cast<FUnknown*> (answer));
            answered.push_back (asked.name);
            expectSameIdentity (identityFrom (*held), expected, asked.name);
        }

        EXPECT_EQ (answered, componentInterfaces());
    }

    class Vst3ComponentTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (module.isEntered());
            factory = module.getFactory();
            ASSERT_NE (factory, nullptr);
            ASSERT_TRUE (findComponentClass());
        }

        bool findComponentClass()
        {
            for (int32 index = 0; index < factory->countClasses(); ++index)
            {
                PClassInfo info;

                if (factory->getClassInfo (index, &info) == kResultOk
                    && std::string (info.category) == kVstAudioEffectClass)
                {
                    std::copy (info.cid, info.cid + sizeof (TUID), componentClass);
                    return true;
                }
            }

            return false;
        }

        // A new component as the factory hands it out for iid; null if it does not.
        IPtr<FUnknown> createComponent (const TUID iid)
        {
            void* object = nullptr;

            if (factory->createInstance (componentClass, iid, &object) != kResultOk || object == nullptr)
                return nullptr;

            return owned (static_cast<FUnknown*> (object));
        }

        RawVst3Module module { hostedplugin::builtModuleFile().getFullPathName().toStdString() };
        IPtr<IPluginFactory> factory;
        TUID componentClass {};
    };
} // namespace

TEST_F (Vst3ComponentTest, WhateverInterfaceAHostHoldsLeadsBackToOneObjectAndItsOwnProcessor)
{
    std::vector<std::string> created;

    for (const auto& asked : interfacesToAsk())
    {
        if (auto component = createComponent (asked.iid))
        {
            SCOPED_TRACE (std::string ("created for ") + asked.name);
            created.push_back (asked.name);
            expectOneObject (*component);
        }
    }

    EXPECT_EQ (created, componentInterfaces());
}

TEST_F (Vst3ComponentTest, TheComponentHasNoEventBuses)
{
    auto component = createComponent (Vst::IComponent::iid);
    ASSERT_NE (component, nullptr);
    auto* asComponent = static_cast<Vst::IComponent*> (component.get());
    ASSERT_EQ (asComponent->initialize (nullptr), kResultOk);

    EXPECT_EQ (asComponent->getBusCount (Vst::kEvent, Vst::kInput), 0);
    EXPECT_EQ (asComponent->getBusCount (Vst::kEvent, Vst::kOutput), 0);
    EXPECT_EQ (asComponent->getBusCount (Vst::kAudio, Vst::kInput), 1);
    EXPECT_EQ (asComponent->getBusCount (Vst::kAudio, Vst::kOutput), 1);

    Vst::BusInfo info {};
    EXPECT_NE (asComponent->getBusInfo (Vst::kEvent, Vst::kInput, 0, info), kResultOk);
    EXPECT_NE (asComponent->getBusInfo (Vst::kEvent, Vst::kOutput, 0, info), kResultOk);

    EXPECT_EQ (asComponent->terminate(), kResultOk);
}
