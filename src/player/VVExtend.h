// The script player of the import: previews an emotion in a small window of its own, and exports it. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

class CVVExtendInterface {
public:
    virtual ~CVVExtendInterface() = default;

    virtual void OnPlay() {}
    /// With every frame: the time in the script, in milliseconds.
    virtual void OnProgress(uint32_t /*time*/) {}
    /// The preview has reached its end,
    virtual void OnEof() {}
    /// or was stopped before that.
    virtual void OnPause() {}
};

/// Every call fails before Initialize and after Finalize.
class CVVExtend {
public:
    /// What Initialize is asked for.
    static constexpr int kForExport = 3;
    static constexpr int kForPreview = 11;

    CVVExtend();
    virtual ~CVVExtend();

    /// The last three arguments are reserved.
    bool Initialize(int purpose, const char*, int, const char*);
    bool Finalize();
    void SetInterface(CVVExtendInterface* listener);

    /// Loads the script; after a failure there is none. Stops a preview.
    bool LoadTPS(const char* path);
    /// Loads the model on which scripts are previewed.
    bool LoadTJM(const char* path);
    /// In milliseconds, like the range of Play.
    uint32_t GetTotalTime() const;

    /// Shows the preview beside the active window, with its sound. OnEof follows also when there is nothing to play.
    bool Play(uint32_t start, uint32_t end);
    bool Stop();

    /// Writes the script in the second generation, without its texts, and in one step. Its thumbnail becomes a JPEG of
    /// at most `maxSide` pixels and that quality, its sound mono 16-bit at `sampleRate`. The other two are reserved.
    bool ExportTPS(const char* target, uint32_t maxSide, int quality, int, uint32_t sampleRate, uint32_t);

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl; ///< exists between Initialize and Finalize
    CVVExtendInterface* m_pListener = nullptr;
};
