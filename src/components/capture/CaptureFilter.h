// A camera, as the source of a stream of pictures. One thread controls it; samples come on a thread of the filter's.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <span>

/// The geometry of samples: 24-bit BGR, with rows padded to a multiple of 4 bytes.
struct VideoInfoHeader {
    int width = 0;
    int height = 0;              ///< negative when the top row comes first
    int64_t avgTimePerFrame = 0; ///< in units of 100 ns

    int Rows() const { return std::abs(height); }
    int Stride() const { return (width * 3 + 3) & ~3; }
    size_t ImageSize() const { return static_cast<size_t>(Stride()) * Rows(); }
    bool operator==(const VideoInfoHeader&) const = default;
};

constexpr int64_t kVideoTimeUnitsPerSecond = 10'000'000;

class CCaptureFilter {
public:
    enum class State {
        Stopped,
        Starting,
        Running,
        Lost, ///< the camera did not open, or has gone; only a new filter helps
    };

    /// The pixels are the handler's to change, until it returns. It must not wait for the controlling thread.
    using SampleHandler = std::function<void(const VideoInfoHeader& info, std::span<uint8_t> pixels)>;

    virtual ~CCaptureFilter() = default;

    /// Asks for the camera's first format at this rate, and tells what the samples are expected to be. A camera that
    /// lacks the rate keeps its own.
    virtual VideoInfoHeader SetFormat(int framesPerSecond) = 0;

    /// Does not wait for the camera.
    virtual void Start(SampleHandler handler) = 0;
    /// Waits for a sample in flight; the handler is not called afterwards. The destructor stops too.
    virtual void Stop() = 0;
    virtual State GetState() const = 0;
};
