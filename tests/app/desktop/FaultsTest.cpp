// Faults in the middle of a call: what the program leans on dies or refuses, and it goes on, idles and ends in order.
// And ends at any moment, after which every file that it keeps is whole and the next start attaches.
#include "app/ResourceIds.h"
#include "audio/MixerVolume.h"
#include "avatar/ResourceIds.h"
#include "content/ChunkFile.h"
#include "content/ContentKind.h"
#include "platform/base/Files.h"
#include "platform/base/Folders.h"
#include "platform/base/Text.h"
#include "platform/registry/IniFile.h"
#include "platform/sockets/AsyncSocket.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "support/AuthoringProduct.h"
#include "support/Cameras.h"
#include "support/ProgramTest.h"
#include "support/Sound.h"

#include <chrono>
#include <csignal>
#include <linux/capability.h>
#include <list>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

namespace {

constexpr double kPitch = 440;
constexpr double kLevel = 16000;
/// What the call hears of it until a slider is moved.
constexpr double kStartLevel = kLevel * 0.5 * 0.75;
/// Long enough to tell a program that idles from one that spins.
constexpr double kCpuSeconds = 3;
constexpr int kNeverCall = 1052;
constexpr int kMore = 138, kToFavourite = 1034, kMoreOk = 1036;

void KillPrograms(const std::vector<std::string>& programs)
{
    for (const std::string& program : programs)
        for (const int id : DesktopProcesses(program))
            kill(id, SIGKILL);
    ASSERT_TRUE(WaitUntil([&] {
        return std::ranges::all_of(programs, [](const std::string& p) { return DesktopProcesses(p).empty(); });
    }));
}

/// The folders where the program keeps what it stores: the users' data and its registry file.
std::vector<std::string> StoreFolders()
{
    return {UserDataFolder() + "Corvantile", UserConfigFolder() + "VV4Skype"};
}

/// Every file below the folder, and the folders, the folder itself first.
void ListTree(const std::string& folder, std::vector<std::string>& files, std::vector<std::string>& folders)
{
    folders.push_back(folder);
    for (const std::string& file : ListFiles(folder, "*"))
        files.push_back(file);
    for (const std::string& below : ListFolders(folder))
        ListTree(below, files, folders);
}

std::vector<std::string> StoreFiles()
{
    std::vector<std::string> files, folders;
    for (const std::string& folder : StoreFolders())
        ListTree(folder, files, folders);
    return files;
}

/// It ends with its last line, and the registry's reader finds the value of each line.
void ExpectWholeIni(const std::string& path)
{
    const std::optional<std::string> content = ReadFileText(path);
    ASSERT_TRUE(content) << path;
    EXPECT_TRUE(content->empty() || content->ends_with('\n')) << path;
    std::string section;
    for (const std::string& line : Split(*content, '\n')) {
        if (line.starts_with('[')) {
            section = std::string(Trim(line, "[]"));
        } else if (!line.empty()) {
            const size_t equals = line.find('=');
            EXPECT_TRUE(equals != std::string::npos && ReadIniValue(path, section, line.substr(0, equals)))
                << path << ": " << line;
        }
    }
}

/// Its records reach exactly to its end.
void ExpectWholeContent(const std::string& path)
{
    CChunkFile file;
    ASSERT_TRUE(file.OpenRead(path)) << path;
    ChunkHeader header;
    while (file.NextRecord(header) && file.SkipRecordData(header)) {
    }
    EXPECT_TRUE(file.IsAtEnd()) << path;
}

/// The drafts of the store's files, which replace them once they are whole, with their sizes.
std::vector<size_t> DraftSizes()
{
    std::vector<size_t> sizes;
    for (const std::string& file : StoreFiles())
        if (FileNameOf(file).starts_with(".draft-"))
            sizes.push_back(ReadFileBytes(file).value_or(Bytes()).size());
    return sizes;
}

/// The settings, the registry file and every content file are whole.
void ExpectStoreWhole()
{
    for (const std::string& file : StoreFiles()) {
        if (ExtensionOf(file) == ".ini")
            ExpectWholeIni(file);
        else if (KindOfFileName(file) != ContentKind::None)
            ExpectWholeContent(file);
    }
}

class FaultsTest : public CProgramTest {
protected:
    void SetUp() override
    {
        CProgramTest::SetUp();
        WriteSettings({"MoreVvmContentLastTabID=0"}); // the shipped models
    }

