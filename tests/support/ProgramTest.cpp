/*
 * Runs the whole program for a test and winds it up afterwards. SetUp clears what an earlier test
 * left behind, then settings and registry values are written, then Start opens a new command log
 * and launches the program. AwaitAttachment reads that log to learn when the program is ready, and
 * most tests work it only from then on. The helpers that wait throw when their time runs out,
 * while TearDown ends a program that still runs and checks its exit code.
 */
#include "support/ProgramTest.h"

#include "platform/base/Files.h"
#include "platform/base/Folders.h"
#include "platform/base/Text.h"
#include "platform/registry/Registry.h"

#include <csignal>
#include <pwd.h>
#include <stdexcept>
#include <unistd.h>

namespace {

// SetUp deletes this file, so that OpenedAddresses sees only what the current test has opened.
std::string OpenedFile()
{
    return JoinPath(std::getenv("HOME"), "opened");
}

// An exception, unlike a recorded failure, also stops the test body that called the waiting
// helper.
void Require(bool condition, const std::string& awaited)
{
    if (!condition)
        throw std::runtime_error("waited in vain for " + awaited);
}

/// For a failure: each thread of a process and of its children, as "process name state wait-channel".
std::string DescribeThreads(int process)
{
    const std::string folder = Format("/proc/%d/", process);
    std::string description;
    for (const std::string& task : ListFolders(folder + "task")) {
        // The state follows the name, which is in brackets and may hold blanks.
        const std::string stat = ReadFileText(task + "/stat").value_or("");
        // The name may hold brackets too, so the last one counts: in "12 (a) b) S 1" it is
        // followed by a blank and then the state, which puts "S" at end + 2.
        const size_t end = stat.rfind(')');
        description +=
            Format("%d %s %s %s\n", process, std::string(Trim(ReadFileText(task + "/comm").value_or(""))).c_str(),
                   end == std::string::npos ? "?" : stat.substr(end + 2, 1).c_str(),
                   ReadFileText(task + "/wchan").value_or("").c_str());
    }
    for (const std::string& child :
         Split(Trim(ReadFileText(Format("%stask/%d/children", folder.c_str(), process)).value_or("")), ' ')) {
        // The call to itself takes in grandchildren as well. Only a positive number can be a
        // process id.
        if (const int id = ParseInt(child); id > 0)
            description += DescribeThreads(id);
    }
    return description;
}

std::string Listed(const std::vector<std::string>& items)
{
    std::string list;
    for (const std::string& item : items)
        list += (list.empty() ? "" : ", ") + item;
    return list;
}

} // namespace

void CProgramTest::SetUp()
{
    RemoveTree(UserDataFolder() + "Corvantile");
    RemoveTree(UserConfigFolder() + "VV4Skype");
    RemoveFile(OpenedFile());
}

void CProgramTest::TearDown()
{
    if (!m_program)
        return;
    // This has to come before Quit, as a process that has ended has no threads left to show.
    if (HasFailure() && m_program->IsRunning())
        std::cerr << "The program's threads, and where they wait:\n" << DescribeThreads(m_program->Id());
    // A program that has already ended with code 0 is passed over. Anything else goes through
    // Quit, whose result must be 0.
    if (m_program->IsRunning() || m_program->Wait() != 0) {
        EXPECT_EQ(Quit(), 0);
    }
    // Asked anew, because the expectation above may be the one that failed.
    if (HasFailure())
        std::cerr << m_program->Errors();
}

void CProgramTest::Start(const Command& arguments)
{
    // The order matters: `env` and the probe's variables come first, then the test's own
    // "NAME=value" entries, which `env` takes as settings until it meets the program's path.
    Command command = CUi::WithProbe(m_environment);
    command.push_back(ProgramFolderPath("VV4Skype"));
    command.insert(command.end(), arguments.begin(), arguments.end());
    // The log must listen before the program starts, or its first commands would be missed. A
    // second Start drops the old log, so counts begin at zero again.
    m_log.emplace();
    if (m_bFromTerminal)
        m_program.emplace(command, FromTerminal{});
    else
        m_program.emplace(command);
}

