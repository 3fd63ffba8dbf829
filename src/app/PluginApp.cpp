#include "app/PluginApp.h"

#include "app/ContentFolders.h"
#include "app/SkypeVVDlg.h"
#include "common/Messages.h"
#include "common/Paths.h"
#include "common/ResourceLoader.h"
#include "components/vircam/ZQVirDev.h"
#include "platform/base/Files.h"
#include "platform/instance/EndSignals.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Application.h"

namespace {

constexpr char kWindowClass[] = "VivimorphForSkype.Unicode";
constexpr char kInstanceName[] = "VIVIMORPH4SKYPEPLUGIN-933ab704-61d6-4fa2-8ebf-ea9556a71a70";

/// A resource library is looked for, but the program's own resources come first whatever is found.
void SetUpResources()
{
    const HMODULE own = CResourceModule::Own();
    SetResourceHandle(own);
    CResourceLoader::LoadModule(own, GetProgramFile("resdata.dll"));
    CResourceLoader::SetModules(own, own);
}

/// The later instance waits until the posted task has run, or has been dropped.
void PostHandOver(CSkypeVVDlg& mainWindow, HandOver handOver)
{
    PostTask(mainWindow.GetSafeHwnd(), [&mainWindow, held = std::make_shared<HandOver>(std::move(handOver))] {
        mainWindow.RestoreWindow();
        mainWindow.SetForegroundWindow();
        mainWindow.SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&held->text));
    });
}

} // namespace

CPluginApp::CPluginApp(std::string commandLine) : m_strCmdLine(std::move(commandLine)) {}

void CPluginApp::InitInstance()
{
    CSingleInstance instance(kInstanceName);
    SetUpResources();
    if (instance.IsFirst())
        RunMainDialog(instance);
    else
        instance.Send(m_strCmdLine);
}

void CPluginApp::RunMainDialog(CSingleInstance& instance)
{
    // What a write that was cut off left behind, before this instance writes anything.
    RemoveDeadDrafts(GetProgramDataFolder());
    RemoveDeadDrafts(UserRegistryFolder());
    const CApplication application(kWindowClass);
    const CVirtualCamera camera;

    CSkypeVVDlg dialog(m_strCmdLine);
    const auto listener = instance.Listen([&](HandOver handOver) { PostHandOver(dialog, std::move(handOver)); });
    const CEndSignals signals([&] { PostAfterModalLoops(dialog.GetSafeHwnd(), WM_EXIT_APP); });
    dialog.DoModal();
}
