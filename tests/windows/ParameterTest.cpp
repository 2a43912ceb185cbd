/*
 * Checks the parameter list a host sees from a fresh HostFixture instance: count, order, titles,
 * defaults and flags against a table, then that no two IDs are equal.
 */
#include "support/rawhost/HostFixture.h"

using namespace Steinberg;

namespace
{
    // One expected row. isHostBypass is true only for the last row, the one parameter that must
    // carry kIsBypass.
    struct ExpectedParameter
    {
        const char16_t* title;
        double defaultNormalised;
        bool isHostBypass;
    };

    // In host order: the plug-in's six, then the bypass that the VST3 client adds.
    const ExpectedParameter expectedParameters[] = {
        { u"Drive", 0.0, false }, { u"Input", 0.88 / 1.75, false }, { u"Output", 1.0, false },
        { u"FM", 0.0, false },    { u"Algo", 0.0, false },          { u"Bypass", 0.0, false },
        { u"Bypass", 0.0, true },
    };

    // Narrows each UTF-16 unit to a char, which reads correctly only for ASCII titles; it is used
    // just for trace labels.
    std::string toAscii (const std::u16string& text)
    {
        return { text.begin(), text.end() };
    }
} // namespace

using ParameterTest = HostFixture;

TEST_F (ParameterTest, HostSeesSevenParametersInOrder)
{
    const auto parameters = instance->getParameters();
    ASSERT_EQ (parameters.size(), std::size (expectedParameters));

    for (size_t i = 0; i < parameters.size(); ++i)
    {
        const auto& expected = expectedParameters[i];
        const auto& info = parameters[i];
        SCOPED_TRACE (toAscii (expected.title) + " at " + std::to_string (i));

        EXPECT_EQ (toUtf16 (info.title), expected.title);
        // The tolerance absorbs rounding of defaults such as 0.88 / 1.75 ≈ 0.50286.
        EXPECT_NEAR (info.defaultNormalizedValue, expected.defaultNormalised, 1.0e-6);
        EXPECT_NE (info.flags & Vst::ParameterInfo::kCanAutomate, 0);
        EXPECT_EQ ((info.flags & Vst::ParameterInfo::kIsBypass) != 0, expected.isHostBypass);
    }
}

TEST_F (ParameterTest, ParameterIdsAreDistinct)
{
    const auto parameters = instance->getParameters();

    // Each pair is compared once because j starts past i, so seven parameters give 21 comparisons.
    for (size_t i = 0; i < parameters.size(); ++i)
        for (size_t j = i + 1; j < parameters.size(); ++j)
            EXPECT_NE (parameters[i].id, parameters[j].id) << i << " and " << j;
}
