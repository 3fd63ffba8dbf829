// Picks the frames of a video that are sent, and puts them on a 4:3 canvas.
//
// TakeFrame and Compose belong to the video's thread. SetFrameStep and GetPosition are for any thread at any time, the
// rest for the main thread while the video does not run.
#pragma once

#include "imaging/ImageRecord.h"
#include "platform/base/Files.h"
#include "platform/base/Geometry.h"

#include <atomic>
#include <optional>

/// As wide as a landscape video, or as high as any other.
CSize GetCanvasSize43(CSize video);

class CVideoFramer {
public:
    /// For a new video, at its start.
    void Reset(CSize video);
    /// The next frame is due right after this time.
    void MoveTo(float seconds);
    void SetFrameStep(float seconds) { m_fFrameStep = seconds; }
    /// The time of the newest frame, taken or not: where picture and sound are, so that a resume from there repeats
    /// nothing.
    float GetPosition() const { return m_fPosition; }

    /// Whether a frame is due. Each one that is moves the due time on by a step.
    bool TakeFrame(double time);
    /// The bottom-up picture to send: the frame itself, or the canvas. It lasts as long as `pixels` and until the next
    /// call. Nothing for an empty size, or too few pixels.
    std::optional<ImageRecord> Compose(ByteSpan pixels, CSize size);

private:
    std::atomic<float> m_fPosition = 0;
    std::atomic<float> m_fNextFrameTime = 0;
    std::atomic<float> m_fFrameStep = 0.125f;
    bool m_bVideoIs43 = true;
    COwnedImage m_imgVideoCanvas;
};
