/*
 * Runs the user's camera through a capture graph whose frames pass through the sink, which adjusts
 * them by the slider values. WM_WEBCAM_ON picks a device and opens it, and a timer then checks
 * each second that the graph still runs. If it has stopped, a detached thread looks for the same
 * camera and posts the result back to the window, where it is opened if nothing has changed. A
 * non-empty m_strOpenDevice means that a camera is wanted, and m_iChoice tells a search whether
 * its answer is still current.
 */
#include "video/webcam/WebCameraPage.h"

#include "common/Messages.h"
#include "common/ResourceLoader.h"
#include "components/capture/CaptureDeviceEnum.h"
#include "platform/base/ThreadName.h"
#include "platform/ui/Application.h"
#include "session/SkypeSession.h"

#include <thread>
#include <utility>

namespace {

constexpr int IDD_WEBCAMERA = 129;
constexpr int IDC_VIDEO_HOST = 17;
constexpr int IDC_SATURATION = 1004;
constexpr int IDC_RED = 1005;
constexpr int IDC_BLUE = 1006;
constexpr int IDC_GREEN = 1007;
constexpr int IDC_MIRROR = 1008;
constexpr int IDC_VIDEO_AREA = 1013;
constexpr int IDC_BRIGHTNESS = 1014;
constexpr int IDC_CONTRAST = 1015;
constexpr int IDC_RESET = 1016;
constexpr int IDC_LEVEL_GROUP = 1023;
constexpr int IDC_BALANCE_GROUP = 1024;
constexpr int IDC_BRIGHTNESS_LABEL = 1025;
constexpr int IDC_CONTRAST_LABEL = 1026;
constexpr int IDC_SATURATION_LABEL = 1027;
constexpr int IDC_RED_LABEL = 1028;
constexpr int IDC_BLUE_LABEL = 1029;
constexpr int IDC_GREEN_LABEL = 1030;
constexpr int IDC_PREVIEW = 1031;

constexpr std::pair<int, const char*> kTexts[] = {
    {IDC_MIRROR, "ID_WEBCAMERA_MIRRORCHECK"},
    {IDC_RESET, "ID_WEBCAMERA_RESET"},
    {IDC_LEVEL_GROUP, "ID_WEBCAMERA_COLORLEVELTEXT"},
    {IDC_BRIGHTNESS_LABEL, "ID_WEBCAMERA_BRIGHTNESSTEXT"},
    {IDC_CONTRAST_LABEL, "ID_WEBCAMERA_CONTRASTTEXT"},
    {IDC_SATURATION_LABEL, "ID_WEBCAMERA_SATURATIONTEXT"},
    {IDC_BALANCE_GROUP, "ID_WEBCAMERA_COLORBALANCETEXT"},
    {IDC_RED_LABEL, "ID_WEBCAMERA_REDTEXT"},
    {IDC_BLUE_LABEL, "ID_WEBCAMERA_BLUETEXT"},
    {IDC_GREEN_LABEL, "ID_WEBCAMERA_GREENTEXT"},
};

constexpr int kFrameRate = 15;
constexpr CSize kAskedSize = {320, 240};

constexpr UINT IDT_WATCH_CAMERA = 1;
constexpr int kWatchPeriodMs = 1000;

// The neutral position. Sliders run from 0 to 200, and the members hold the distance from here,
// -100 to 100.
constexpr int kSliderMiddle = 100;
constexpr int kSliderPage = 10;
constexpr int kPreviewIconSize = 24;

} // namespace

CWebCameraPage::CWebCameraPage(const std::string& title, int iconId, CSkypeSession* session)
    : CMyPropertyPage(IDD_WEBCAMERA), m_pSession(session)
{
    SetTab(title, CResourceLoader::LoadImage(iconId));
}

void CWebCameraPage::DoDataExchange()
{
    Bind(IDC_PREVIEW, m_btnPreview);
    Bind(IDC_RESET, m_btnReset);
    Bind(IDC_SATURATION, m_sliderSaturation);
    Bind(IDC_RED, m_sliderRed);
    Bind(IDC_GREEN, m_sliderGreen);
    Bind(IDC_BRIGHTNESS, m_sliderBrightness);
    Bind(IDC_CONTRAST, m_sliderContrast);
    Bind(IDC_BLUE, m_sliderBlue);
    Bind(IDC_MIRROR, m_chkMirror);
}

