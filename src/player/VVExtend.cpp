/*
 * Previews a script in a popup window with a face, and exports it. Initialize must come first,
 * since loading, playing and exporting fail without the Impl it makes. Play opens the window and
 * starts a playback; the window's timer then drives ShowNextFrame, which delivers sound, shows the
 * pose and reports progress until the end is reached or Stop is called.
 */
#include "player/VVExtend.h"

#include "platform/ui/Application.h"
#include "player/FaceView.h"
#include "player/ScriptPlayback.h"

namespace {

constexpr UINT kFrameTimer = 1;

/// To the right of the window, or else to its left, and always on the screen.
CRect PlaceBeside(const CRect& window, CSize size, const CRect& screen)
{
    const int gap = Scaled(8);
    // With a gap of 8, a width of 200 and a screen ending at 1920, a window from 1000 to 1800
    // would need 2008, so the view goes left, to 792.
    const bool fitsRight = window.right + gap + size.cx <= screen.right;
    const int left = fitsRight ? window.right + gap : window.left - gap - size.cx;
    const int top = std::min(window.Center().y - size.cy / 2, screen.bottom - size.cy);
    return CRect::At({std::max(left, screen.left), std::max(top, screen.top)}, size);
}

} // namespace

struct CVVExtend::Impl {
    void OpenView();
    void ShowNextFrame();
    void EndPreview();
    void Tell(void (CVVExtendInterface::*event)()) const;

    // Refers to the owner's pointer, so a listener set after Initialize is seen too.
    CVVExtendInterface* const& listener;
    bool previews;
    std::optional<CEmotionScript> script;
    std::optional<CScriptPlayback> playback;
    CFaceView view{[this](UINT) { ShowNextFrame(); }};
    CEmotionScript nothing;
};

void CVVExtend::Impl::OpenView()
{
    if (view.GetSafeHwnd())
        return;
    CWnd* owner = CWnd::GetActiveWindow();
    const CRect screen = GetScreenRect();
    const CRect anchor = owner ? owner->GetWindowRect() : CRect::At(screen.Center(), {});
    view.CreatePopup(owner, PlaceBeside(anchor, {Scaled(kFrameSize.cx), Scaled(kFrameSize.cy)}, screen), false);
}

void CVVExtend::Impl::ShowNextFrame()
{
    if (!playback)
        return;
    if (playback->IsOver()) {
        // The preview is gone before the listener hears of it, so a Play from within OnEof is not
        // undone here.
        EndPreview();
        Tell(&CVVExtendInterface::OnEof);
        return;
    }
    playback->DeliverSound();
    view.ShowPose(playback->CurrentPose());
    if (listener)
        listener->OnProgress(playback->Position());
}

void CVVExtend::Impl::EndPreview()
{
    // Only the window goes. The view keeps its model for the next Play.
    playback.reset();
    view.DestroyWindow();
}

void CVVExtend::Impl::Tell(void (CVVExtendInterface::*event)()) const
{
    if (listener)
        (listener->*event)();
}

CVVExtend::CVVExtend() = default;
CVVExtend::~CVVExtend() = default;

bool CVVExtend::Initialize(int purpose, const char*, int, const char*)
{
    m_pImpl.reset(new Impl{m_pListener, purpose == kForPreview});
    return true;
}

bool CVVExtend::Finalize()
{
    return std::exchange(m_pImpl, nullptr) != nullptr;
}

void CVVExtend::SetInterface(CVVExtendInterface* listener)
{
    m_pListener = listener;
}

bool CVVExtend::LoadTPS(const char* path)
{
    // The playback holds a reference to the script, so it must end before the script is replaced.
    if (!Stop())
        return false;
    m_pImpl->script = path ? CEmotionScript::Load(path) : std::nullopt;
    return m_pImpl->script.has_value();
}

bool CVVExtend::LoadTJM(const char* path)
{
    return m_pImpl && path && m_pImpl->view.LoadModel(path);
}

uint32_t CVVExtend::GetTotalTime() const
{
    return m_pImpl && m_pImpl->script ? m_pImpl->script->Length() : 0;
}

bool CVVExtend::Play(uint32_t start, uint32_t end)
{
    if (!m_pImpl || !m_pImpl->previews)
        return false;
    Impl& impl = *m_pImpl;
    impl.OpenView();
    // The clock starts here, after the window is open, so that opening it takes no time from the
    // script.
    impl.playback.emplace(impl.script ? *impl.script : impl.nothing, start, end);
    impl.playback->SetAudible(true);
    impl.view.ShowPose(impl.playback->CurrentPose());
    impl.view.SetTimer(kFrameTimer, CScriptPlayback::kTickPeriod);
    impl.Tell(&CVVExtendInterface::OnPlay);
    // Without a script the window still opens, on an empty one, but the answer is false.
    return impl.script.has_value();
}

bool CVVExtend::Stop()
{
    if (m_pImpl && m_pImpl->playback) {
        m_pImpl->EndPreview();
        m_pImpl->Tell(&CVVExtendInterface::OnPause);
    }
    // True even when nothing was playing.
    return m_pImpl != nullptr;
}

bool CVVExtend::ExportTPS(const char* target, uint32_t maxSide, int quality, int, uint32_t sampleRate, uint32_t)
{
    return m_pImpl && m_pImpl->script && target && m_pImpl->script->Export(target, maxSide, quality, sampleRate);
}
