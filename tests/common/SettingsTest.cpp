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
    CIniProfile profile;
    profile.Open(path);
    EXPECT_FALSE(profile.WriteProfileInt("Rate", 60));
    EXPECT_EQ(ReadFileText(path), before);

    profile.EnableWrite(true);
    EXPECT_TRUE(profile.WriteProfileInt("Rate", -60));
    EXPECT_TRUE(profile.WriteProfileString("Device", "cam\nEvil=1"));
    EXPECT_EQ(ReadFileText(path), "; mine\n[preference]\nRate=-60\nDevice=cam Evil=1\n\n[Other]\nRate=2\n");

    for (const char* value : {" blanks ", "\"quoted\"", "a=b;[c]", ""}) {
        profile.WriteProfileString("Text", value);
        EXPECT_EQ(profile.GetProfileString("Text", "default"), value);
    }
    profile.Open("");
    EXPECT_FALSE(profile.WriteProfileInt("Rate", 1));
}

TEST(IniProfile, GivesDefaultsForWhatIsMissingOrGarbled)
{
    const CTempFolder folder;
    CIniProfile profile;
    profile.Open(folder.Write("a.ini", "[Preference]\r\nEmpty=\r\nWord=abc\r\nLong=" + std::string(2000, '7')));
    EXPECT_EQ(profile.GetProfileInt("Empty", 5), 5);
    EXPECT_EQ(profile.GetProfileInt("Word", 5), 0);
    EXPECT_EQ(profile.GetProfileString("Long").size(), 1023u);

    for (const std::string& path : {folder.Path("missing"), folder.Write("empty", ""),
                                    folder.Write("odd", "[\n]\n=\n["), std::string("/bin/sh")}) {
        profile.Open(path);
        EXPECT_EQ(profile.GetProfileInt("Word", 5), 5) << path;
    }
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
