#pragma once

#include "components/capture/CaptureFilter.h"

/// Takes the samples of a CCaptureGraph. It must outlive the graph's run, and never wait for the main thread.
class CGrabberCallbackBase {
public:
    virtual ~CGrabberCallbackBase() = default;

    /// On the streaming thread. What it changes in the pixels shows in the graph's window.
    virtual void BufferCB(std::span<uint8_t> sample) = 0;
    /// Before the first sample, and before any whose geometry differs.
    virtual void SetVideoInfo(const VideoInfoHeader& info) = 0;
};
