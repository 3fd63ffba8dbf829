// The entry of every test program. However it is started, it never touches the user's own desktop or files.
#include "platform/base/Folders.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    std::vector<char*> command(argv, argv + argc + 1);
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    const bool needsDesktop = ProgramPath().ends_with("_desktop_tests");
    if (needsDesktop && !std::getenv("VV_PRIVATE_DESKTOP")) {
        std::string script = SourcePath("tools/private-desktop");
        command.insert(command.begin(), script.data());
        return execv(script.c_str(), command.data());
    }

    const CTempFolder home;
    if (!needsDesktop)
        LeaveUserDesktop(home);
    SetProgramPath(ProgramFolderPath("VV4Skype"));
    return RUN_ALL_TESTS();
}
