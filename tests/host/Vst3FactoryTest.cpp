/*
 * Loads the built module through a bare VST 3 host and checks what its factory reports: the vendor
 * info, three classes whose 8-bit, extended and UTF-16 class infos agree field by field,
 * invalid-argument answers for out-of-range indexes, the compatibility class and its empty JSON
 * list, that the factory is handed out again after release, and the symbols the shared library
 * exports. ClassIdentity gathers the fields a host reads, so each info struct reduces to one
 * comparable value.
 */
#include "support/ExpectedFactoryClasses.h"
#include "support/HostedPlugin.h"
#include "support/MemoryBStream.h"
#include "support/PublishedPluginCompatibility.h"
#include "support/RawVst3Module.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <ostream>
#include <set>
#include <tuple>

using namespace Steinberg;

namespace
{
    // Compares class IDs as the four 32-bit words the SDK's FUID reads from the TUID, rather than
    // as raw bytes.
    ClassIdWords idWordsOf (const TUID cid)
    {
        const auto id = FUID::fromTUID (cid);
        return { id.getLong1(), id.getLong2(), id.getLong3(), id.getLong4() };
    }

    juce::String fromUtf16 (const char16* text)
    {
        // Reinterprets the SDK's 16-bit characters as the UTF-16 units JUCE expects; the text is
        // read up to its terminator.
        return juce::String (
            juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
    }

    // What a host reads about one class, from either the 8-bit or the UTF-16 class info.
    struct ClassIdentity
    {
        juce::String category, name, subCategories, vendor, version, sdkVersion;
        int32 cardinality;
        uint32 classFlags;
        ClassIdWords idWords;

        auto tied() const
        {
            // All nine fields in one tuple, so equality holds only when every field matches.
            return std::tie (category, name, subCategories, vendor, version, sdkVersion, cardinality,
                             classFlags, idWords);
        }

        bool operator== (const ClassIdentity& other) const { return tied() == other.tied(); }
    };

    // GoogleTest finds this through argument-dependent lookup and uses it to print a ClassIdentity
    // when a comparison fails; the ID words print in hex.
    void PrintTo (const ClassIdentity& identity, std::ostream* out)
    {
        *out << identity.category << " '" << identity.name << "' [" << identity.subCategories << "] "
             << identity.vendor << " " << identity.version << " (" << identity.sdkVersion << ") cardinality "
             << identity.cardinality << " flags " << identity.classFlags << " id " << std::hex;

        for (auto word : identity.idWords)
            *out << " " << word;
    }

    // The SDK that comes with Debian's framework package: its version, not whatever the headers say.
    constexpr const char* expectedSdkVersion = "VST 3.7.2";

    ClassIdentity expectedIdentity (const ExpectedClass& expected)
    {
        // Name, vendor, version, cardinality and flags are the same for every class; only
        // category, subcategories and ID come from the expected class.
        return { expected.category, "QEL", expected.subCategories, "Tobrin", "0.1", expectedSdkVersion,
                 0x7FFFFFFF,        0,     expected.idWords };
    }

    ClassIdentity identityOf (const PClassInfo2& info)
    {
        return { info.category,   info.name,        info.subCategories, info.vendor,         info.version,
                 info.sdkVersion, info.cardinality, info.classFlags,    idWordsOf (info.cid) };
    }

    ClassIdentity identityOf (const PClassInfoW& info)
    {
        // The Unicode info keeps category and subcategories as 8-bit text, so only the other
        // strings are converted.
        return { info.category,           fromUtf16 (info.name),    info.subCategories,
                 fromUtf16 (info.vendor), fromUtf16 (info.version), fromUtf16 (info.sdkVersion),
                 info.cardinality,        info.classFlags,          idWordsOf (info.cid) };
    }

    class Vst3FactoryTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // A failed assertion ends SetUp, and GoogleTest then skips the test body.
            ASSERT_TRUE (module.isEntered());
            factory = module.getFactory();
            ASSERT_NE (factory, nullptr);
        }

        RawVst3Module module { hostedplugin::builtModuleFile().getFullPathName().toStdString() };
        IPtr<IPluginFactory> factory;
    };
} // namespace

TEST_F (Vst3FactoryTest, FactoryInfoNamesTheVendor)
{
    PFactoryInfo info;
    ASSERT_EQ (factory->getFactoryInfo (&info), kResultOk);

    EXPECT_STREQ (info.vendor, "Tobrin");
    EXPECT_STREQ (info.url, QEL_EXPECTED_VENDOR_URL);
    EXPECT_STREQ (info.email, "");
    // Exactly the Unicode flag, with no other flag set.
    EXPECT_EQ (info.flags, (int32) PFactoryInfo::kUnicode);
}

