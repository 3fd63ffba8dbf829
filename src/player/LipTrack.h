// The mouth shapes of the speech that was just heard, laid out in time.
#pragma once

#include "audio/Viseme.h"
#include "player/face/Pose.h"

#include <mutex>
#include <vector>

/// The mouth for a viseme at a strength from 0 to 1. An unknown viseme is the mouth at rest.
CPose PoseOfViseme(int viseme, float strength);

/// Written by the recording thread and read by the main thread. Times are TickCount values.
class CLipTrack {
public:
    /// Visemes of earlier batches that have not begun by now are dropped.
    void OpenBatch(int64_t now);
    /// `start` counts from the opening of the batch.
    void Add(int64_t start, int64_t duration, int viseme, float strength);

    /// The mean shape over a span, so that a short viseme between two frames still shows.
    CPose MeanPose(int64_t from, int64_t to) const;

private:
    struct Shape {
        int64_t start;
        int64_t end;
        CPose pose;
    };

    mutable std::mutex m_lock; ///< guards both members
    int64_t m_nBatchTime = 0;
    std::vector<Shape> m_shapes;
};
