// The microphones that can be recorded from.
#pragma once

#include <string>
#include <vector>

/// The virtual microphone carries the program's own output. Recording it would be feedback, so it is never listed.
constexpr const char* kVirtualMicrophone = "ZQVirAudio";

struct RecordingDevice {
    /// What the sound server calls it.
    std::string id;
    /// What the user sees.
    std::string productName;
};

/// A device's index is its place in this list, and the user's default comes first. Empty without a sound server.
std::vector<RecordingDevice> ListRecordingDevices();
