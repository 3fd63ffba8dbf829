/*
 * Plays a file through a CDecoder, which it drops on Stop and makes again from the path when Play
 * or a seek needs it. Pictures reach their listener as bottom-up BGR; sound goes to the
 * loudspeakers in stereo and to its listener as mono blocks of equal length. The decoder calls
 * OnPicture and OnSound on its own threads while the public methods run on the caller's, so each
 * kind of data has its mutex, and position and frame size are atomic. Anything that stops or
 * pauses the decoder must do so before it takes these locks.
 */
#include "components/media/FilePlayer.h"

#include "components/media/Decoder.h"
#include "imaging/ImageFitting.h"
#include "imaging/ImageKernels.h"
#include "platform/sound/SoundOutput.h"

#include <cstring>
#include <gst/video/video.h>
#include <optional>

namespace {

// This has to agree with what CDecoder delivers, because block times and the loudspeakers are both
// reckoned from it.
constexpr WaveFormat kDecodedFormat = WaveFormat::Pcm(kPlayedSoundFormat.sampleRate, 2, 16);
/// The mixer converts each block by itself, so blocks of a length that divides evenly join without a click.
constexpr size_t kBlockFrames = kPlayedSoundFormat.sampleRate / 20;

std::optional<GstVideoInfo> VideoInfoOf(GstSample* sample)
{
    GstVideoInfo info;
    const GstCaps* caps = sample ? gst_sample_get_caps(sample) : nullptr;
    return caps && gst_video_info_from_caps(&info, caps) ? std::optional(info) : std::nullopt;
}

/// Converts and turns the picture over in one pass.
bool ConvertToBottomUpBgr(GstBuffer* buffer, const GstVideoInfo& info, ImageRecord& picture)
{
    GstVideoFrame frame;
    if (!gst_video_frame_map(&frame, &info, buffer, GST_MAP_READ))
        return false;
    // The view borrows the mapped memory, so the frame stays mapped until the conversion is done.
    // Rows can be padded, hence the stride.
    ImageRecord decoded = ImageView(static_cast<uint8_t*>(frame.data[0]), info.width, info.height, IMAGE_BGRA32,
                                    frame.info.stride[0], true);
    picture.align = true;
    const bool converted = ImageConvert(&decoded, IMAGE_BGR24, &picture);
    gst_video_frame_unmap(&frame);
    return converted;
}

} // namespace

struct CFilePlayer::Impl final : CDecoder::CReceiver {
    bool withPicture = false;
    std::string path; ///< empty while no file is open
    bool hasSound = false;
    double length = 0;
    std::atomic<CSize> frameSize;
    std::atomic<double> position = 0;
    Listeners listeners;

    std::mutex pictureMutex;
    COwnedImage picture; ///< guarded by pictureMutex

    std::mutex soundMutex;
    std::vector<int16_t> block;           ///< guarded by soundMutex; never full
    std::optional<CSoundOutput> speakers; ///< guarded by soundMutex

    // Declared last and so destroyed first, while the members that its threads use still exist.
    std::unique_ptr<CDecoder> decoder; ///< null while stopped

    bool Load();
    void ForgetSound();
    void SendBlock(double time);

    void OnPicture(GstSample* sample) override;
    void OnSound(GstSample* sample) override;
    void OnEnd(bool broken) override;
};

bool CFilePlayer::Impl::Load()
{
    if (!decoder && !path.empty())
        decoder = CDecoder::Open(path, withPicture, *this);
    return decoder != nullptr;
}

void CFilePlayer::Impl::ForgetSound()
{
    const std::scoped_lock lock(soundMutex);
    block.clear();
    if (speakers)
        speakers->Discard();
}

void CFilePlayer::Impl::SendBlock(double time)
{
    if (listeners.sound)
        listeners.sound->OnAudioBuffer(time, reinterpret_cast<const uint8_t*>(block.data()), block.size() * 2);
    // Emptied without a listener too, or the block would grow past its length and never be sent
    // again.
    block.clear();
}

void CFilePlayer::Impl::OnPicture(GstSample* sample)
{
    // Held during the listener's call as well, so a listener must not call SetListeners, Pause or
    // Stop from there.
    const std::scoped_lock lock(pictureMutex);
    const auto info = VideoInfoOf(sample);
    if (!info || !ConvertToBottomUpBgr(gst_sample_get_buffer(sample), *info, picture))
        return;
    const double time = TimeOf(sample);
    frameSize = {info->width, info->height};
    position = time;
    if (listeners.picture)
        listeners.picture->OnVideoFrame(time, picture.data, long{picture.stride} * picture.height);
}

void CFilePlayer::Impl::OnSound(GstSample* sample)
{
    const std::scoped_lock lock(soundMutex);
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return;
    const double time = TimeOf(sample);
    // With a picture the position follows the frames shown; a width of 0 means that sound has to
    // move it.
    if (frameSize.load().cx == 0)
        position = time;
    if (speakers)
        speakers->Write({map.data, map.size});

    const size_t frames = map.size / kDecodedFormat.FrameSize();
    for (size_t frame = 0; frame < frames; ++frame) {
        int16_t sides[2];
        std::memcpy(sides, map.data + frame * sizeof sides, sizeof sides);
        block.push_back((sides[0] + sides[1]) / 2);
        // A block can begin in an earlier sample. At 48 kHz a block has 2400 frames; with 1000
        // left over it fills at frame 1399, and its time is 1000 frames, about 21 ms, before this
        // sample. The 1.0 keeps the unsigned subtraction from wrapping.
        if (block.size() == kBlockFrames)
            SendBlock(time + (frame + 1.0 - kBlockFrames) / kDecodedFormat.sampleRate);
    }
    gst_buffer_unmap(buffer, &map);
}

