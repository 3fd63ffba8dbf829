/*
 * Decides which formats can be shared, and brings a block into a mixer channel by way of a
 * temporary wave buffer that converts it.
 */
#include "audio/SharedSound.h"

#include "audio/SkypeAudioBridge.h"
#include "audio/WaveBuffer.h"

uint32_t SharedSoundCode(const WaveFormat& format)
{
    const uint32_t rate = format.sampleRate;
    const bool accepted = format.bitsPerSample == 8 ? rate == 32000 || rate == 48000 : rate <= 48000;
    return accepted ? CodeOfFormat(format) : 0;
}

void SendSharedSound(CSkypeAudioBridge& bridge, int channel, uint32_t formatCode, ByteSpan block)
{
    CWaveBuffer sound;
    // A negative channel is tested first, so outside a call the block is not even copied.
    if (channel < 0 || !sound.SetFormatCode(formatCode) || !sound.SetData(block))
        return;
    if (const auto converted = sound.ConvertTo(WAVE_FORMAT_48M16))
        bridge.SendBuffToChannel(channel, converted->Data().data(), converted->Data().size());
}
