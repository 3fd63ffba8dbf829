// Plays one media file in real time: the core of both the video control and the music control.
//
// Its sound goes to the loudspeakers and, with its frames, to callbacks. Nothing of GStreamer is loaded before the
// first Open, and a stopped player holds neither the file nor a thread. One thread drives a player; the callbacks come
// on others, and may ask for nothing but GetFrameSize. Once Pause, Stop or Close has returned, none is running or
// follows.
#pragma once

#include "components/media/ZQCallBacks.h"
#include "platform/base/Geometry.h"
#include "platform/sound/WaveFormat.h"

#include <functional>
#include <memory>
#include <string>

/// Whatever a file holds, the callback gets this: the format of the mixer's media channel, with both sides in it.
constexpr WaveFormat kPlayedSoundFormat = WaveFormat::Pcm(48000, 1, 16);

class CFilePlayer {
public:
    enum class Streams { Sound, SoundAndPicture };
    enum class Ending { Complete, Broken };

    struct Listeners {
        CZQAudioCallBack* sound = nullptr;
        CZQVideoCallBack* picture = nullptr;
        /// Called once for a run that ends by itself, on any thread.
        std::function<void(Ending)> ended;
    };

    explicit CFilePlayer(Streams streams);
    ~CFilePlayer();

    /// Not while it plays.
    void SetListeners(Listeners listeners);

    /// Holds the file at its start. False, and no file, when it has nothing that can be played.
    bool Open(const std::string& path);
    void Close();

    /// Goes on from where it is. A file that can no longer be read ends as broken, and is closed.
    bool Play();
    void Pause();
    /// Back to the start.
    void Stop();
    /// Playing or paused as before. False when the file does not allow it.
    bool Seek(double seconds);

    bool IsOpen() const;
    bool HasSound() const;
    /// Of the newest frame, in square pixels; 0 by 0 without a picture.
    CSize GetFrameSize() const;
    /// In seconds; 0 when the file does not tell.
    double GetLength() const;
    /// In seconds: the time of what was last handed over, or sought.
    double GetPosition() const;
    /// Whether a seek is still on its way.
    bool IsSeeking() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
