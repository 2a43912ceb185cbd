#include "Vst3Module.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    struct ExpectedString
    {
        const wchar_t* name;
        const wchar_t* value;
    };

    const ExpectedString expectedStrings[] = {
        { L"CompanyName", L"Tobrin" }, { L"FileDescription", L"QEL" }, { L"ProductName", L"QEL" },
        { L"FileVersion", L"0.1" },    { L"ProductVersion", L"0.1" },
    };

    std::vector<char> readVersionInfo (const std::wstring& path)
    {
        DWORD ignored = 0;
        // GetFileVersionInfoSizeW gives 0 when the file has no resource or cannot be read. The
        // vector is then empty, and an empty result is returned.
        std::vector<char> data (GetFileVersionInfoSizeW (path.c_str(), &ignored));
        if (data.empty()
            || ! GetFileVersionInfoW (path.c_str(), 0, static_cast<DWORD> (data.size()), data.data()))
            return {};

        return data;
    }

    // The first language and code page that the resource lists, as the path of its strings.
    std::wstring stringTablePath (std::vector<char>& data)
    {
        // One Translation entry is a language and a code page, two WORDs. length counts bytes, so
        // a value shorter than one entry is treated as absent.
        struct Translation
        {
            WORD language, codePage;
        };

        Translation* translation = nullptr;
        UINT length = 0;
        if (! VerQueryValueW (data.data(), L"\\VarFileInfo\\Translation",
                              reinterpret_cast<void**> (&translation), &length)
            || length < sizeof (Translation))
            return {};

        wchar_t path[64];
        // %04x pads each number to four lowercase hex digits; language 0x0409 with code page
        // 0x04b0 gives \StringFileInfo\040904b0\. 64 characters holds this comfortably.
        swprintf (path, 64, L"\\StringFileInfo\\%04x%04x\\", translation->language, translation->codePage);
        return path;
    }
    // The resource's fixed part, with the numeric versions; null if there is none.
    const VS_FIXEDFILEINFO* fixedPart (std::vector<char>& data)
    {
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        // The root path "\" selects the fixed part. The empty check covers the numeric tests,
        // which do not assert on the read before calling this.
        if (data.empty() || ! VerQueryValueW (data.data(), L"\\", reinterpret_cast<void**> (&fixed), &length)
            || length < sizeof (VS_FIXEDFILEINFO))
            return nullptr;

        return fixed;
    }
} // namespace

TEST (VersionResourceTest, ModuleCarriesTheNamesAndVersions)
{
    auto data = readVersionInfo (Vst3Module::pathFromEnvironment());
    ASSERT_FALSE (data.empty());

    const auto tablePath = stringTablePath (data);
    ASSERT_FALSE (tablePath.empty());

    for (const auto& expected : expectedStrings)
    {
        wchar_t* value = nullptr;
        UINT length = 0;
        // value points into data, so data must outlive each lookup's result.
        ASSERT_TRUE (VerQueryValueW (data.data(), (tablePath + expected.name).c_str(),
                                     reinterpret_cast<void**> (&value), &length))
            << "missing " << std::string (expected.name, expected.name + wcslen (expected.name));
        EXPECT_EQ (std::wstring (value), std::wstring (expected.value));
    }
}

TEST (VersionResourceTest, NumericFileVersionIsZeroPointOne)
{
    auto data = readVersionInfo (Vst3Module::pathFromEnvironment());
    const auto* fixed = fixedPart (data);
    ASSERT_NE (fixed, nullptr);
    EXPECT_EQ (fixed->dwSignature, 0xFEEF04BDu);
    // MAKELONG(1, 0) puts 1 in the low word and 0 in the high word, so the high word is 0 and the
    // low word is 1.
    EXPECT_EQ (fixed->dwFileVersionMS, MAKELONG (1, 0)); // 0.1
    EXPECT_EQ (fixed->dwFileVersionLS, 0u);              // .0.0
}

TEST (VersionResourceTest, NumericProductVersionIsZeroPointOneLikeTheFileVersion)
{
    auto data = readVersionInfo (Vst3Module::pathFromEnvironment());
    const auto* fixed = fixedPart (data);
    ASSERT_NE (fixed, nullptr);
    EXPECT_EQ (fixed->dwProductVersionMS, MAKELONG (1, 0)); // 0.1
    EXPECT_EQ (fixed->dwProductVersionLS, 0u);              // .0.0
}
