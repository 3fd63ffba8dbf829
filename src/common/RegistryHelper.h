// The registry values that the program knows, and its file association.
#pragma once

#include "platform/registry/Registry.h"

/// Nothing when the value is missing or longer than 129 characters.
std::optional<std::string> QueryRegString(HKEY root, const std::string& key, const std::string& name);

/// Each text is empty when its value cannot be read.
class CRegistryHelper {
public:
    /// A machine value of the program's own key: "Product Build", "OEM", "Language ID", "Web Server".
    static std::string GetProductValue(const std::string& name);

    static std::string GetAuthoringInstallPath();
    static std::string GetAuthoringTemplatePath();
    static std::string GetAuthoringCustomPath();
    static std::string GetSharedTemplatePath();
    static std::string GetSharedCustomPath();
    static std::string GetAuthoringEditorPath();
    static bool IsAuthoringProductInstalled();

    /// The name of the preferred recording device.
    static std::string GetRecordDevice();
    static bool SetRecordDevice(const std::string& name);

    /// Values of the program's own key, the current user's or the machine's.
    static std::string GetProductKey();
    static std::string ReadProductString(const std::string& name, bool currentUser);
    static int ReadProductInt(const std::string& name, int fallback, bool currentUser);
    static bool WriteProductString(const std::string& name, const std::string& text, bool currentUser);
    static bool WriteProductInt(const std::string& name, int value, bool currentUser);
    static bool DeleteProductValue(const std::string& name, bool currentUser);
};

/// Makes the program open files with the extension, in the registry and on the desktop. `folder` ends with "/".
bool RegisterFileAssociation(const std::string& folder, const std::string& exe, const std::string& extension);
