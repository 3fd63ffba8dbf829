/*
 * Keeps an emotion as one sorted list of keys per channel and an optional PCM sound, and moves it
 * between chunk files and playback. Load takes the records one by one and gives up at the first
 * that fails. Keys and sound from a file pass through SetKeys and SetSound, which keep the order
 * and length that PoseAt and Length count on. Export works on a copy, so the script itself keeps
 * its full sound and thumbnail.
 */
#include "player/EmotionScript.h"

#include "content/ChunkFile.h"
#include "content/ContentKind.h"
#include "content/ModelRecords.h"
#include "imaging/ImageResize.h"

#include <cmath>

std::optional<CEmotionScript> CEmotionScript::Load(const std::string& path)
{
    CChunkFile file;
    if (!file.OpenRead(path) || KindOfSignature(file.GetSignature()) != ContentKind::Script)
        return std::nullopt;
    CEmotionScript script;
    for (ChunkHeader header; file.NextRecord(header);)
        if (!script.ReadRecord(file, header))
            return std::nullopt;
    return script;
}

bool CEmotionScript::ReadRecord(CChunkFile& file, ChunkHeader& header)
{
    if (header.Is("thm"))
        return file.ReadImageRecord(header, &m_thumbnail);
    if (header.Is("wav")) {
        auto sound = std::make_unique<CWaveBuffer>();
        return file.ReadWaveRecord(header, sound.get()) && SetSound(std::move(sound));
    }
    // Other records, and channels beyond the known ones, are skipped and do not make the load
    // fail.
    if (!header.Is("key") || header.type >= kChannelCount)
        return file.SkipRecordData(header);

    Bytes data;
    // A key takes 8 bytes: 16 bytes are two keys, while 20 are refused as damaged.
    if (!file.ReadRecordData(header, data) || data.size() % sizeof(Key) != 0)
        return false;
    std::vector<Key> keys(data.size() / sizeof(Key));
    std::ranges::copy(data, reinterpret_cast<uint8_t*>(keys.data()));
    // A second record for a channel replaces the first.
    return SetKeys(static_cast<Channel>(header.type), std::move(keys));
}

bool CEmotionScript::WriteRecords(CChunkFile& file) const
{
    for (int channel = 0; channel < kChannelCount; ++channel) {
        const std::vector<Key>& keys = m_tracks[channel];
        const ByteSpan data{reinterpret_cast<const uint8_t*>(keys.data()), keys.size() * sizeof(Key)};
        // An empty channel gets no record, and loading leaves it empty.
        if (!keys.empty() && !file.WriteRecord("key", data, channel))
            return false;
    }
    return !m_pSound || file.WriteWaveRecord("wav", m_pSound.get());
}

bool CEmotionScript::Export(const std::string& path, uint32_t maxSide, int quality, uint32_t sampleRate) const
{
    CEmotionScript copy;
    copy.m_tracks = m_tracks;
    const uint32_t code = CodeOfFormat(WaveFormat::Pcm(sampleRate, 1, 16));
    // A silent script passes whatever the sample rate. With sound, the target format must have a
    // code.
    if (m_pSound && (code == 0 || !copy.SetSound(m_pSound->ConvertTo(code))))
        return false;

    // A thumbnail in a format that JPEG cannot hold is left out: the browsers have a stand-in.
    ImageRecord& thumbnail = copy.m_thumbnail;
    const bool isTrueColor = m_thumbnail.format == IMAGE_BGRA32 || m_thumbnail.format == IMAGE_BGR24;
    if (ImageIsValid(&m_thumbnail) && isTrueColor) {
        // Including maxSide keeps a small picture from being enlarged. With maxSide 200, 640 by
        // 480 becomes 200 by 150, while 100 by 50 stays as it is. The 1 keeps the divisor above
        // zero.
        const int64_t longest = std::max<int64_t>({m_thumbnail.width, m_thumbnail.height, maxSide, 1});
        const auto side = [&](int64_t length) {
            return static_cast<int>(std::max<int64_t>(length * maxSide / longest, 1));
        };
        if (!ImageCopy(&thumbnail, &m_thumbnail) ||
            !ImageResize(&thumbnail, side(thumbnail.width), side(thumbnail.height)))
            return false;
    }

    const std::string draft = CChunkFile::MakeTempFileName("ZQVVS");
    CChunkFile file;
    // The target is touched only once the draft is complete and closed, so a failed write leaves
    // an existing file alone.
    const bool ok = file.Create(draft, "xs0") && file.WriteJpegImage("thm", &thumbnail, 0, quality) &&
                    copy.WriteRecords(file) && file.Close() && CopyFile(draft, path);
    CChunkFile::DeleteTempFile(draft);
    return ok;
}

