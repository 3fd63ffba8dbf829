#include "audio/ZQQXVoiceMixer.h"

#include "audio/MixProcessor.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/Ticker.h"

#include <algorithm>

namespace {

constexpr float kLargestWeight = 2;
constexpr int kSampleSize = 2;

constexpr int kPeriodMs = 100;
constexpr int kPeriodBytes = 3200;
constexpr int kLatenessLimitMs = 500;

} // namespace

CZQQXVoiceMixer::CZQQXVoiceMixer()
{
    for (CWaveBuffer& work : m_work) {
        work.SetFormatCode(CMixProcessor::kFormat);
        work.Allocate(kCapacity);
    }
}

CZQQXVoiceMixer::~CZQQXVoiceMixer() = default;

void CZQQXVoiceMixer::SetParent(CWnd* parent)
{
    Create(parent, {}, 0, false);
}

void CZQQXVoiceMixer::SetCallBack(CZQQXAudioMixerCB* callback)
{
    const std::scoped_lock lock(m_lock);
    m_pCallback = callback;
}

CZQQXVoiceMixer::MixerChannel* CZQQXVoiceMixer::Find(int channel)
{
    return channel >= 0 && channel < kChannelCount ? m_channels[channel].get() : nullptr;
}

int CZQQXVoiceMixer::CreateChannel()
{
    const std::scoped_lock lock(m_lock);
    const auto slot = std::find(m_channels.begin(), m_channels.end(), nullptr);
    if (slot == m_channels.end())
        return kNoChannel;
    *slot = std::make_unique<MixerChannel>();
    return slot - m_channels.begin();
}

bool CZQQXVoiceMixer::DestroyChannel(int channel)
{
    const std::scoped_lock lock(m_lock);
    if (!Find(channel))
        return false;
    m_channels[channel].reset();
    return true;
}

void CZQQXVoiceMixer::SetChannelFormat(int channel, uint32_t code)
{
    const std::scoped_lock lock(m_lock);
    if (MixerChannel* found = Find(channel)) {
        found->ring.Clear();
        found->conversion.Allocate(kCapacity);
        found->conversion.SetFormatCode(code);
    }
}

void CZQQXVoiceMixer::ResetChannel(int channel)
{
    const std::scoped_lock lock(m_lock);
    if (MixerChannel* found = Find(channel))
        found->ring.Clear();
}

void CZQQXVoiceMixer::SetChannelWeight(int channel, float weight)
{
    const std::scoped_lock lock(m_lock);
    if (MixerChannel* found = Find(channel); found && weight >= 0 && weight <= kLargestWeight)
        found->weight = weight;
}

void CZQQXVoiceMixer::SetOutputVoiceValue(float volume)
{
    const std::scoped_lock lock(m_lock);
    m_fVolume = volume;
}

void CZQQXVoiceMixer::StopMixer()
{
    if (m_pPacer) {
        m_pPacer.reset();
        m_bStarted = false;
    }
}

void CZQQXVoiceMixer::StartPacing()
{
    StopMixer();
    StartMixer();
    m_pPacer = std::make_unique<CTicker>("mixer-pacer", [this] {
        MixerProgress(kPeriodBytes);
        return std::chrono::milliseconds(kPeriodMs);
    });
}

bool CZQQXVoiceMixer::CheckLateness()
{
    const int64_t now = TickCount();
    m_llLateness += std::max<int64_t>(now - m_llLastCheck.value_or(now) - kPeriodMs, 0);
    m_llLastCheck = now;
    if (m_llLateness <= kLatenessLimitMs)
        return true;
    m_llLateness = 0;
    return false;
}

uint32_t CZQQXVoiceMixer::SendBuffToChannel(int channel, const void* data, int length)
{
    return m_bStarted ? CopyBuffToChannel(channel, data, length) : 0;
}

uint32_t CZQQXVoiceMixer::CopyBuffToChannel(int channel, const void* data, int length)
{
    const std::scoped_lock lock(m_lock);
    MixerChannel* found = Find(channel);
    uint8_t* staging = found ? found->conversion.Lock() : nullptr;
    if (!staging || !data || length < 1 || length > kCapacity)
        return 0;
    std::memcpy(staging, data, length);
    found->conversion.Unlock(staging);
    found->conversion.SetDataSize(length);

    const std::unique_ptr<CWaveBuffer> converted = found->conversion.ConvertTo(CMixProcessor::kFormat);
    return converted ? found->ring.Write(converted->Data()) : 0;
}

bool CZQQXVoiceMixer::GetBufferFromChannel(int channel, uint8_t* out, int length)
{
    MixerChannel* found = Find(channel);
    return found && found->ring.Read({out, static_cast<size_t>(length)});
}

void CZQQXVoiceMixer::MixerProgress(int bytes)
{
    bytes = std::min(bytes, kCapacity) / kSampleSize * kSampleSize;
    const std::scoped_lock lock(m_lock);
    if (!m_bStarted || bytes <= 0 || std::count(m_channels.begin(), m_channels.end(), nullptr) == kChannelCount)
        return;

    DebugOutput("[QX]MixerProgress Start");
    const CWaveBuffer* sources[kChannelCount];
    float weights[kChannelCount];
    size_t count = 0;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (!m_channels[channel])
            continue;
        CWaveBuffer& work = m_work[channel];
        work.SetDataSize(bytes);
        uint8_t* data = work.Lock();
        if (!GetBufferFromChannel(channel, data, bytes))
            std::memset(data, 0, bytes);
        work.Unlock(data);
        sources[count] = &work;
        weights[count++] = m_channels[channel]->weight;
    }
    DebugOutput("[QX]MixerProgress End");

    CMixProcessor::MixChannels({sources, count}, {weights, count}, m_fVolume, m_output);
    if (const std::string_view mix = AsText(m_output.Data()); m_pCallback)
        m_pCallback->OnMixerData(mix.data(), mix.size());
    m_output.Free();
}