    /// Changes a setting, which `ConfirmSettings` stores.
    void ChangeSetting()
    {
        m_ui.Click({kMainWindow, IDC_SETTINGS});
        m_ui.Click({kSettings, kNeverCall});
    }
    void ConfirmSettings() { m_ui.Click({kSettings, kSettingsOk}); }

    /// Picks a model in the more-content dialog, which `MakeFavourite` copies to the favourites.
    void PickModel()
    {
        m_ui.Click({IDD_AVATAR_PAGE, IDC_MORE_AVATARS});
        m_ui.Click(
            UiQuery("Theo").Where([](const UiElement& e) { return e.kind == "item" && e.parents.front() == kMore; }));
    }
    void MakeFavourite() { m_ui.Click({kMore, kToFavourite}); }

    /// Processor time over all its threads, in seconds a second.
    double CpuLoad()
    {
        const double before = m_program->CpuSeconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(kCpuSeconds));
        return (m_program->CpuSeconds() - before) / kCpuSeconds;
    }

    /// The program is alive, its window answers a click, and it does not work harder than in the call before.
    void ExpectUnharmed(double callLoad)
    {
        ASSERT_TRUE(m_program->IsRunning());
        m_ui.Click({kMainWindow, IDC_HELP});
        m_ui.Await(ID_HELP_ABOUT);
        PressKeys("Escape");
        m_ui.AwaitGone(ID_HELP_ABOUT);
        EXPECT_LT(CpuLoad(), callLoad + 0.5) << "it spins";
    }

    /// As the desktop's session manager does with the servers among them; and the program finds them again.
    void StartAgain(const std::vector<std::string>& programs)
    {
        const auto killed = [&](const char* program) { return std::ranges::count(programs, program) > 0; };
        if (killed("pipewire")) {
            m_servers.emplace_back(Command{"pipewire"});
            ASSERT_TRUE(WaitUntil([] { return RunCommand({"pw-cli", "info", "0"}).has_value(); }));
            m_servers.emplace_back(Command{"wireplumber"});
            EXPECT_TRUE(WaitUntil([] { return CameraExists("ZQVirCam"); }));
        }
        if (!killed("pipewire-pulse"))
            return;
        m_servers.emplace_back(Command{"pipewire-pulse"});
        ASSERT_TRUE(WaitUntil([] { return RunCommand({"pactl", "info"}).has_value(); }));
        for (const char* sink : {"microphone", "speakers"})
            RunCommand(
                {"pactl", "load-module", "module-null-sink", std::string("sink_name=") + sink, "channel_map=mono"});
        ASSERT_TRUE(WaitUntil([] {
            return RunCommand({"pactl", "set-default-source", "microphone.monitor"}).has_value();
        }));
        ASSERT_TRUE(WaitUntil([] { return RunCommand({"pactl", "set-default-sink", "speakers"}).has_value(); }));
        m_tone.emplace(Tone(kPitch, kLevel, 200, 48000), 48000);
        EXPECT_TRUE(CPortListener().WaitForTone(kPitch, kStartLevel));
    }

    std::list<CProcess> m_servers;
    std::optional<CMicrophoneSound> m_tone{std::in_place, Tone(kPitch, kLevel, 200, 48000), 48000};
};

struct Kill {
    const char* name;
    std::vector<std::string> programs;
    const char* message = nullptr; ///< what the program says about it
};

class AKill : public FaultsTest, public testing::WithParamInterface<Kill> {};

