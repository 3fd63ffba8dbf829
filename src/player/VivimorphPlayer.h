// The avatar player: animates a model in a child window, moves its lips with speech and plays emotion scripts on it.
//
// It renders only when asked. Everything but Visual is called on the main thread, and so are the callbacks.
#pragma once

#include "audio/Viseme.h"
#include "platform/base/Geometry.h"

#include <memory>
#include <string>

class CWnd;
struct ImageRecord;

using _MYZQIMAGE = ImageRecord;

/// A block of a script's sound, in the format that GetVVSWaveFormat gives.
struct _MYZQWAVESTREAM {
    uint32_t byteCount = 0;
    const uint8_t* data = nullptr;
};

/// What a callback is given is valid only during the call.
class CVivimorphPlayerCallBack {
public:
    /// `time` is where the block starts in its script, in milliseconds. Blocks come a little ahead of their time.
    virtual void ZQVVWaveCallBack(uint32_t /*time*/, _MYZQWAVESTREAM* /*stream*/) {}
    /// Called inside ProcessPassiveRendering. The rows are top-down.
    virtual void ZQVVFrameCallBack(_MYZQIMAGE* /*frame*/) {}

protected:
    ~CVivimorphPlayerCallBack() = default;
};

/// The parent is sent WM_PLAYER_SCRIPTSTATE with one of these.
enum ScriptState { kScriptStarted = 0, kScriptStopped = 1 };

class CVivimorphPlayer : public CLipSyncTarget {
public:
    /// With kLipSyncProperty, the switches of ExProperty. Only idle motion starts on.
    static constexpr long kSoundProperty = 1; ///< the user hears scripts too; the wave callback always does
    static constexpr long kIdleProperty = 2;

    static constexpr uint32_t kNoWaveFormat = 0xFFFFFFFF;

    CVivimorphPlayer(CWnd* parent, const CRect& area, CVivimorphPlayerCallBack* callBack);
    virtual ~CVivimorphPlayer();

    /// Creates the window. Call it once, before anything else.
    void Init();

    /// Both go by the file's signature. After a failure the model before is still shown.
    bool SetModelName(const std::string& path);
    /// Also writes the emotions that the model carries into `folder`.
    bool ImportVVM2(const std::string& path, const std::string& folder);

    /// Stops a playing script. After a failure no script is loaded.
    bool SetScriptName(const std::string& path, int reserved);
    /// Plays from `start` milliseconds on. Without a script it starts and stops all the same, so the parent never
    /// waits.
    void Play(int start);
    void Stop();
    uint32_t GetVVSWaveFormat() const;

    /// About 64 is as far as the eyes go; x is to the viewer's right and y is up.
    void Eyeball(short leftX, short leftY, short rightX, short rightY);
    /// As far as the head goes: 512 to the right, 337 down, 263 clockwise.
    void Head(short turn, short nod, short tilt);

    int ExProperty(long id, long value) override;
    int Visual(long start, long duration, short track, short viseme, short strength) override;

    /// Renders one frame, and gives the milliseconds that should pass before the next. The parent is then posted
    /// WM_PLAYER_NUDGE, so that it notices in time when that frame is due.
    void ProcessPassiveRendering(uint32_t& wait);

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
