// One GStreamer pipeline from a file to decoded samples, which it delivers by the clock. For source files only.
#pragma once

#include "platform/gstreamer/GstHandles.h"

#include <atomic>
#include <condition_variable>
#include <gst/app/gstappsink.h>
#include <mutex>

class CDecoder {
public:
    /// Called on the pipeline's threads, until the decoder is destroyed.
    class CReceiver {
    public:
        /// BGRx with square pixels.
        virtual void OnPicture(GstSample* sample) = 0;
        /// 16-bit stereo at 48 kHz.
        virtual void OnSound(GstSample* sample) = 0;
        virtual void OnEnd(bool broken) = 0;

    protected:
        ~CReceiver() = default;
    };

    /// Waits until the first samples are decoded, and holds them back. Null when there are none.
    static std::unique_ptr<CDecoder> Open(const std::string& path, bool withPicture, CReceiver& receiver);
    ~CDecoder();

    /// The samples that are held back after Open; null for a stream that the file lacks.
    GstSample* FirstPicture() const { return m_picture.first.get(); }
    GstSample* FirstSound() const { return m_sound.first.get(); }

    void Run(bool running);
    bool IsRunning() const { return m_bRunning; }
    /// Whether it has neither run nor sought.
    bool IsAtStart() const { return !m_bStarted && !m_bSought; }
    bool Seek(double seconds);
    bool IsSeeking() const;
    double GetLength() const;

private:
    struct Branch {
        GstHandle<GstElement> sink; ///< guarded by m_mutex
        GstSampleHandle first;
    };

    explicit CDecoder(CReceiver& receiver) : m_receiver(receiver) {}

    bool Preroll(const std::string& path, bool withPicture);
    void AddBranch(GstPad* pad);
    void EndBranches();
    bool AwaitBranches();
    void OnMessage(GstMessage* message);
    template <void (CReceiver::*Handler)(GstSample*)>
    static GstFlowReturn Deliver(GstAppSink* sink, void* decoder);

    CReceiver& m_receiver;
    std::mutex m_mutex;
    Branch m_picture;
    Branch m_sound;
    bool m_bBranchesKnown = false; ///< guarded by m_mutex; also set when there will be none
    std::condition_variable m_branchesKnown;
    bool m_bRunning = false;
    bool m_bSought = false;
    std::atomic<bool> m_bStarted = false;
    std::atomic<bool> m_bEnded = false;
    GstPipelineHandle m_pipeline;
};

/// Seconds from the start of the file.
double TimeOf(GstSample* sample);