TEST_P(AKill, InACall)
{
    const CTestCamera camera;
    StartAttached();
    const CCameraReader reader;
    PlaceCall();
    m_ui.Click(Text("ID_MAIN_WEBCAMERA_TITLE"));
    m_ui.AnswerMessage(IDYES);
    ASSERT_TRUE(reader.WaitToShow(kTestCameraQuarters));
    const double callLoad = CpuLoad();

    KillPrograms(GetParam().programs);
    if (GetParam().message) {
        EXPECT_EQ(m_ui.AnswerMessage(IDOK), Text(GetParam().message));
    }
    ExpectUnharmed(callLoad);
    StartAgain(GetParam().programs);
    ExpectUnharmed(callLoad);
    EXPECT_EQ(Quit(), 0);
}

const Kill kKills[] = {
    {"TheClient", {"vv4skype-standin"}, "ID_SKYPE_NOTAVAILABLE_MSG"},
    {"TheSoundServer", {"pipewire-pulse"}},
    {"PipeWire", {"pipewire", "wireplumber", "pipewire-pulse"}},
    {"TheCamera", {"test_camera"}},
};
INSTANTIATE_TEST_SUITE_P(Kills, AKill, testing::ValuesIn(kKills), [](const auto& kill) { return kill.param.name; });

TEST_F(FaultsTest, ASoundServerThatHangsHoldsUpNoWindow)
{
    const UiQuery slider(kMainWindow, IDC_VOLUME);
    StartAttached();
    bool up = true;
    const auto clickVolumeAndOpenSettings = [&] {
        m_ui.Click({kMainWindow, (up = !up) ? IDC_VOLUME_UP : IDC_VOLUME_DOWN});
        m_ui.Click({kMainWindow, IDC_SETTINGS});
        m_ui.Click({kSettings, kSettingsCancel});
        m_ui.AwaitGone(kSettings);
    };
    const std::chrono::milliseconds well = LongestRound(std::chrono::seconds(1), clickVolumeAndOpenSettings);
    RunCommand({"pactl", "set-source-volume", "microphone.monitor", "16384"}); // what no click sets
    m_ui.Await(slider.Where([](const UiElement& e) { return e.value == 16384; }));
    {
        const CStoppedProgram hung("pipewire-pulse");
        m_ui.Await(slider.Where([](const UiElement& e) { return e.value == 0; })); // a reading has given up
        // Over several ticks, any of which would hold the window up for two seconds if it waited for the server.
        EXPECT_LT(LongestRound(std::chrono::seconds(4), clickVolumeAndOpenSettings), AnswerLimit(well))
            << "the longest round took " << well.count() << " ms while the server answered";
    }

    // Up from 0 goes to the middle, and down from there to 0.
    const int chosen = up ? CMixerVolume::kMaximum / 2 : 0;
    EXPECT_TRUE(WaitUntil([&] { return MicrophoneLevel() == uint32_t(chosen); })) << chosen;
    m_ui.Await(slider.Where([&](const UiElement& e) { return e.value == chosen; }));
    RunCommand({"pactl", "set-source-volume", "microphone.monitor", "100%"});
    m_ui.Await(slider.Where([](const UiElement& e) { return e.value == CMixerVolume::kMaximum; }));
    EXPECT_EQ(Quit(), 0);
}

TEST_F(FaultsTest, APortThatSomeoneTakesBetweenCallsIsLeftAloneUntilItIsFree)
{
    const CApplication application("test");
    StartAttached();
    const int first = PlaceCall();
    const double callLoad = CpuLoad();
    EndCall(first);

    // Once the program has let it go.
    std::optional<CAsyncSocket> squatter;
    ASSERT_TRUE(WaitUntil([&] { return squatter.emplace().Listen(30000, 1); }));
    const int second = PlaceCall();
    ExpectUnharmed(callLoad);
    EndCall(second);
    ASSERT_TRUE(m_log->WaitFor(Format(R"(alter call %d set_output soundcard="default")", second)));
    EXPECT_EQ(m_log->Count(Format(R"(alter call %d set_input port="30000")", second)), 0);

    squatter.reset();
    const int third = PlaceCall();
    EXPECT_TRUE(m_log->WaitFor(Format(R"(alter call %d set_input port="30000")", third)));
    EXPECT_TRUE(CPortListener().WaitForTone(kPitch, kStartLevel));
    EXPECT_EQ(Quit(), 0);
}

