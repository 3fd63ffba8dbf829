// What the program asks of the machine and of the Skype client.
#pragma once

#include "platform/diagnostics/Diagnostics.h"

#include <cstdint>

/// The registry's "SkypePath", the user's before the machine's. A relative path starts at the program folder.
std::string GetSkypePath();
bool IsSkypeInstalled();

/// Version 3.0 or later. `version` is the client's own text, such as "3.2.0.152".
bool IsSkypeVersionSupported(const std::string& version);

/// The version that the diagnostics report, and else the fallback's.
MediaVersion GetDirectXVersion();
/// There is no second way to learn it: 0.0.
MediaVersion GetDirectXVersionFallback();
/// Major, minor and the letter's place in the alphabet, a byte each.
uint32_t ReadPackedDirectXVersion(const MediaVersion& version);
bool CheckDirectXVersion(const MediaVersion& version = GetDirectXVersion());

bool CheckColorDepth();
