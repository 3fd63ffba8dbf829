/*
 * Connects a camera's stream to a callback and a preview window, and keeps the two alive for as
 * long as samples may arrive. The function given to the source holds plain pointers to both, so
 * the source is stopped before either is let go. For each sample the callback runs first and the
 * window copies the pixels after it.
 */
#include "video/graph/CaptureGraph.h"

#include <optional>
#include <utility>

namespace {

using State = CCaptureFilter::State;

constexpr int kOpeningPatienceMs = 3000;
constexpr int kBorderHeight = 1;

} // namespace

bool CCaptureGraph::BuildGraph(std::shared_ptr<CCaptureFilter> source, int frameRate, int width, int height)
{
    m_nFrameRate = frameRate;
    m_nWidth = width;
    m_nHeight = height;
    if (!source)
        return false;
    // The old source has to stop before its pointer is replaced, since Stop acts on m_pSource.
    Stop();
    m_pSource = std::move(source);
    m_info = m_pSource->SetFormat(m_nFrameRate);
    return true;
}

bool CCaptureGraph::RenderPreview(CWnd* window, CGrabberCallbackBase* callback, bool show)
{
    TearDown();
    if (!m_pSource)
        return false;
    if (window) {
        CRect place = window->GetClientRect();
        place.bottom -= kBorderHeight;
        m_pVideoWindow = std::make_unique<CVideoWindow>();
        m_pVideoWindow->Create(window, place, 0, show);
    }
    m_pCallback = callback;
    if (m_pCallback)
        m_pCallback->SetVideoInfo(m_info);
    return true;
}

bool CCaptureGraph::Run()
{
    if (!m_pSource)
        return false;
    if (IsRunning())
        return true;

    m_pSource->Start([callback = m_pCallback, window = m_pVideoWindow.get(), known = std::optional<VideoInfoHeader>()](
                         const VideoInfoHeader& info, std::span<uint8_t> sample) mutable {
        if (callback) {
            // The exchange stores the new format and yields the old one. `known` starts empty,
            // which differs from any format, so the first sample also brings a SetVideoInfo.
            if (std::exchange(known, info) != info)
                callback->SetVideoInfo(info);
            callback->BufferCB(sample);
        }
        if (window)
            window->Present(info, sample);
    });
    // Ends early once the source leaves Starting. After 3000 ms a source still in Starting passes
    // the test below, while one that has stopped makes Run fail.
    SleepUntil([this] { return m_pSource->GetState() != State::Starting; }, kOpeningPatienceMs);
    if (IsRunning())
        return true;
    Stop();
    return false;
}

bool CCaptureGraph::Stop()
{
    if (m_pSource)
        m_pSource->Stop();
    return m_pSource != nullptr;
}

void CCaptureGraph::TearDown()
{
    Stop(); // the stream points to both
    m_pVideoWindow.reset();
    m_pCallback = nullptr;
}

void CCaptureGraph::ReleaseInterfaces()
{
    TearDown();
    m_pSource.reset();
}

bool CCaptureGraph::IsRunning() const
{
    const State state = m_pSource ? m_pSource->GetState() : State::Stopped;
    return state == State::Starting || state == State::Running;
}
