// Takes the samples of a camera through a callback into a window. Main thread only.
//
// BuildGraph, RenderPreview and Run start it; Stop, TearDown and ReleaseInterfaces finish it, each of them taking
// the steps before it. A finished graph can be built again.
#pragma once

#include "video/graph/GrabberCallbackBase.h"
#include "video/graph/VideoWindow.h"

class CCaptureGraph {
public:
    ~CCaptureGraph() { ReleaseInterfaces(); }

    /// The samples keep the size of the camera's first format, whatever size is asked for.
    bool BuildGraph(std::shared_ptr<CCaptureFilter> source, int frameRate, int width, int height);
    /// The picture fills `window`. Either it or the callback may be null.
    bool RenderPreview(CWnd* window, CGrabberCallbackBase* callback, bool show);
    /// Waits a little for the first sample, to learn whether the camera opens. One that is merely slow counts as open.
    bool Run();
    /// Waits for a sample in flight.
    bool Stop();
    void TearDown();
    void ReleaseInterfaces();

    /// False too once the camera has gone.
    bool IsRunning() const;

private:
    std::shared_ptr<CCaptureFilter> m_pSource;
    CGrabberCallbackBase* m_pCallback = nullptr;
    std::unique_ptr<CVideoWindow> m_pVideoWindow;
    VideoInfoHeader m_info;
    int m_nFrameRate = 15;
    int m_nWidth = 320;
    int m_nHeight = 240;
};
