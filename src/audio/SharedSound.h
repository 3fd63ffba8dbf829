// The way of a shared video's sound, and of background music, into the mixer's media channel.
#pragma once

#include "platform/base/Files.h"
#include "platform/sound/WaveFormat.h"

class CSkypeAudioBridge;

/// The format code of sound that can be shared: 16 bits at up to 48 kHz, or 8 bits at 32 or 48 kHz. Otherwise 0.
uint32_t SharedSoundCode(const WaveFormat& format);

/// Converts a block to the channel's 48 kHz mono, and queues it. One that cannot be converted is dropped, as is every
/// block outside a call. Any thread.
void SendSharedSound(CSkypeAudioBridge& bridge, int channel, uint32_t formatCode, ByteSpan block);
