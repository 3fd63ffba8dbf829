#include "components/capture/CaptureDeviceEnum.h"

#include "components/capture/CameraFilter.h"
#include "components/capture/OwnCameraFilter.h"
#include "components/vircam/ZQVirDev.h"
#include "platform/base/Text.h"
#include "platform/sound/RecordingDevices.h"

#include <algorithm>

namespace {

constexpr char kOtherVirtualCamera[] = "Live! Cam Virtual";
constexpr size_t kNameLength = 1023;
constexpr size_t kProductNameLength = 31;

bool IsNamed(const std::string& deviceName, const std::string& name)
{
    return EqualsNoCase(LimitCharacters(deviceName, kNameLength), name);
}

} // namespace

std::vector<std::string> CCaptureDeviceEnum::ListVideoDevices() const
{
    std::vector<std::string> names;
    for (const CameraDevice& camera : ListCameras())
        names.push_back(LimitCharacters(camera.name, kNameLength));
    return names;
}

bool CCaptureDeviceEnum::HasVideoDevice(const std::string& name) const
{
    return std::ranges::any_of(ListVideoDevices(), [&](const std::string& camera) { return IsNamed(camera, name); });
}

bool CCaptureDeviceEnum::FindRealCamera(std::string& name) const
{
    for (const std::string& camera : ListVideoDevices()) {
        if (!IsNamed(camera, kVirtualCameraName) && !IsNamed(camera, kOtherVirtualCamera)) {
            name = camera;
            return true;
        }
    }
    return false;
}

bool CCaptureDeviceEnum::FindRealMicrophone(std::string& name) const
{
    const std::vector<RecordingDevice> microphones = ListRecordingDevices(); // never the virtual one
    if (!microphones.empty())
        name = LimitCharacters(microphones.front().productName, kNameLength);
    return !microphones.empty();
}

std::unique_ptr<CCaptureFilter> CCaptureDeviceEnum::BindCaptureFilter(const std::string& name) const
{
    if (IsNamed(kVirtualCameraName, name) && CVirtualCamera::Exists())
        return std::make_unique<COwnCameraFilter>(VirtualCameraFrames());
    for (CameraDevice& camera : ListCameras()) {
        if (IsNamed(camera.name, name) && camera.capability)
            return std::make_unique<CCameraFilter>(std::move(camera));
    }
    return nullptr;
}

int CCaptureDeviceEnum::FindWaveInDevice(const std::string& name) const
{
    const std::vector<RecordingDevice> microphones = ListRecordingDevices();
    const auto found = std::ranges::find_if(microphones, [&](const RecordingDevice& microphone) {
        return EqualsNoCase(LimitCharacters(microphone.productName, kProductNameLength), name);
    });
    return found == microphones.end() ? -1 : found - microphones.begin();
}
