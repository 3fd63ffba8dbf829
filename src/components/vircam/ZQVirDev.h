// The virtual video device: the camera through which other programs get our picture.
//
// Sources call the three functions, from any thread and at any time. The device keeps the newest frame and sends it at
// the output rate, fitted into the output size; it starts black, at 320x240 and 20 frames a second. Other programs see
// it for as long as a CVirtualCamera exists.
#pragma once

#include <cstdint>

class CFrameStore;
struct ImageRecord;

constexpr char kVirtualCameraName[] = "ZQVirCam";

void ZQVirDev_SetOutputSize(uint32_t width, uint32_t height);
void ZQVirDev_SetOutputFPS(double framesPerSecond);
/// Copies the frame, of any size. `bottomUp` tells that its first stored row is the bottom of the picture.
void ZQVirDev_SubmitFrame(const ImageRecord* frame, bool bottomUp);

/// The device's frames, for a reader inside this process.
CFrameStore& VirtualCameraFrames();

/// Offers the device as a PipeWire node, and through the v4l2loopback device of its name where there is one. Warns
/// when there is neither. A process has at most one.
class CVirtualCamera {
public:
    CVirtualCamera();
    CVirtualCamera(const CVirtualCamera&) = delete;
    ~CVirtualCamera();

    /// Whether this process is the one that offers the device.
    static bool Exists();
};