void CFilePlayer::Impl::OnEnd(bool broken)
{
    {
        const std::scoped_lock lock(soundMutex);
        if (!block.empty()) {
            // The last block is filled up with silence, so that listeners get blocks of one
            // length.
            block.resize(kBlockFrames);
            SendBlock(position);
        }
        if (speakers)
            speakers->Finish();
    }
    if (listeners.ended)
        listeners.ended(broken ? Ending::Broken : Ending::Complete);
}

CFilePlayer::CFilePlayer(Streams streams) : m_pImpl(std::make_unique<Impl>())
{
    m_pImpl->withPicture = streams == Streams::SoundAndPicture;
}

CFilePlayer::~CFilePlayer()
{
    Close();
}

void CFilePlayer::SetListeners(Listeners listeners)
{
    // OnPicture reads the listeners under one lock and OnSound under the other, so a change needs
    // both.
    const std::scoped_lock lock(m_pImpl->pictureMutex, m_pImpl->soundMutex);
    m_pImpl->listeners = std::move(listeners);
}

bool CFilePlayer::Open(const std::string& path)
{
    Close();
    Impl& self = *m_pImpl;
    // Load reads the path, so it is set first and taken back on failure; a path that is not empty
    // means an open file.
    self.path = path;
    if (!self.Load()) {
        self.path.clear();
        return false;
    }
    self.hasSound = self.decoder->FirstSound();
    self.length = self.decoder->GetLength();
    if (const auto info = VideoInfoOf(self.decoder->FirstPicture()))
        self.frameSize = {info->width, info->height};
    return true;
}

void CFilePlayer::Close()
{
    // The decoder goes first, or its threads could set the frame size again after it is cleared.
    Stop();
    Impl& self = *m_pImpl;
    self.path.clear();
    self.hasSound = false;
    self.length = 0;
    self.frameSize = CSize();
}

bool CFilePlayer::Play()
{
    Impl& self = *m_pImpl;
    if (!IsOpen())
        return false;
    if (!self.Load()) {
        // Closed before the notice, so that a listener who asks finds no file open.
        Close();
        self.OnEnd(true);
        return false;
    }
    // Made before the decoder runs, so that the first sound is not lost. The lock matters when
    // Play is called during playback.
    if (const std::scoped_lock lock(self.soundMutex); self.hasSound && !(self.speakers && self.speakers->IsOpen()))
        self.speakers.emplace(kDecodedFormat);
    self.decoder->Run(true);
    return true;
}

void CFilePlayer::Pause()
{
    Impl& self = *m_pImpl;
    // Pausing can wait for a thread that is inside OnPicture or OnSound, which would never return
    // if the locks were already held here. The half-filled block is kept, as playback goes on from
    // the same place.
    if (self.decoder)
        self.decoder->Run(false);
    const std::scoped_lock lock(self.pictureMutex, self.soundMutex);
    if (self.speakers)
        self.speakers->Discard();
}

void CFilePlayer::Stop()
{
    // What the loudspeakers hold is left to them: it may be the last notes of a file that has just ended.
    Impl& self = *m_pImpl;
    // Destroyed before the locks are taken, for the same reason as in Pause. After this no
    // callback can overwrite the position of 0.
    self.decoder.reset();
    const std::scoped_lock lock(self.pictureMutex, self.soundMutex);
    self.block.clear();
    self.position = 0;
    if (self.speakers)
        self.speakers->Finish();
}

bool CFilePlayer::Seek(double seconds)
{
    Impl& self = *m_pImpl;
    if (seconds <= 0) {
        // Decoding anew is exact, and works for files that cannot seek.
        const bool running = self.decoder && self.decoder->IsRunning();
        // A decoder that has neither run nor sought is already at the start and is kept. Otherwise
        // ForgetSound silences what Stop would let play out. If the player was paused, the next
        // Play decodes anew.
        if (self.decoder && !self.decoder->IsAtStart()) {
            Stop();
            self.ForgetSound();
        }
        return running ? Play() : IsOpen();
    }
    // After Stop this opens the file again and leaves it held at the new place, from which Play
    // goes on.
    if (!self.Load() || !self.decoder->Seek(seconds))
        return false;
    self.ForgetSound();
    // Set at once, so that the position is right before the first sample from there arrives.
    self.position = seconds;
    return true;
}

bool CFilePlayer::IsOpen() const
{
    return !m_pImpl->path.empty();
}

bool CFilePlayer::HasSound() const
{
    return m_pImpl->hasSound;
}

CSize CFilePlayer::GetFrameSize() const
{
    return m_pImpl->frameSize;
}

double CFilePlayer::GetLength() const
{
    return m_pImpl->length;
}

double CFilePlayer::GetPosition() const
{
    return m_pImpl->position;
}

bool CFilePlayer::IsSeeking() const
{
    return m_pImpl->decoder && m_pImpl->decoder->IsSeeking();
}