/// A fault of the data folders, which lasts from `begin` to `end`.
struct Refusal {
    const char* name;
    void (*begin)(CProcess& program);
    void (*end)(CProcess& program);
};

void SetFolderModes(mode_t mode)
{
    std::vector<std::string> files, folders;
    for (const std::string& store : StoreFolders())
        ListTree(store, files, folders);
    for (const std::string& folder : folders)
        ASSERT_EQ(chmod(folder.c_str(), mode), 0) << folder;
}

/// Beyond it, a write to any file fails, or ends the program where it does not ignore SIGXFSZ.
void SetRoom(CProcess& program, rlim_t room)
{
    const rlimit limit{room, RLIM_INFINITY};
    ASSERT_EQ(prlimit(program.Id(), RLIMIT_FSIZE, &limit, nullptr), 0);
}

const Refusal kRefusals[] = {
    {"Unwritable", [](CProcess&) { SetFolderModes(0500); }, [](CProcess&) { SetFolderModes(0700); }},
    {"Full", [](CProcess& program) { SetRoom(program, 0); },
     [](CProcess& program) { SetRoom(program, RLIM_INFINITY); }},
};

class AFolderThat : public FaultsTest, public testing::WithParamInterface<Refusal> {
protected:
    void SetUp() override
    {
        FaultsTest::SetUp();
        // Where the tests run with every privilege, a folder's mode would not stop the program.
        prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE);
        // As on a full disk, a write fails and does not end the writer.
        std::signal(SIGXFSZ, SIG_IGN);
    }
};

TEST_P(AFolderThat, RefusesWritesInACall)
{
    StartAttached();
    PlaceCall();
    const double callLoad = CpuLoad();
    const std::vector<std::string> favourites = ListFiles(UserFolder() + "FavorVVM");
    const std::optional<std::string> settings = ReadFileText(UserFolder() + "pref.ini");

    GetParam().begin(*m_program);
    ChangeSetting();
    ConfirmSettings();
    m_ui.AwaitGone(kSettings);
    PickModel();
    MakeFavourite();
    m_ui.Click({kMore, kMoreOk});
    m_ui.AwaitGone(kMore);
    ExpectUnharmed(callLoad);
    EXPECT_EQ(ListFiles(UserFolder() + "FavorVVM"), favourites);
    EXPECT_EQ(ReadFileText(UserFolder() + "pref.ini"), settings);

    GetParam().end(*m_program);
    EXPECT_EQ(Quit(), 0);
    ExpectStoreWhole();
    StartAttached();
}
INSTANTIATE_TEST_SUITE_P(Refusals, AFolderThat, testing::ValuesIn(kRefusals),
                         [](const auto& refusal) { return refusal.param.name; });

/// Sees a file of a folder being written, from its construction on.
class CWriteWatch {
public:
    explicit CWriteWatch(const std::string& folder) : m_watch(inotify_init1(IN_CLOEXEC))
    {
        CreateFolders(folder);
        EXPECT_GE(inotify_add_watch(m_watch.Get(), folder.c_str(), IN_CREATE | IN_MODIFY), 0) << folder;
    }

    [[nodiscard]] bool Wait() const
    {
        pollfd ready{m_watch.Get(), POLLIN, 0};
        return poll(&ready, 1, static_cast<int>(kPatience.count())) == 1;
    }

private:
    CFileDescriptor m_watch;
};