TEST_F (Vst3FactoryTest, ListsThreeClassesWithTheCompatibilityClassLast)
{
    // Queries the factory for IPluginFactory3; getClassInfo2 and getClassInfoUnicode can be
    // reached only through it.
    FUnknownPtr<IPluginFactory3> factory3 (factory);
    ASSERT_NE (factory3, nullptr);
    ASSERT_EQ (factory->countClasses(), 3);

    for (int32 index = 0; index < 3; ++index)
    {
        SCOPED_TRACE (index);
        const auto expected = expectedIdentity (expectedClasses[index]);

        PClassInfo2 info2;
        ASSERT_EQ (factory3->getClassInfo2 (index, &info2), kResultOk);
        EXPECT_EQ (identityOf (info2), expected);

        PClassInfoW infoW;
        ASSERT_EQ (factory3->getClassInfoUnicode (index, &infoW), kResultOk);
        EXPECT_EQ (identityOf (infoW), expected);

        PClassInfo info;
        // The plain class info carries only category, name, cardinality and ID, so only those are
        // compared.
        ASSERT_EQ (factory3->getClassInfo (index, &info), kResultOk);
        EXPECT_EQ (juce::String (info.category), expected.category);
        EXPECT_EQ (juce::String (info.name), expected.name);
        EXPECT_EQ (info.cardinality, expected.cardinality);
        EXPECT_EQ (idWordsOf (info.cid), expected.idWords);
    }
}

TEST_F (Vst3FactoryTest, ClassIndexesOutOfRangeAreInvalidArguments)
{
    FUnknownPtr<IPluginFactory3> factory3 (factory);
    ASSERT_NE (factory3, nullptr);

    // Covers -1, one past the last index, further past it, and both int32 extremes.
    for (const int32 index :
         { -1, 3, 4, 1000, std::numeric_limits<int32>::max(), std::numeric_limits<int32>::min() })
    {
        SCOPED_TRACE (index);
        PClassInfo info;
        PClassInfo2 info2;
        PClassInfoW infoW;

        EXPECT_EQ (factory3->getClassInfo (index, &info), kInvalidArgument);
        EXPECT_EQ (factory3->getClassInfo2 (index, &info2), kInvalidArgument);
        EXPECT_EQ (factory3->getClassInfoUnicode (index, &infoW), kInvalidArgument);
    }
}

TEST_F (Vst3FactoryTest, CompatibilityClassWritesAnEmptyList)
{
    PClassInfo info;
    ASSERT_EQ (factory->getClassInfo (compatibilityClassIndex, &info), kResultOk);

    void* object = nullptr;
    ASSERT_EQ (factory->createInstance (info.cid, PublishedPluginCompatibility::iid, &object), kResultOk);
    ASSERT_NE (object, nullptr);
    // owned() takes over the reference that createInstance returned, so it is released once, when
    // the pointer goes.
    auto compatibility = owned (static_cast<PublishedPluginCompatibility*> (object));

    MemoryBStream stream;
    EXPECT_EQ (getCompatibilityJSON (*compatibility, &stream), kResultOk);
    EXPECT_EQ (stream.contents(), "[]");
    // A null stream is refused rather than written to.
    EXPECT_EQ (getCompatibilityJSON (*compatibility, nullptr), kInvalidArgument);
}

TEST_F (Vst3FactoryTest, CompatibilityClassOffersOnlyItsInterface)
{
    PClassInfo info;
    ASSERT_EQ (factory->getClassInfo (compatibilityClassIndex, &info), kResultOk);

    void* object = nullptr;
    // Asking the compatibility class for IComponent fails with kNoInterface and leaves the out
    // pointer null.
    EXPECT_EQ (factory->createInstance (info.cid, Vst::IComponent::iid, &object), kNoInterface);
    EXPECT_EQ (object, nullptr);

    ASSERT_EQ (factory->createInstance (info.cid, FUnknown::iid, &object), kResultOk);
    auto unknown = owned (static_cast<FUnknown*> (object));
    // Even when created as plain FUnknown, the object answers its one interface.
    EXPECT_NE (FUnknownPtr<PublishedPluginCompatibility> (unknown), nullptr);
}

TEST_F (Vst3FactoryTest, EveryCallGivesTheSameFactoryUntilItIsReleased)
{
    auto again = module.getFactory();
    EXPECT_EQ (again.get(), factory.get());

    again.reset();
    factory.reset();

    // With the references taken here released, the module still hands out the complete factory.
    auto fresh = module.getFactory();
    ASSERT_NE (fresh, nullptr);
    // Still three classes, with the compatibility class at its index, so nothing was torn down
    // when the earlier references went.
    EXPECT_EQ (fresh->countClasses(), 3);

    PClassInfo info;
    EXPECT_EQ (fresh->getClassInfo (compatibilityClassIndex, &info), kResultOk);
    EXPECT_STREQ (info.category, "Plugin Compatibility Class");
}

TEST_F (Vst3FactoryTest, ModuleExportsOnlyTheVst3EntryPoints)
{
    juce::ChildProcess nm;
    ASSERT_TRUE (nm.start (juce::StringArray { "nm", "-D", "--defined-only",
                                               hostedplugin::builtModuleFile().getFullPathName() }));

    std::set<juce::String> exported;

    // Each nm line ends with the symbol name after its last space; blank lines give empty names
    // and are skipped.
    for (const auto& line : juce::StringArray::fromLines (nm.readAllProcessOutput()))
        if (auto name = line.fromLastOccurrenceOf (" ", false, false).trim(); name.isNotEmpty())
            exported.insert (name);

    // Exactly the three VST 3 entry points; any other defined dynamic symbol fails the test.
    EXPECT_EQ (exported, (std::set<juce::String> { "GetPluginFactory", "ModuleEntry", "ModuleExit" }));
    EXPECT_EQ (module.findSymbol ("juceGetPluginFactory"), nullptr);
}
