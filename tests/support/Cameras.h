// Cameras on the private desktop, as other programs: one that reads a camera, and one that is a web camera.
#pragma once

#include "platform/base/Files.h"
#include "platform/base/Geometry.h"
#include "support/Process.h"

#include <array>
#include <functional>
#include <ostream>

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;

    /// The default allows for a way through YUV and back.
    bool IsNear(Rgb other, int tolerance = 8) const;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& stream, Rgb color);

/// The colours in the middle of a picture's quarters: top left, top right, bottom left, bottom right.
using Quarters = std::array<Rgb, 4>;

/// What a CTestCamera shows. No turn, mirror or swap of channels leaves it the same.
constexpr Quarters kTestCameraQuarters = {{{180, 40, 20}, {30, 160, 60}, {20, 70, 170}, {110, 110, 110}}};
/// What a frame shows of a CColorWindow that fills it.
constexpr Quarters kColorWindowQuarters = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}}};

/// A frame as a reader got it, or any other picture.
struct CameraFrame {
    CSize size;
    Bytes pixels; // red, green, blue; top row first

    /// Nothing unless the file is a whole binary PPM picture.
    static std::optional<CameraFrame> Read(const std::string& path);

    Rgb At(int x, int y) const;
    Quarters GetQuarters() const;
    bool Shows(const Quarters& quarters, int tolerance = 8) const;
    bool IsBlack() const;
    /// As a PPM file, to look at.
    bool Save(const std::string& path) const;
};

CameraFrame FrameOfBgr(CSize size, int stride, const uint8_t* pixels);
/// A part of the screen as it is now.
CameraFrame ScreenFrame(const CRect& area);

/// Whether PipeWire has a camera of this name, and whether any program is linked to it.
bool CameraExists(const std::string& name);
bool CameraHasReaders(const std::string& name);
/// "640x480 at 10", as a new reader of the camera is offered it.
std::string OfferedFormat(const std::string& camera = "ZQVirCam");

/// gst-launch-1.0 reading a camera, once that exists. `format` is GStreamer's name of the pixel format to ask for.
class CCameraReader {
public:
    explicit CCameraReader(const std::string& camera = "ZQVirCam", const std::string& format = "");

    /// How many frames have arrived.
    int FrameCount() const;
    std::optional<CameraFrame> Newest() const;
    /// Waits for a frame, from now on, that `wanted` accepts. Nothing when none comes in time.
    std::optional<CameraFrame> WaitForFrame(const std::function<bool(const CameraFrame&)>& wanted = nullptr) const;
    [[nodiscard]] bool WaitToShow(const Quarters& quarters) const;

    CProcess& Process() { return *m_process; }

private:
    CTempFolder m_folder;
    std::optional<CProcess> m_process;
};

/// A web camera that shows kTestCameraQuarters, plugged in for the life of the object. The test's CMakeLists.txt must
/// say `NEEDS test_camera`.
class CTestCamera {
public:
    explicit CTestCamera(const std::string& name = "Test Camera", CSize size = {640, 480});

    CProcess& Process() { return m_process; }

private:
    CProcess m_process;
};
