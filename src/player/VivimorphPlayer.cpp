/*
 * Ties a child window, an animator and a running script into a player that draws only on request.
 * ProcessPassiveRendering hands the script's pose, if one is running, to the animator, shows the
 * result, gives the picture to the callback and plans the next nudge. In between, one timer
 * reminds the parent that a frame is due, and another delivers the script's sound and ends the
 * script once it is over. Both timers belong to the window, so it has to exist before they are
 * set.
 */
#include "player/VivimorphPlayer.h"

#include "common/Messages.h"
#include "content/Package.h"
#include "platform/base/Clock.h"
#include "player/Animator.h"
#include "player/FaceView.h"
#include "player/NudgeSchedule.h"
#include "player/ScriptPlayback.h"

using enum Channel;

namespace {

enum Timer : UINT { kNudgeTimer = 1, kScriptTimer };

// Below the shortest period, or the parent would spin until the wait is over.
constexpr uint32_t kRenderWait = 20;

} // namespace

struct CVivimorphPlayer::Impl {
    void Nudge();
    void ScheduleNudge(std::optional<int> time);
    void AdvanceScript();
    void EndScript();

    CWnd* parent;
    CRect area;
    CVivimorphPlayerCallBack* callBack;

    CFaceView view{[this](UINT id) { id == kNudgeTimer ? Nudge() : AdvanceScript(); }};
    CAnimator animator;
    CEmotionScript script;
    std::optional<CScriptPlayback> playback;
    std::atomic<bool> lipSync = false; ///< also read by the recording thread
    bool audible = false;
    CNudgeSchedule nudges;
    int64_t lastFrameTime = 0;
};

void CVivimorphPlayer::Impl::Nudge()
{
    // Posted rather than sent, so that the timer's handler never waits for the parent to render.
    // The next nudge is still counted from the last frame, and nudges go on until a frame restarts
    // them or the schedule has no further time.
    parent->PostMessage(WM_PLAYER_NUDGE);
    ScheduleNudge(nudges.Advance());
}

// `time` counts from the last frame: with that at 1000, a time of 20 and the clock at 1015, the
// timer gets 5 ms. Once the moment has passed the difference is negative, and 1 ms is used.
// Without a time the nudges stop.
void CVivimorphPlayer::Impl::ScheduleNudge(std::optional<int> time)
{
    if (time)
        view.SetTimer(kNudgeTimer, static_cast<int>(std::max<int64_t>(lastFrameTime + *time - TickCount(), 1)));
    else
        view.KillTimer(kNudgeTimer);
}

void CVivimorphPlayer::Impl::AdvanceScript()
{
    // KillTimer leaves a timer message that is already queued, so one can still arrive after the
    // script has ended.
    if (!playback)
        return;
    playback->DeliverSound([this](uint32_t time, ByteSpan block) {
        _MYZQWAVESTREAM stream{static_cast<uint32_t>(block.size()), block.data()};
        if (callBack)
            callBack->ZQVVWaveCallBack(time, &stream);
    });
    if (playback->IsOver())
        EndScript();
}

void CVivimorphPlayer::Impl::EndScript()
{
    // SendMessage returns only after the parent has handled the message, so the timer and the
    // playback go first. Otherwise a script that the parent starts from its handler would be ended
    // here.
    view.KillTimer(kScriptTimer);
    playback.reset();
    parent->SendMessage(WM_PLAYER_SCRIPTSTATE, kScriptStopped);
}

CVivimorphPlayer::CVivimorphPlayer(CWnd* parent, const CRect& area, CVivimorphPlayerCallBack* callBack)
    : m_pImpl(new Impl{parent, area, callBack})
{
}

CVivimorphPlayer::~CVivimorphPlayer() = default;

void CVivimorphPlayer::Init()
{
    m_pImpl->view.Create(m_pImpl->parent, m_pImpl->area);
    m_pImpl->view.LetMouseThrough();
    m_pImpl->view.SetOpaque();
}

bool CVivimorphPlayer::SetModelName(const std::string& path)
{
    return m_pImpl->view.LoadModel(path);
}