void CProgramTest::AwaitAttachment(int count)
{
    // The work after an attachment asks for the version first and for the calls last.
    const bool attached = WaitUntil([&] {
        // Each poll reads the whole log from its beginning. With a count of 2, the first "SEARCH
        // ACTIVECALLS" comes when versions is 1 and is passed over; the one after the second "GET
        // SKYPEVERSION" ends the wait.
        int versions = 0;
        for (const std::string& command : m_log->Commands()) {
            versions += command == "GET SKYPEVERSION";
            if (versions >= count && command == "SEARCH ACTIVECALLS")
                return true;
        }
        return false;
    });
    Require(attached, "the attachment; the client was told: " + Listed(m_log->Commands()));
    // Out of the way of the mouse.
    RunCommand({"xdotool", "search", "--onlyvisible", "--class", "tSkMainForm", "windowmove", "10", "40"});
}

void CProgramTest::StartAttached(const Command& arguments)
{
    Start(arguments);
    AwaitAttachment();
}

std::optional<int> CProgramTest::Quit()
{
    m_program->Signal(SIGTERM);
    return AwaitExit();
}

std::optional<int> CProgramTest::AwaitExit()
{
    const std::optional<int> code = m_program->Wait();
    if (code)
        Require(WaitUntil([&] { return m_standIn.Elements().empty(); }), "the end of the stand-in");
    return code;
}

int CProgramTest::PlaceCall()
{
    // The id is the second word of the reply, as 12 in "CALL 12 STATUS". An empty reply has no
    // second word, and then `at` throws.
    const int call = ParseInt(Split(AskClient("CALL nobody"), ' ').at(1));
    Require(WaitUntil([&] { return AskClient(Format("GET CALL %d STATUS", call)).ends_with("INPROGRESS"); }),
            "the call");
    return call;
}

void CProgramTest::EndCall(int call)
{
    AskClient(Format("SET CALL %d STATUS FINISHED", call));
}

void CProgramTest::ClickTrayIcon(Mouse button, int times)
{
    m_ui.Click(UiQuery::OfKind("QSystemTrayIconSys"), button, times);
}

void CProgramTest::CloseMainWindow()
{
    // The window manager's close box is the last thing in the title bar.
    constexpr int kInset = 9;
    // The rectangle leaves out the title bar, so the box lies above its top: with right 500 and
    // top 40 the click goes to 491, 31.
    const CRect window = m_ui.Await(kMainWindow).rect;
    ClickAt({window.right - kInset, window.top - kInset});
}

void CProgramTest::SetMachineValue(const std::string& key, const std::string& name, const std::string& text)
{
    // A fatal assertion leaves only this function; the test that called it goes on, marked as
    // failed.
    ASSERT_TRUE(WriteRegistryValue(HKEY_LOCAL_MACHINE, key, name, text));
}

void CProgramTest::SetProductValue(const std::string& name, const std::string& text)
{
    SetMachineValue("Software\\Corvantile\\Vivimorph for Skype Plug-in\\2.0", name, text);
}

std::string CProgramTest::UserFolder(const std::string& handle)
{
    // Without a handle, the folder bears the login name of the account that runs the tests.
    return UserDataFolder() + "Corvantile/VV4Skype/" + (handle.empty() ? getpwuid(getuid())->pw_name : handle) + "/";
}

void CProgramTest::WriteSettings(const std::vector<std::string>& lines, const std::string& handle)
{
    std::string content = "[Preference]\n";
    for (const std::string& line : lines)
        content += line + "\n";
    // A new user has no such folder yet. The file is replaced as a whole, so a second call drops
    // the lines of the first.
    CreateFolders(UserFolder(handle));
    ASSERT_TRUE(ReplaceFile(UserFolder(handle) + "pref.ini", content));
}

std::vector<std::string> CProgramTest::OpenedAddresses()
{
    std::vector<std::string> addresses = Split(ReadFileText(OpenedFile()).value_or(""), '\n');
    // Empty pieces, such as the one after the last line break, are not addresses.
    std::erase(addresses, "");
    return addresses;
}

std::string CProgramTest::Text(const std::string& key, int column)
{
    for (const std::string& line : Split(ReadFileText(ProgramFolderPath("language.txt")).value(), '\n')) {
        // The tab after the key keeps a longer key with the same beginning from matching. The key
        // is field 0, so column 2 is the fourth field: "K", "a", "b", "c" gives "c". A written-out
        // \n in the file becomes a real line break.
        if (line.starts_with(key + '\t'))
            return ReplaceAll(Trim(Split(line, '\t').at(column + 1), "\r"), "\\n", "\n");
    }
    throw std::runtime_error("no text for " + key);
}