TEST_F(FaultsTest, AKillAtAnyMomentLeavesEveryFileWholeAndTheNextStartAttaches)
{
    const auto startUntilWritten = [&](const std::string& folder, const Command& arguments = {}) {
        const CWriteWatch watch(folder);
        Start(arguments);
        ASSERT_TRUE(watch.Wait()) << folder;
    };
    const std::pair<const char*, std::function<void()>> moments[] = {
        {"at once", [&] { Start(); }},
        {"as the registry is written", [&] { startUntilWritten(UserConfigFolder() + "VV4Skype"); }},
        {"as the favourites are filled", [&] { startUntilWritten(UserFolder() + "FavorVVM"); }},
        {"with its window", [&] { Start(), m_ui.Await(kMainWindow); }},
        {"at the attachment", [&] { StartAttached(); }},
        {"as the settings are written",
         [&] {
             StartAttached();
             ChangeSetting();
             const CWriteWatch watch(UserFolder());
             ConfirmSettings();
             ASSERT_TRUE(watch.Wait());
         }},
        {"as a favourite is copied",
         [&] {
             StartAttached();
             PickModel();
             const CWriteWatch watch(UserFolder() + "FavorVVM");
             MakeFavourite();
             ASSERT_TRUE(watch.Wait());
         }},
        {"as a package is installed",
         [&] { startUntilWritten(UserFolder() + "MyAvatar", {ProgramFolderPath("samples/Bao.vv4s")}); }},
    };
    for (const auto& [moment, reach] : moments) {
        SCOPED_TRACE(moment);
        reach();
        m_program->Signal(SIGKILL);
        EXPECT_EQ(m_program->Wait(), 128 + SIGKILL);
        // Even one that the program started in its last instant.
        EXPECT_TRUE(WaitUntil([] { return DesktopProcesses("vv4skype-standin").empty(); }));
        ExpectStoreWhole();
    }
    StartAttached();
    EXPECT_THAT(DraftSizes(), testing::IsEmpty());
}

TEST_F(FaultsTest, AnEndInTheMiddleOfAWriteLeavesEveryFileWhole)
{
    struct Write {
        const char* what;
        rlim_t room; ///< where in its file the write is cut off; a different one for each
        std::function<void()> prepare, write;
    };
    const Write writes[] = {
        {"the settings", 10, [&] { ChangeSetting(); }, [&] { ConfirmSettings(); }},
        {"a favourite", 40000, [&] { PickModel(); }, [&] { MakeFavourite(); }},
    };
    for (const Write& write : writes) {
        SCOPED_TRACE(write.what);
        StartAttached();
        write.prepare();
        // The program does not ignore SIGXFSZ, which ends it in that write just as SIGKILL would.
        SetRoom(*m_program, write.room);
        write.write();
        EXPECT_EQ(AwaitExit(), 128 + SIGXFSZ);
        EXPECT_THAT(DraftSizes(), testing::Contains(write.room));
        ExpectStoreWhole();
    }
    // Which the next start clears away.
    StartAttached();
    EXPECT_THAT(DraftSizes(), testing::IsEmpty());
}

TEST_F(FaultsTest, AnEndInTheMiddleOfAnImportLeavesTheUsersOwnModelsWhole)
{
    constexpr int kAdd = 1032, kImport = 137, kImportOk = 1078;
    const CAuthoringProduct product;
    WriteSettings({"MoreVvmContentLastTabID=1"}); // the user's own
    StartAttached();
    m_ui.Click({IDD_AVATAR_PAGE, IDC_MORE_AVATARS});
    m_ui.Click({kMore, kAdd});
    m_ui.Click(
        UiQuery("my.face").Where([](const UiElement& e) { return e.kind == "item" && e.parents.front() == kImport; }));
    // Room for the converter to begin its model.
    SetRoom(*m_program, 20000);
    m_ui.Click({kImport, kImportOk});
    EXPECT_EQ(AwaitExit(), 128 + SIGXFSZ);
    EXPECT_THAT(ListFiles(UserFolder() + "MyAvatar"), testing::IsEmpty());
    ExpectStoreWhole();
    StartAttached();
}

} // namespace
