/*
 * Checks the module's entry points and plug-in factory as a Windows host sees them. Each test gets
 * a new FactoryTest fixture, whose Vst3Module member loads the library named by the environment
 * when the fixture is built and unloads it when the fixture goes, so every test starts from a
 * freshly loaded module. The tests read the factory's own information, then each class entry
 * through IPluginFactory2, and compare them with the shared table of expected classes.
 */
#include "Vst3Module.h"
#include "support/ExpectedFactoryClasses.h"

#include <gtest/gtest.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/vsttypes.h>

#include <cstring>
#include <string>

using namespace Steinberg;

namespace
{
    class FactoryTest : public ::testing::Test
    {
    protected:
        Vst3Module module { Vst3Module::pathFromEnvironment() };
    };
} // namespace

TEST_F (FactoryTest, ModuleLoadsInitialisesAndGivesAFactory)
{
    ASSERT_NE (module.getHandle(), nullptr) << "LoadLibrary failed with error " << GetLastError();
    EXPECT_TRUE (module.wasInitialised());
    EXPECT_NE (module.getFactory(), nullptr);
}

TEST_F (FactoryTest, FactoryReportsTheVendor)
{
    ASSERT_NE (module.getFactory(), nullptr);
    PFactoryInfo info;
    ASSERT_EQ (module.getFactory()->getFactoryInfo (&info), kResultOk);

    EXPECT_STREQ (info.vendor, "Tobrin");
    EXPECT_STREQ (info.url, QEL_EXPECTED_VENDOR_URL);
    EXPECT_STREQ (info.email, "");
    EXPECT_EQ (info.flags, PFactoryInfo::kUnicode);
}

TEST_F (FactoryTest, FactoryListsTheThreeClassesInOrder)
{
    ASSERT_NE (module.getFactory(), nullptr);
    // FUnknownPtr queries the factory for IPluginFactory2 and stays null if the factory lacks it,
    // which the next assertion reports.
    FUnknownPtr<IPluginFactory2> factory (module.getFactory());
    ASSERT_NE (factory, nullptr);
    ASSERT_EQ (factory->countClasses(), 3);

    for (int32 i = 0; i < 3; ++i)
    {
        const auto& expected = expectedClasses[i];
        SCOPED_TRACE (expected.category);

        PClassInfo2 info;
        ASSERT_EQ (factory->getClassInfo2 (i, &info), kResultOk);

        // The table keeps each class ID as four 32-bit words. INLINE_UID turns them into the TUID
        // byte array, which is compared with memcmp because a TUID is a plain array.
        const TUID expectedId =
            INLINE_UID (expected.idWords[0], expected.idWords[1], expected.idWords[2], expected.idWords[3]);
        EXPECT_EQ (std::memcmp (info.cid, expectedId, sizeof (TUID)), 0);
        EXPECT_STREQ (info.category, expected.category);
        EXPECT_STREQ (info.subCategories, expected.subCategories);
        EXPECT_STREQ (info.name, "QEL");
        EXPECT_STREQ (info.vendor, "Tobrin");
        EXPECT_STREQ (info.version, "0.1");
        EXPECT_STREQ (info.sdkVersion, "VST 3.7.2"); // the SDK inside Debian's framework package
        EXPECT_EQ (info.cardinality, PClassInfo::kManyInstances);
        EXPECT_EQ (info.classFlags, 0u);
    }
}