bool CEmotionScript::SetKeys(Channel channel, std::vector<Key> keys)
{
    // Once the order is known, only the last key needs checking against the limit. Keys may share
    // a time, which makes the value jump there.
    if (!std::ranges::is_sorted(keys, {}, &Key::time) || (!keys.empty() && keys.back().time > kLongest))
        return false;
    m_tracks[static_cast<int>(channel)] = std::move(keys);
    return true;
}

bool CEmotionScript::SetSound(std::unique_ptr<CWaveBuffer> sound)
{
    if (!sound || !sound->HasData() || sound->GetFormat()->formatTag != kWaveFormatPcm)
        return false;
    // The code also puts right the fields that only repeat the others.
    const uint32_t code = CodeOfFormat(*sound->GetFormat());
    // The sound is assigned only after every check, so a refusal leaves the earlier one in place.
    if (code == 0 || !sound->SetFormatCode(code) || sound->GetDurationMs() > kLongest)
        return false;
    m_pSound = std::move(sound);
    return true;
}

uint32_t CEmotionScript::Length() const
{
    uint32_t length = SoundLength();
    for (const std::vector<Key>& keys : m_tracks)
        if (!keys.empty())
            length = std::max(length, keys.back().time);
    return length;
}

CPose CEmotionScript::PoseAt(uint32_t time) const
{
    CPose pose;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        const std::vector<Key>& keys = m_tracks[channel];
        if (keys.empty())
            continue;
        // With keys at 100 and 300, time 200 lies between the two. Before 100 and from 300 on,
        // both references name the same key, and its value is held.
        const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
        const Key& before = next == keys.begin() ? *next : next[-1];
        const Key& after = next == keys.end() ? before : *next;
        const float share = &before == &after ? 0 : Ease(before.time, after.time, time);
        pose[static_cast<Channel>(channel)] = Lerp(before.value, after.value, share) / kFixedOne;
    }
    return pose.Clamped();
}

uint32_t CEmotionScript::SoundLength() const
{
    // Rounded up, so that a last fraction of a millisecond still counts.
    return m_pSound ? static_cast<uint32_t>(std::ceil(m_pSound->GetDurationMs())) : 0;
}

Bytes CEmotionScript::SoundBlock(uint32_t start, uint32_t duration, uint32_t end) const
{
    const WaveFormat& format = *m_pSound->GetFormat();
    // Rounds down to whole frames before turning them into bytes. At 22050 Hz, mono and 16-bit, 15
    // ms is 330.75 frames, which gives 330 frames or 660 bytes.
    const auto offset = [&](uint64_t time) { return time * format.sampleRate / 1000 * format.FrameSize(); };
    const ByteSpan sound = m_pSound->Data();
    const size_t first = offset(start);

    // The size is the difference of two offsets, so consecutive blocks meet without gap or
    // overlap. Silence is 128 in 8-bit sound and 0 in 16-bit.
    Bytes block(offset(start + duration) - first, format.bitsPerSample == 8 ? 128 : 0);
    const size_t last = std::min({first + block.size(), offset(end), sound.size()});
    if (first < last)
        std::copy(sound.begin() + first, sound.begin() + last, block.begin());
    return block;
}
