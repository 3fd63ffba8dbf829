// The registry: texts by key and value name.
//
// The machine's values are in "registry.ini" of the program folder. "VV4Skype/registry.ini" in the user's configuration
// folder overrides them and takes all writes. A section is a root and a key, such as [HKEY_CURRENT_USER\Software\X].
#pragma once

#include <optional>
#include <string>

enum HKEY { HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };

/// Where the user's file is, with its trailing "/".
std::string UserRegistryFolder();

/// An empty name stands for the key's default value.
std::optional<std::string> ReadRegistryValue(HKEY root, const std::string& key, const std::string& name);
bool WriteRegistryValue(HKEY root, const std::string& key, const std::string& name, const std::string& value);
/// Removes the user's value; the machine's cannot be removed.
bool DeleteRegistryValue(HKEY root, const std::string& key, const std::string& name);
