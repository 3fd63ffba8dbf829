/*
 * Carries out what both sharing sub-pages do alike: it answers their common controls, offers sizes
 * and rates in menus, and sets the virtual device's format. A menu only returns a choice; the
 * derived page decides what to do with it, and shows it through the update methods. A new format
 * reaches the device through SetOutput, and Skype takes it up when RestartCallVideo stops and
 * starts the call's video. The restart blocks its caller for the pause, so it is worth doing only
 * after a real change.
 */
#include "video/sharing/SharingSubPage.h"

#include "common/Paths.h"
#include "common/ResourceLoader.h"
#include "components/vircam/FrameStore.h"
#include "components/vircam/ZQVirDev.h"
#include "platform/base/Text.h"
#include "session/SkypeSession.h"

namespace {

constexpr int kRestartPauseMs = 800;
constexpr CSize kButtonIconSize = {22, 16};

struct ChoiceIcons {
    int menu;
    int button;
};

ChoiceIcons IconsOf(SizeIndex size)
{
    // The rows follow SizeIndex, which starts at 1: SIZE_1024x768 is 4 and takes the last row,
    // {268, 285}. A new size needs a row here and in OutputSizeOf.
    constexpr ChoiceIcons kIcons[] = {{273, 286}, {274, 287}, {275, 288}, {268, 285}};
    return kIcons[size - SIZE_320x240];
}

ChoiceIcons IconsOf(RateLevel level)
{
    constexpr ChoiceIcons kIcons[] = {{270, 283}, {271, 284}, {272, 281}};
    return kIcons[level - RATE_LOW];
}

void ShowChoice(CMyButton& button, ChoiceIcons icons, const std::string& text)
{
    button.SetImage(CResourceLoader::LoadImage(icons.button, kButtonIconSize.cx, kButtonIconSize.cy));
    button.SetTooltipText(text);
}

std::optional<CSkypeCallDriver> FirstCallInProgress(CSkype& skype)
{
    const CSkypeCallsDriver calls = skype.GetCallsInProgress();
    // Skype's collections count from 1, so the last item is GetCount() itself.
    for (int index = 1; index <= calls.GetCount(); ++index) {
        if (calls.GetItem(index).GetCallState() == CallStatus::InProgress)
            return calls.GetItem(index);
    }
    return std::nullopt;
}

} // namespace

CSharingSubPage::CSharingSubPage(int templateId, int previewButtonId, const std::string& title, int iconId,
                                 CSkypeSession* owner)
    : CMyPropertyPage(templateId), m_pOwner(owner), m_iPreviewButtonId(previewButtonId)
{
    SetTab(title, CResourceLoader::LoadImage(iconId));
}

void CSharingSubPage::DoDataExchange()
{
    Bind(IDC_PREVIEW_AREA, m_staticPreview);
    Bind(m_iPreviewButtonId, m_btnPreview);
    Bind(IDC_RESOLUTION, m_btnResolution);
    Bind(IDC_FRAME_RATE, m_btnFrameRate);
    Bind(IDC_AUTO, m_chkAuto);
}

void CSharingSubPage::OnCommand(int id, int)
{
    // The preview button's number differs between the templates and so comes from the constructor;
    // the other numbers are shared.
    if (id == m_iPreviewButtonId || id == IDC_PREVIEW_AREA)
        m_pOwner->TogglePreview();
    else if (id == IDC_RESOLUTION)
        OnResolution();
    else if (id == IDC_FRAME_RATE)
        OnFrameRate();
    else if (id == IDC_AUTO)
        OnAuto();
}

std::string CSharingSubPage::Text(std::string_view key) const
{
    return m_pOwner->m_languageTable.GetLanguageText(key);
}

std::string CSharingSubPage::LogoPath()
{
    return GetProgramFile("VV4SLogo.bmp");
}

std::string CSharingSubPage::ResolutionText(SizeIndex size) const
{
    return Text("ID_DESKTOPSHARING_RESOLUTION") + Format(": %dx%d", OutputSizeOf(size).cx, OutputSizeOf(size).cy);
}

std::string CSharingSubPage::FrameRateText(RateLevel level) const
{
    constexpr const char* kKeys[] = {"ID_LOW", "ID_MIDDLE", "ID_HIGH"};
    return Text("ID_DESKTOPSHARING_FRAMERATE") + ": " + Text(kKeys[level - RATE_LOW]);
}

int CSharingSubPage::TrackMenu(const CMenu& menu, const CWnd& button) const
{
    const CRect rect = button.GetWindowRect();
    // The menu opens at the button's lower left corner, in screen coordinates.
    return menu.TrackPopupMenu({rect.left, rect.bottom}, this);
}

std::optional<SizeIndex> CSharingSubPage::ResolutionMenu() const
{
    CMenu menu;
    for (const SizeIndex size : {SIZE_320x240, SIZE_640x480, SIZE_800x600, SIZE_1024x768})
        menu.AppendMenu(size, ResolutionText(size), CResourceLoader::LoadImage(IconsOf(size).menu));
    const int choice = TrackMenu(menu, m_btnResolution);
    // 0 can stand for a dismissed menu because the commands, which are the enum's own values,
    // begin at 1.
    return choice ? std::optional(SizeIndex{choice}) : std::nullopt;
}

std::optional<RateLevel> CSharingSubPage::FrameRateMenu() const
{
    CMenu menu;
    for (const RateLevel level : {RATE_LOW, RATE_MIDDLE, RATE_HIGH})
        menu.AppendMenu(level, FrameRateText(level), CResourceLoader::LoadImage(IconsOf(level).menu));
    const int choice = TrackMenu(menu, m_btnFrameRate);
    return choice ? std::optional(RateLevel{choice}) : std::nullopt;
}

void CSharingSubPage::UpdateResolutionButton(SizeIndex size)
{
    ShowChoice(m_btnResolution, IconsOf(size), ResolutionText(size));
}

void CSharingSubPage::UpdateFrameRateButton(RateLevel level)
{
    ShowChoice(m_btnFrameRate, IconsOf(level), FrameRateText(level));
}

void CSharingSubPage::SetOutput(const OutputMode& format)
{
    ZQVirDev_SetOutputSize(format.size.cx, format.size.cy);
    ZQVirDev_SetOutputFPS(format.framesPerSecond);
}

bool CSharingSubPage::GiveDeviceFormat(const OutputMode& format)
{
    // The comparison is with what the device has now, not with what this page set last, so a
    // change made by the other sub-page is noticed too.
    if (VirtualCameraFrames().GetMode() == format)
        return false;
    SetOutput(format);
    return true;
}

void CSharingSubPage::ResetOutput()
{
    SetOutput(OutputMode());
    RestartCallVideo();
}

void CSharingSubPage::RestartCallVideo()
{
    if (!m_pOwner->m_bVideoOutputOn || !m_pOwner->IsAttached())
        return;
    const std::optional<CSkypeCallDriver> call = FirstCallInProgress(*m_pOwner);
    // A video that is merely available is not being sent, so there is nothing to restart; starting
    // it here would turn on video that the user had not.
    if (!call || !call->HasVideo() || call->GetVideoState2() == VideoSendStatus::Available)
        return;
    call->StopCallVideo();
    // The pause separates the stop from the start, and holds up the calling thread meanwhile.
    Sleep(kRestartPauseMs);
    call->StartCallVideo();
}
