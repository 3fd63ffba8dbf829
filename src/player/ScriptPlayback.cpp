#include "player/ScriptPlayback.h"

#include "platform/base/Clock.h"
#include "platform/sound/SoundOutput.h"

namespace {

// The mixer takes a channel's sound only in whole steps of this length, so the last block is filled up with silence.
constexpr uint32_t kBlockTime = 100;
// Enough that neither the mixer nor the loudspeakers run dry when the main thread is held up.
constexpr uint32_t kLeadTime = 200;
// What the loudspeakers need to play out.
constexpr uint32_t kTailTime = 100;

} // namespace

CScriptPlayback::CScriptPlayback(const CEmotionScript& script, uint32_t start, uint32_t end)
    : m_script(script), m_nOrigin(TickCount() - start), m_nSoundEnd(std::min(end, script.SoundLength())),
      m_nFinish(std::min(end, script.Length())), m_nSinkCursor(start)
{
    if (m_nSoundEnd > start)
        m_nFinish = std::max(m_nFinish, m_nSoundEnd + kTailTime);
}

CScriptPlayback::~CScriptPlayback() = default;

void CScriptPlayback::SetAudible(bool audible)
{
    if (!audible) {
        m_pSpeakers.reset();
    } else if (!m_pSpeakers && Position() < m_nSoundEnd) {
        m_nSpeakerCursor = Position();
        m_pSpeakers = std::make_unique<CSoundOutput>(*m_script.Sound()->GetFormat());
    }
}

void CScriptPlayback::DeliverSound(const SoundSink& sink)
{
    if (sink)
        DeliverFrom(m_nSinkCursor, sink);
    if (m_pSpeakers)
        DeliverFrom(m_nSpeakerCursor, [&](uint32_t, ByteSpan block) { m_pSpeakers->Write(block); });
}

uint32_t CScriptPlayback::Position() const
{
    return static_cast<uint32_t>(std::min<int64_t>(TickCount() - m_nOrigin, UINT32_MAX - kLeadTime));
}

void CScriptPlayback::DeliverFrom(uint32_t& cursor, const SoundSink& sink) const
{
    const uint32_t now = Position();
    // After a stall, sound that is long overdue would put the rest out of step with the picture.
    if (now > cursor + kLeadTime)
        cursor = now;
    for (; cursor < std::min(now + kLeadTime, m_nSoundEnd); cursor += kBlockTime)
        sink(cursor, m_script.SoundBlock(cursor, kBlockTime, m_nSoundEnd));
}
