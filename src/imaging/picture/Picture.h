// The picture layer: pictures that are read or written a row at a time, whatever device holds them. The filtered zoom
// works on these.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

enum class PictureMode { Write = 0, Read = 1 };

/// Stands for each value of a box or window that is not known yet.
constexpr int kUndefinedWindow = -239;

struct PictureBox {
    int x0, y0, nx, ny;

    bool operator==(const PictureBox&) const = default;
};

/// Both corners lie inside.
struct PictureWindow {
    int x0, y0, x1, y1;

    PictureBox GetBox() const { return {x0, y0, x1 - x0 + 1, y1 - y0 + 1}; }
    bool operator==(const PictureWindow&) const = default;
};

struct PictureRgba {
    uint8_t red, green, blue, alpha;

    bool operator==(const PictureRgba&) const = default;
};

/// What a device does with an open picture; destroying it closes the picture. The plain rows are those of a picture
/// with one channel, the RGBA rows those of one with three. A call that does not suit the picture, or lies outside it,
/// does nothing.
class PictureProcs {
public:
    virtual ~PictureProcs() = default;

    /// The file name; empty for a picture in memory.
    virtual std::string GetName() const { return {}; }

    virtual void Clear(uint8_t) {}
    virtual void ClearRgba(PictureRgba) {}

    virtual void SetChannelCount(int) {}
    virtual int GetChannelCount() const = 0;
    virtual void SetBox(const PictureBox&) {}
    virtual PictureBox GetBox() const = 0;

    virtual void WriteRow(int y, int x0, std::span<const uint8_t> row) = 0;
    virtual void WriteRowRgba(int y, int x0, std::span<const PictureRgba> row) = 0;
    virtual void ReadRow(int y, int x0, std::span<uint8_t> row) = 0;
    virtual void ReadRowRgba(int y, int x0, std::span<PictureRgba> row) = 0;

    /// No device handles single pixels: these only say so on the standard error stream.
    void WritePixel(int x, int y, uint8_t value);
    void WritePixelRgba(int x, int y, PictureRgba value);
    bool ReadPixel(int x, int y);
    void ReadPixelRgba(int x, int y, PictureRgba& value);

    /// Moves on to the next frame; false when there is none.
    virtual bool NextPicture() { return false; }

protected:
    /// `messagePrefix` names the device in its complaints.
    explicit PictureProcs(const char* messagePrefix) : m_pMessagePrefix(messagePrefix) {}

private:
    void Complain(const char* procedure) const;

    const char* m_pMessagePrefix;
};

/// An open picture. It closes with the handle, or earlier by PictureClose.
struct Picture {
    const char* deviceName = nullptr;
    std::unique_ptr<PictureProcs> device;
};

struct PictureDevice {
    const char* name;
    /// Opens a file with a mode as for fopen. Null for a device that holds pictures in memory only.
    std::unique_ptr<PictureProcs> (*open)(const std::string& name, std::string_view mode);
};

/// "bmp" and "gif".
std::span<const PictureDevice> PictureDevices();

/// A picture in memory on the "bmp" device, which starts as a copy of the packed rows, or black when there are none.
Picture PictureOpen(int width, int height, int channels, const uint8_t* pixels, PictureMode mode);
void PictureClose(Picture& picture);

void PictureSetBox(const Picture& picture, const PictureWindow& window);
PictureWindow PictureGetBox(const Picture& picture);

/// Copies a picture in memory out as packed rows. False when it is of another device or smaller than that.
bool PictureCopyOut(const Picture& picture, int width, int height, int channels, uint8_t* pixels);
