// Finds cameras and microphones by the names under which the system lists them, compared whole and without regard to
// case. Every call asks the system anew; whatever goes wrong comes out as not found.
#pragma once

#include "components/capture/CaptureFilter.h"

#include <memory>
#include <string>
#include <vector>

class CCaptureDeviceEnum {
public:
    /// Virtual cameras included.
    std::vector<std::string> ListVideoDevices() const;
    bool HasVideoDevice(const std::string& name) const;

    /// The first device that is not a virtual one. Without one, `name` stays as it is.
    bool FindRealCamera(std::string& name) const;
    bool FindRealMicrophone(std::string& name) const;

    /// The first camera of this name that can be used, or null. The process that offers the virtual camera gets that
    /// camera's frames directly, and so does not count as one of its readers.
    std::unique_ptr<CCaptureFilter> BindCaptureFilter(const std::string& name) const;

    /// The index of the recording device with this product name, or -1.
    int FindWaveInDevice(const std::string& name) const;
};
