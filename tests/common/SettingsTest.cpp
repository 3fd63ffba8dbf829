#include "common/IniProfile.h"
#include "common/Paths.h"
#include "common/RegistryHelper.h"
#include "common/WebPages.h"
#include "platform/base/Files.h"
#include "platform/base/Folders.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

TEST(IniProfile, WritesOnlyWhenEnabledAndKeepsTheRestOfTheFile)
{
    const CTempFolder folder;
    const std::string before = "; mine\n[preference]\nrate = 1\n\n[Other]\nRate=2\n";
    const std::string path = folder.Write("pref.ini", before);
    const CIntKey rate{"Rate"};
    const CTextKey device{"Device"}, text{"Text"};
    CIniProfile profile;
    profile.Open(path);
    EXPECT_FALSE(profile.WriteProfileInt(rate, 60));
    EXPECT_EQ(ReadFileText(path), before);

    profile.EnableWrite(true);
    EXPECT_TRUE(profile.WriteProfileInt(rate, -60));
    EXPECT_TRUE(profile.WriteProfileString(device, "cam\nEvil=1"));
    EXPECT_EQ(ReadFileText(path), "; mine\n[preference]\nRate=-60\nDevice=cam Evil=1\n\n[Other]\nRate=2\n");

    for (const char* value : {" blanks ", "\"quoted\"", "a=b;[c]", ""}) {
        profile.WriteProfileString(text, value);
        EXPECT_EQ(profile.GetProfileString(text, "default"), value);
    }
    profile.Open("");
    EXPECT_FALSE(profile.WriteProfileInt(rate, 1));
}

TEST(IniProfile, GivesDefaultsForWhatIsMissingOrGarbled)
{
    const CTempFolder folder;
    const CIntKey empty{"Empty", 5}, word{"Word", 5};
    CIniProfile profile;
    profile.Open(folder.Write("a.ini", "[Preference]\r\nEmpty=\r\nWord=abc\r\nLong=" + std::string(2000, '7')));
    EXPECT_EQ(profile.GetProfileInt(empty), 5);
    EXPECT_EQ(profile.GetProfileInt(word), 0);
    EXPECT_EQ(profile.GetProfileString({"Long"}).size(), 1023u);

    for (const std::string& path : {folder.Path("missing"), folder.Write("empty", ""),
                                    folder.Write("odd", "[\n]\n=\n["), std::string("/bin/sh")}) {
        profile.Open(path);
        EXPECT_EQ(profile.GetProfileInt(word), 5) << path;
    }
}

TEST(IniProfile, AValueThatTheSettingsDialogDoesNotOfferReadsAsTheNearestOffered)
{
    const CTempFolder folder;
    const std::tuple<CIntKey, const char*, int> cases[] = {
        // key, stored, read
        {kPrefAvatarFrameRate, "", 60},
        {kPrefAvatarFrameRate, "abc", 30},
        {kPrefAvatarFrameRate, "-5", 30},
        {kPrefAvatarFrameRate, "33", 30},
        {kPrefAvatarFrameRate, "44", 40},
        {kPrefAvatarFrameRate, "45", 50}, // as near to 40 as to 50: the longer wait
        {kPrefAvatarFrameRate, "50", 50},
        {kPrefAvatarFrameRate, "149", 100},
        {kPrefAvatarFrameRate, "200", 200},
        {kPrefAvatarFrameRate, "-2147483648", 30},
        {kPrefAvatarFrameRate, "100000", 200},
        {kPrefReflashTime, "", 5},
        {kPrefReflashTime, "abc", 5},
        {kPrefReflashTime, "-4", 5},
        {kPrefReflashTime, "7", 5},
        {kPrefReflashTime, "8", 10},
        {kPrefReflashTime, "15", 15},
        {kPrefReflashTime, "19", 20},
        {kPrefReflashTime, "99999999999", 20},
        {kPrefLaunchAction, "7", 7}, // the dialog offers no list of numbers for it, and none is made
        {kPrefLanguageID, "abc", 0},
    };
    CIniProfile profile;
    for (const auto& [key, stored, read] : cases) {
        profile.Open(folder.Write("pref.ini", std::string("[Preference]\n") + key.name + "=" + stored));
        EXPECT_EQ(profile.GetProfileInt(key), read) << key.name << "=" << stored;
    }
    profile.Open(folder.Write("pref.ini", ""));
    EXPECT_EQ(profile.GetProfileInt(kPrefReflashTime, 3), 5) << "the same for a default that a reader passes";
}

TEST(Registry, TheUsersValuesOverrideTheMachinesAndGarbageIsIgnored)
{
    const std::string build = CRegistryHelper::GetProductValue("Product Build");
    ASSERT_NE(build, "");
    ASSERT_TRUE(CreateFolders(UserConfigFolder() + "VV4Skype"));
    ASSERT_TRUE(CopyFile("/bin/sh", UserConfigFolder() + "VV4Skype/registry.ini"));
    EXPECT_EQ(CRegistryHelper::GetProductValue("Product Build"), build);

    CRegistryHelper::WriteProductString("Product Build", std::string(129, 'x'), false);
    EXPECT_EQ(CRegistryHelper::GetProductValue("Product Build"), std::string(129, 'x'));
    EXPECT_EQ(CRegistryHelper::ReadProductInt("Product Build", 9, true), 9);
    CRegistryHelper::WriteProductString("Product Build", std::string(130, 'x'), false);
    EXPECT_EQ(CRegistryHelper::GetProductValue("Product Build"), "");
    EXPECT_TRUE(CRegistryHelper::DeleteProductValue("Product Build", false));
    EXPECT_EQ(CRegistryHelper::GetProductValue("Product Build"), build);
}

TEST(WebPages, TheGuideStandsInUntilAServerIsSet)
{
    EXPECT_TRUE(FileExists(GetWebPageAddress(IDS_WEB_ADDCONTENT, 8)));
    CRegistryHelper::WriteProductString("Web Server", "http://example.test/%d/", false);
    EXPECT_EQ(GetWebPageAddress(IDS_WEB_ADDCONTENT, 8), "http://example.test/%d/ContentStore/addfromweb.aspx?lang=8");
    EXPECT_EQ(GetWebPageAddress(1, 8), "");
    CRegistryHelper::DeleteProductValue("Web Server", false);
}