bool CVivimorphPlayer::ImportVVM2(const std::string& path, const std::string& folder)
{
    if (!SetModelName(path))
        return false;
    UnpackEmotions(path, folder);
    return true;
}

bool CVivimorphPlayer::SetScriptName(const std::string& path, int /*reserved*/)
{
    Stop();
    std::optional<CEmotionScript> script = CEmotionScript::Load(path);
    m_pImpl->script = script ? std::move(*script) : CEmotionScript();
    return script.has_value();
}

void CVivimorphPlayer::Play(int start)
{
    m_pImpl->playback.emplace(m_pImpl->script, std::max(start, 0), m_pImpl->script.Length());
    m_pImpl->playback->SetAudible(m_pImpl->audible);
    // The first sound waits for the timer: the caller has yet to set its channel's format, which empties the channel.
    m_pImpl->view.SetTimer(kScriptTimer, CScriptPlayback::kTickPeriod);
    m_pImpl->parent->SendMessage(WM_PLAYER_SCRIPTSTATE, kScriptStarted);
}

void CVivimorphPlayer::Stop()
{
    if (m_pImpl->playback)
        m_pImpl->EndScript();
}

uint32_t CVivimorphPlayer::GetVVSWaveFormat() const
{
    const CWaveBuffer* sound = m_pImpl->script.Sound();
    return sound ? CodeOfFormat(*sound->GetFormat()) : kNoWaveFormat;
}

// What the eyes share becomes the gaze, and their difference the crossing: leftX 32 and rightX -32
// give a GazeX of 0 and a Cross of 64 / 128 = 0.5. The y values change sign because poses count
// downwards.
void CVivimorphPlayer::Eyeball(short leftX, short leftY, short rightX, short rightY)
{
    constexpr float kBothEyes = 2 * 64;
    const CPose eyes{{GazeX, leftX + rightX}, {GazeY, -leftY - rightY}, {Cross, leftX - rightX}};
    m_pImpl->animator.AimEyes((eyes * (1 / kBothEyes)).Clamped());
}

void CVivimorphPlayer::Head(short turn, short nod, short tilt)
{
    // A head that follows the pointer should not lie on its shoulder: it gets half of the roll that scripts have.
    CPose head = CPose{{Yaw, turn / 512.0f}, {Pitch, nod / 337.0f}, {Roll, tilt / 263.0f}}.Clamped();
    // Halved after the clamping, so the roll keeps to half its range however large the tilt is.
    head[Roll] /= 2;
    m_pImpl->animator.AimHead(head);
}

int CVivimorphPlayer::ExProperty(long id, long value)
{
    const bool on = value != 0;
    switch (id) {
    case kLipSyncProperty:
        m_pImpl->lipSync = on;
        return true;
    case kSoundProperty:
        m_pImpl->audible = on;
        if (m_pImpl->playback)
            m_pImpl->playback->SetAudible(on);
        return true;
    case kIdleProperty:
        m_pImpl->animator.SetIdle(on);
        return true;
    default:
        return false;
    }
}

int CVivimorphPlayer::Visual(long start, long duration, short track, short viseme, short strength)
{
    if (track != kMouthTrack || !m_pImpl->lipSync)
        return false;
    CLipTrack& lips = m_pImpl->animator.Lips();
    if (start == kNewBatch)
        lips.OpenBatch(TickCount());
    else
        lips.Add(start, duration, viseme, static_cast<float>(strength) / kFullStrength);
    return true;
}

void CVivimorphPlayer::ProcessPassiveRendering(uint32_t& wait)
{
    Impl& impl = *m_pImpl;
    const std::optional<CPose> scripted = impl.playback ? std::optional(impl.playback->CurrentPose()) : std::nullopt;
    CSprite* frame = impl.view.ShowPose(impl.animator.Advance(TickCount(), scripted));
    if (frame && impl.callBack) {
        ImageRecord image = frame->AsImage();
        impl.callBack->ZQVVFrameCallBack(&image);
    }

    wait = kRenderWait;
    // Taken after the drawing, so that nudges count from the end of the frame.
    impl.lastFrameTime = TickCount();
    impl.ScheduleNudge(impl.nudges.Restart());
}
