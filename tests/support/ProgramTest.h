// Tests of the whole program: the real VV4Skype on the private desktop, with the stand-in that it starts.
// Their folder names `whole-program` under NEEDS.
//
//     TEST_F(CProgramTest, DoesSomethingInACall)
//     {
//         StartAttached();
//         const int call = PlaceCall();
//         m_ui.Click(1007);
//         EndCall(call);
//     }
//
// Each test begins as a new user. A program that is still running at the end is told to quit, and must end well.
#pragma once

#include "support/SkypeClient.h"
#include "support/Ui.h"
#include "support/Wait.h"

#include <gmock/gmock.h>

/// The settings dialog and its buttons, and the media sub-page with its list and stop button, which many tests work.
constexpr int kSettings = 140, kSettingsOk = 1059, kSettingsCancel = 1057;
constexpr int kMediaPage = 190;
inline const UiQuery kMediaList{kMediaPage, 1102}, kMediaStop{kMediaPage, 1107};

class CProgramTest : public testing::Test {
protected:
    static constexpr int kMainWindow = 102;

    void SetUp() override;
    void TearDown() override;

    /// A CScriptedClient that is on the bus by then takes the place of the stand-in.
    void Start(const Command& arguments = {});
    /// Until the program has done all that follows its `count`th attachment.
    void AwaitAttachment(int count = 1);
    void StartAttached(const Command& arguments = {});
    /// Sends SIGTERM, which runs the exit sequence, and gives the exit code.
    std::optional<int> Quit();
    /// Gives the exit code once the program and its stand-in are gone.
    std::optional<int> AwaitExit();

    /// Has the client place a call, and returns its id once it is in progress.
    int PlaceCall();
    void EndCall(int call);

    void ClickTrayIcon(Mouse button = Mouse::Left, int times = 1);
    /// As the close box of the main window does.
    void CloseMainWindow();

    /// Before Start: overrides a machine value, such as the product's "Web Server".
    static void SetMachineValue(const std::string& key, const std::string& name, const std::string& text);
    static void SetProductValue(const std::string& name, const std::string& text);
    /// The data folder of the user who is signed in to the stand-in, or of another; with its trailing "/".
    static std::string UserFolder(const std::string& handle = {});
    /// Before Start: writes lines such as "LaunchAction=0" as that user's settings file.
    static void WriteSettings(const std::vector<std::string>& lines, const std::string& handle = {});
    /// What the program has handed to the desktop's opener, oldest first.
    static std::vector<std::string> OpenedAddresses();
    /// The shipped text of a key in a language, English by default.
    static std::string Text(const std::string& key, int column = 2);

    Command m_environment;        ///< before Start: "NAME=value" for the program alone
    bool m_bFromTerminal = false; ///< before Start: as a user starts it from a terminal window
    std::optional<CProcess> m_program;
    std::optional<CCommandLog> m_log; ///< the commands to the client since Start
    const CUi m_ui{"VV4Skype"};
    const CUi m_standIn{"vv4skype-standin"};
};
