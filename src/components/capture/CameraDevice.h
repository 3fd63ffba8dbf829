// The cameras of this machine. For this folder only; safe on any thread.
//
// The kernel and PipeWire are asked directly. GStreamer's device providers would load its plug-ins into every call,
// and the one for PipeWire crashes when cameras come and go.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/Handle.h"

#include <optional>
#include <string>
#include <vector>

struct CameraCapability {
    enum Encoding { kYuyv, kOtherRaw, kJpeg };

    Encoding encoding = kOtherRaw;
    CSize size;
};

struct CameraDevice {
    std::string name;
    std::string path;   ///< of its V4L2 device, if it has one
    std::string serial; ///< of its PipeWire node; empty for a camera that is opened by its path
    /// The first of its formats that can be decoded.
    std::optional<CameraCapability> capability;
};

/// V4L2 devices first, then the PipeWire nodes that do not stand for one of them.
std::vector<CameraDevice> ListCameras();

std::vector<CameraDevice> ListPipeWireCameras();
/// A socket for one pipewiresrc alone, so that a hung camera blocks no other. Closed when there is no server.
CFileDescriptor ConnectToPipeWire();