bool CWebCameraPage::OnInitDialog()
{
    if (!m_pSession)
        return false;
    m_sink.SetOwner(m_pSession);
    StartPage();
    m_pSession->m_languageTable.AddLanguageListener(this);
    UpdateLanguage();
    return true;
}

void CWebCameraPage::StartPage()
{
    InitSliders();
    if (CWnd* area = GetDlgItem(IDC_VIDEO_AREA)) {
        area->SetCursor(Cursor::Hand);
        // The host is one pixel narrower on the left and right and starts one lower: an area of
        // (10, 10, 110, 90) gives (11, 11, 109, 90).
        CRect place = area->GetRectInParent().Inflated(-1, 0);
        ++place.top;
        m_pVideoHost = std::make_unique<CWnd>();
        m_pVideoHost->Create(this, place, IDC_VIDEO_HOST);
        // Clicks then reach the area beneath, whose command toggles the preview; the host would
        // swallow them otherwise.
        m_pVideoHost->LetMouseThrough();
    }
    m_btnPreview.SetImage(CResourceLoader::LoadImage(IDI_PREVIEW, kPreviewIconSize, kPreviewIconSize));
}

void CWebCameraPage::UpdateLanguage()
{
    if (!m_pSession)
        return;
    for (const auto& [id, key] : kTexts)
        SetDlgItemTextById(&m_pSession->m_languageTable, this, id, key);
    m_btnPreview.SetTooltipText(m_pSession->m_languageTable.GetLanguageText("ID_IMPORT_PREVIEW"));
}

LRESULT CWebCameraPage::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_WEBCAM_ON && m_pSession) {
        OnWebCameraOn();
    } else if (message == WM_WEBCAM_OFF) {
        const CWaitCursor wait;
        CloseCamera();
    }
    return CMyPropertyPage::DefWindowProc(message, wParam, lParam);
}

void CWebCameraPage::OnCommand(int id, int)
{
    if (id == IDC_MIRROR) {
        // The state is kept here and flipped at each click, not read from the check box. Reset
        // leaves it alone.
        m_bMirror = !m_bMirror;
        m_sink.SetMirror(m_bMirror);
    } else if (id == IDC_RESET) {
        InitSliders();
        // InitSliders only moves the sliders; without this call the sink would go on using the old
        // values.
        ApplySliders();
    } else if ((id == IDC_PREVIEW || id == IDC_VIDEO_AREA) && m_pSession) {
        m_pSession->TogglePreview();
    }
}

void CWebCameraPage::OnNotify(int, int code)
{
    // The values are taken when a slider is let go, not while it is dragged. Which slider it was
    // does not matter, since all six are read.
    if (code == NM_RELEASEDCAPTURE)
        ApplySliders();
}

void CWebCameraPage::OnTimer(UINT)
{
    // A stopped graph counts as a lost camera only while one is wanted, and a search under way
    // must finish before the next begins.
    if (!m_strOpenDevice.empty() && !m_graph.IsRunning() && !m_bSearching)
        SearchCamera();
}

// ReloadSettings calls this too. It changes only the chosen name: a camera that is already open
// stays so until the next WM_WEBCAM_ON.
bool CWebCameraPage::ChooseDevice()
{
    if (!m_pSession)
        return false;
    const CCaptureDeviceEnum devices;
    CIniProfile& profile = m_pSession->m_profile;
    // A reference into the session, so the name read from the file becomes the session's choice at
    // once.
    std::string& name = m_pSession->m_strVideoDevice;
    // Until a user's file is open, the session holds the camera that the settings dialog chose.
    if (!profile.GetPath().empty())
        name = profile.GetProfileString(kPrefVideoDevice);
    if (!name.empty() && devices.HasVideoDevice(name))
        return true;
    if (!devices.FindRealCamera(name))
        return false;
    profile.WriteProfileString(kPrefVideoDevice, name);
    return true;
}

