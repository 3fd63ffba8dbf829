// An emotion: keyed values for the channels of a pose, with or without sound (docs/formats.md). Times are milliseconds.
#pragma once

#include "audio/WaveBuffer.h"
#include "imaging/ImageRecord.h"
#include "player/face/Pose.h"

class CChunkFile;
struct ChunkHeader;

class CEmotionScript {
public:
    static constexpr uint32_t kLongest = 10 * 60 * 1000;

    struct Key {
        uint32_t time;
        int32_t value; ///< 16.16
    };

    /// Nothing when the file is no script or is damaged.
    static std::optional<CEmotionScript> Load(const std::string& path);
    /// Writes the keys and the sound.
    bool WriteRecords(CChunkFile& file) const;
    /// Writes an "xs0" file in one step, with a JPEG thumbnail of at most `maxSide` pixels and mono 16-bit sound.
    bool Export(const std::string& path, uint32_t maxSide, int quality, uint32_t sampleRate) const;

    /// Refuses keys that are out of order or too late.
    bool SetKeys(Channel channel, std::vector<Key> keys);
    /// Refuses a sound that is too long, or whose format has no code.
    bool SetSound(std::unique_ptr<CWaveBuffer> sound);

    /// Up to the last key or the end of the sound.
    uint32_t Length() const;
    CPose PoseAt(uint32_t time) const;

    /// Null for a silent script.
    const CWaveBuffer* Sound() const { return m_pSound.get(); }
    uint32_t SoundLength() const;
    /// The sound from `start` for `duration`, which turns to silence at `end`. Only for a script that has sound.
    Bytes SoundBlock(uint32_t start, uint32_t duration, uint32_t end) const;

private:
    bool ReadRecord(CChunkFile& file, ChunkHeader& header);

    std::array<std::vector<Key>, kChannelCount> m_tracks;
    std::unique_ptr<CWaveBuffer> m_pSound;
    COwnedImage m_thumbnail;
};
