// Mouth shapes, and the face that the lip-sync driver shows them on.
#pragma once

#include <cstdint>

/// The numbers of Viseme.txt.
enum Viseme : int16_t {
    kVisemeRest = 0,
    kVisemeClosed = 1, ///< "map", "bee": lips pressed together
    kVisemeOpen = 2,   ///< "father", "cat", "my"
    kVisemeRound = 3,  ///< "boot", "go", "we"
    kVisemeSpread = 4, ///< "see", "bed", "yes"
    kVisemeNarrow = 5, ///< the other consonants: lips a little apart, teeth nearly together
    kVisemeCount
};

/// What the lip-sync driver needs of the avatar player.
class CLipSyncTarget {
public:
    /// The property that switches real-time lip sync on (1) and off (0).
    static constexpr long kLipSyncProperty = 0;
    /// The kind of `Visual` that is a mouth shape.
    static constexpr short kMouthTrack = 6;
    /// The start, and the viseme, of the `Visual` that opens a batch.
    static constexpr short kNewBatch = -1;
    static constexpr short kFullStrength = 255;

    /// Called on the main thread.
    virtual int ExProperty(long id, long value) = 0;

    /// Called on the recording thread, so it must not block. Every 100 ms of speech comes as one batch: first
    /// (kNewBatch, 0, kMouthTrack, kNewBatch, kFullStrength), which clears the visemes before it, then the visemes in
    /// order and without gaps. `start` and `duration` are milliseconds, counted from the opening of the batch.
    /// Strength goes from 0 to kFullStrength and follows the loudness. In silence no batch comes at all.
    virtual int Visual(long start, long duration, short track, short viseme, short strength) = 0;

protected:
    ~CLipSyncTarget() = default;
};