void CWebCameraPage::OnWebCameraOn()
{
    bool open = false;
    {
        // The scope ends the wait cursor before the message box below can appear.
        const CWaitCursor wait;
        // An empty name makes m_strOpenDevice empty as well, and with that nothing is opened.
        if (!ChooseDevice())
            m_pSession->m_strVideoDevice.clear();
        // The exchange stores the new name and gives back the old one, so this compares the
        // previous camera with the one now chosen.
        const bool sameDevice =
            std::exchange(m_strOpenDevice, m_pSession->m_strVideoDevice) == m_pSession->m_strVideoDevice;
        // Makes the answer of a search still under way out of date: one started at choice 4 finds
        // 5 here and is dropped.
        ++m_iChoice;
        // The same camera, still running, is left as it is, so a repeated WM_WEBCAM_ON does not
        // interrupt the picture.
        open = !m_strOpenDevice.empty() && ((sameDevice && m_graph.IsRunning()) ||
                                            OpenCamera(CCaptureDeviceEnum().BindCaptureFilter(m_strOpenDevice)));
    }
    EnableControls(open);
    if (open) {
        SetTimer(IDT_WATCH_CAMERA, kWatchPeriodMs);
        return;
    }
    // Clears the wanted name and stops a timer left from an earlier camera, so that no search
    // starts for one that failed to open.
    CloseCamera();
    m_pSession->ShowMessage(GetSafeHwnd(), "ID_WEBCAMERA_NOCAM_MSG");
}

/// The search holds nothing of the page's, so that the page need not wait for it when it goes: what it finds for a
/// window that is gone is dropped.
void CWebCameraPage::SearchCamera()
{
    m_graph.ReleaseInterfaces(); // the picture of a camera that has gone goes too
    m_bSearching = true;
    // The name and the choice are copied, since both members may change while the thread is
    // searching.
    std::thread([this, window = GetSafeHwnd(), name = m_strOpenDevice, choice = m_iChoice] {
        NameThisThread("camera-search");
        std::shared_ptr<CCaptureFilter> camera = CCaptureDeviceEnum().BindCaptureFilter(name);
        PostTask(window, [this, camera, choice] {
            // Cleared even when nothing was found, so that the next tick of the timer can search
            // again.
            m_bSearching = false;
            // The user may have switched the camera off, or opened one, since the search began.
            if (camera && choice == m_iChoice && !m_graph.IsRunning())
                OpenCamera(camera);
        });
    }).detach();
}

bool CWebCameraPage::OpenCamera(std::shared_ptr<CCaptureFilter> camera)
{
    // The old graph lets go of its camera before the new one is built. Each step below runs only
    // if the one before it succeeded.
    m_graph.ReleaseInterfaces();
    return m_graph.BuildGraph(std::move(camera), kFrameRate, kAskedSize.cx, kAskedSize.cy) &&
           m_graph.RenderPreview(m_pVideoHost.get(), &m_sink, true) && m_graph.Run();
}

void CWebCameraPage::CloseCamera()
{
    KillTimer(IDT_WATCH_CAMERA);
    m_strOpenDevice.clear();
    // A search that is still running must not open the camera again after this.
    ++m_iChoice;
    m_graph.ReleaseInterfaces();
}

std::array<CSliderCtrl*, 6> CWebCameraPage::Sliders()
{
    return {&m_sliderSaturation, &m_sliderRed, &m_sliderGreen, &m_sliderBrightness, &m_sliderContrast, &m_sliderBlue};
}

void CWebCameraPage::InitSliders()
{
    for (CSliderCtrl* slider : Sliders()) {
        slider->SetRange(0, 2 * kSliderMiddle);
        slider->SetPageSize(kSliderPage);
        slider->SetPos(kSliderMiddle);
    }
}

void CWebCameraPage::ApplySliders()
{
    m_nRed = m_sliderRed.GetPos() - kSliderMiddle;
    m_nGreen = m_sliderGreen.GetPos() - kSliderMiddle;
    m_nBlue = m_sliderBlue.GetPos() - kSliderMiddle;
    m_nBrightness = m_sliderBrightness.GetPos() - kSliderMiddle;
    m_nContrast = m_sliderContrast.GetPos() - kSliderMiddle;
    m_nSaturation = m_sliderSaturation.GetPos() - kSliderMiddle;
    // The sink takes the balance in whole steps but the level as a fraction: a slider at 150 gives
    // 50 for red and 0.5 for brightness.
    const auto share = [](int shift) { return static_cast<float>(shift) / kSliderMiddle; };
    m_sink.SetColorBalance(m_nRed, m_nGreen, m_nBlue);
    m_sink.SetColorLevel(share(m_nBrightness), share(m_nContrast), share(m_nSaturation));
}

void CWebCameraPage::EnableControls(bool enable)
{
    // The preview button is not among these, so the preview window can be toggled without a
    // camera.
    for (CSliderCtrl* slider : Sliders())
        slider->EnableWindow(enable);
    m_chkMirror.EnableWindow(enable);
    m_btnReset.EnableWindow(enable);
}
