/*
 * Turns a block of sound into stretches of frames that share a phone, and those into viseme
 * numbers with times and strengths. ProcessAudio does the work: it measures the loudness, asks the
 * decoder for phones if there is one, and lets Settle combine the two frame by frame. GetResult
 * and GetVisemes then read the stretches it left, until the next block replaces them. The phone
 * shown last carries over from block to block, so blocks must come in the order of the sound.
 */
#include "components/lipsync/ZQSyncRTPlug.h"

#include "components/lipsync/PhoneDecoder.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

constexpr int kFrameMs = 1000 / kLipFramesPerSecond;

// In dB above the noise: where sound is probably speech, and where the mouth must be seen to make it.
constexpr double kSpeechLoudness = 10;
constexpr double kMouthLoudness = 18;
constexpr int kFewestSpeechFrames = 3;

/// Strength falls to nothing over this many dB.
constexpr double kStrengthRange = 50;

} // namespace

CZQSyncRTPlug::CZQSyncRTPlug() : m_shownPhone(kSilentPhone) {}

CZQSyncRTPlug::~CZQSyncRTPlug() = default;

void CZQSyncRTPlug::Initialize()
{
    m_pDecoder = CPhoneDecoder::Create();
    if (!m_pDecoder)
        Warn("the speech model (pocketsphinx-en-us) is missing, so the lips follow the loudness only");
}

void CZQSyncRTPlug::Uninitialize()
{
    m_pDecoder.reset();
}

void CZQSyncRTPlug::Configure(int framesPerSecond, int largestBlockBytes, int format)
{
    // A limit of 0 turns the analyser off, because ProcessAudio refuses a block of more bytes than
    // the limit.
    m_iLargestBlock = framesPerSecond == kLipFramesPerSecond && format == kMonoPcm ? largestBlockBytes : 0;
}

void CZQSyncRTPlug::SetParam(int id, const void* value, int size)
{
    if (value && size == sizeof(int) && (id == kParamStrength || id == kParamFullLevel))
        std::memcpy(id == kParamStrength ? &m_iStrengthPercent : &m_iFullLevel, value, sizeof(int));
}

void CZQSyncRTPlug::ProcessAudio(const int16_t* samples, int bytes)
{
    m_stretches.clear();
    // The handle runs from 1 to INT_MAX and then starts at 1 again, so it is never the 0 that
    // means no result. It moves on for a refused block too, which makes the previous handle stale.
    m_iResult = m_iResult % INT_MAX + 1;
    const int frames = bytes / static_cast<int>(kLipFrameSamples * sizeof *samples);
    if (!samples || frames <= 0 || bytes > m_iLargestBlock)
        return;

    const std::span block(samples, frames * kLipFrameSamples);
    m_loudness.clear();
    for (int frame = 0; frame < frames; ++frame)
        m_loudness.push_back(m_meter.Measure(block.subspan(frame * kLipFrameSamples, kLipFrameSamples)));

    std::string phones(frames, kSilentPhone);
    if (m_pDecoder) {
        const auto isSpeech = [](const FrameLoudness& frame) { return frame.aboveNoise > kSpeechLoudness; };
        phones = m_pDecoder->Decode(block, std::ranges::count_if(m_loudness, isSpeech) >= kFewestSpeechFrames);
        m_pDecoder->Tidy(std::ranges::all_of(m_loudness, &FrameLoudness::isPause));
    }

    // Read before the loop, because Settle overwrites m_shownPhone.
    const bool wasResting = m_shownPhone == kSilentPhone;
    for (int frame = 0; frame < frames; ++frame) {
        const FrameLoudness& loudness = m_loudness[frame];
        const char phone = Settle(phones[frame], loudness);
        if (m_stretches.empty() || m_stretches.back().phone != phone)
            m_stretches.push_back({phone, frame, frame, loudness.level});
        m_stretches.back().endFrame = frame + 1;
        m_stretches.back().level = std::max(m_stretches.back().level, loudness.level);
    }
    // A closing mouth needs one silent stretch to be reported, so silence is dropped only if the
    // mouth was at rest before this block as well.
    if (m_options.skipSilence && wasResting && m_stretches.size() == 1 && m_shownPhone == kSilentPhone)
        m_stretches.clear();
}

/// Loudness is known sooner and more surely than phones are, so it has the last word on whether the mouth moves.
char CZQSyncRTPlug::Settle(char phone, const FrameLoudness& loudness)
{
    // Outside a pause, a silent phone at 20 dB above the noise becomes the one shown before, or
    // the neutral vowel from rest; at 12 dB it stays silent.
    if (loudness.isPause)
        phone = kSilentPhone;
    else if (phone == kSilentPhone && loudness.aboveNoise > kMouthLoudness)
        phone = m_shownPhone == kSilentPhone ? kNeutralPhone : m_shownPhone;
    return m_shownPhone = phone;
}

int CZQSyncRTPlug::GetResult(int* result) const
{
    *result = m_stretches.empty() ? 0 : m_iResult;
    return m_stretches.size();
}

void CZQSyncRTPlug::GetVisemes(int result, VisemeResult* table, Lookup lookup) const
{
    table->count = result == m_iResult ? std::min(m_stretches.size(), std::size(table->entries)) : 0;
    for (int i = 0; i < table->count; ++i) {
        const Stretch& stretch = m_stretches[i];
        const char symbol[] = {stretch.phone, '\0'};
        VisemeEntry& entry = table->entries[i];
        entry.viseme = lookup(symbol);
        entry.start = m_options.delayMs + stretch.firstFrame * kFrameMs;
        entry.end = m_options.delayMs + stretch.endFrame * kFrameMs;
        entry.strength = StrengthOf(stretch);
    }
}

int CZQSyncRTPlug::StrengthOf(const Stretch& stretch) const
{
    if (stretch.phone == kSilentPhone)
        return m_options.restStrength;
    // With a full level of 0, a level of -25 gives a share of 0.5, and with strength 100 and gain
    // 65536 a result of 34.
    const double share = std::clamp(1 + (stretch.level - m_iFullLevel) / kStrengthRange, 0.0, 1.0);
    return std::clamp(kFullStrength * share * m_iStrengthPercent / 100 * m_options.gain / 65536, 0.0, 65535.0);
}
