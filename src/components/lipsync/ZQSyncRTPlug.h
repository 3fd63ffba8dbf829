// The real-time lip-sync analyser: one block of speech in, its mouth shapes out. It never waits for later sound.
//
// For each block: ProcessAudio, GetResult and, for a result other than 0, GetVisemes. One thread uses it at a time.
#pragma once

#include "components/lipsync/LoudnessMeter.h"

#include <memory>
#include <vector>

class CPhoneDecoder;

/// Times are milliseconds from the start of the block.
struct VisemeEntry {
    uint16_t viseme;
    uint32_t start;
    uint32_t end;
    uint16_t strength;
};

struct VisemeResult {
    VisemeEntry entries[11000];
    uint16_t count;
};
static_assert(sizeof(VisemeEntry) == 16 && sizeof(VisemeResult) == 176004);

class CZQSyncRTPlug {
public:
    /// The only sound that it takes: 16 kHz and 16 bits, with one channel (upper half) of PCM (lower half).
    static constexpr int kMonoPcm = 0x10001;
    /// The strength of sound at the full level, with kParamStrength at 100.
    static constexpr int kFullStrength = 68;

    /// The values are ints.
    enum Param {
        kParamStrength = 0,  ///< percent
        kParamFullLevel = 3, ///< the level, in dB of full scale, from which a viseme has its full strength
    };

    struct Options {
        /// Added to every time.
        int delayMs = 0;
        /// A 16.16 factor on every strength.
        int gain = 65536;
        int restStrength = 0;
        /// Once the mouth has come to rest, silence gives no result.
        bool skipSilence = true;
    };

    /// Gives the viseme number of a phoneme symbol.
    using Lookup = int (*)(const char* symbol);

    CZQSyncRTPlug();
    ~CZQSyncRTPlug();

    /// Loads the speech model. Without one the mouth only opens with the loudness.
    void Initialize();
    void Uninitialize();

    /// With another frame rate than kLipFramesPerSecond or another format than kMonoPcm, blocks give no result.
    void Configure(int framesPerSecond, int largestBlockBytes, int format);
    void SetParam(int id, const void* value, int size);

    /// The block is a whole number of frames.
    void ProcessAudio(const int16_t* samples, int bytes);
    /// Writes the handle of the latest block's visemes, or 0, and gives their number.
    int GetResult(int* result) const;
    /// Only the latest handle is good; any other gives no visemes.
    void GetVisemes(int result, VisemeResult* table, Lookup lookup) const;

    Options m_options;

private:
    /// Frames that share a phone.
    struct Stretch {
        char phone;
        int firstFrame;
        int endFrame;
        double level;
    };

    char Settle(char phone, const FrameLoudness& loudness);
    int StrengthOf(const Stretch& stretch) const;

    int m_iLargestBlock = 0;
    int m_iStrengthPercent = 100;
    int m_iFullLevel = 0;

    std::unique_ptr<CPhoneDecoder> m_pDecoder;
    CLoudnessMeter m_meter;
    std::vector<FrameLoudness> m_loudness;
    char m_shownPhone;

    std::vector<Stretch> m_stretches;
    int m_iResult = 0;
};
