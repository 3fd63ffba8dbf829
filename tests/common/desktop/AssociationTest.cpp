#include "common/RegistryHelper.h"
#include "platform/base/Files.h"
#include "platform/base/Folders.h"
#include "support/Process.h"
#include "support/Wait.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(FileAssociation, TheDesktopOpensAPackageWithTheProgram)
{
    const CTempFolder folder;
    const std::string program = folder.Write("my $programs/x", "#!/bin/sh\nprintf %s \"$1\" >\"$HOME/given\"\n");
    chmod(program.c_str(), 0700);
    const std::string package = folder.Write("a, b.vv4s", "pak");

    ASSERT_TRUE(RegisterFileAssociation(FolderOf(program), "x", ".vv4s"));
    EXPECT_EQ(ReadRegistryValue(HKEY_CLASSES_ROOT, ".vv4s", ""), "VivimorphForSkype.Content");
    EXPECT_EQ(ReadRegistryValue(HKEY_CLASSES_ROOT, R"(VivimorphForSkype.Content\shell\Open\Command)", ""),
              '"' + program + R"(" "%1")");

    ASSERT_TRUE(WaitUntil([] {
        return FileExists(UserDataFolder() + "mime/version") &&
               FileExists(UserDataFolder() + "applications/mimeinfo.cache");
    }));
    ASSERT_TRUE(RunCommand({"gio", "open", package}));
    EXPECT_TRUE(WaitUntil([&] { return ReadFileText(JoinPath(std::getenv("HOME"), "given")) == package; }));
}
