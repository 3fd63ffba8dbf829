// Values in INI files. Sections and keys match without regard to case. Every call reads the file anew, and a write
// keeps all its other lines and replaces it in one step.
#pragma once

#include <optional>
#include <string>

/// Without the blanks around the value, and without one pair of quotes around it.
std::optional<std::string> ReadIniValue(const std::string& path, const std::string& section, const std::string& key);

/// No value removes the key. A line break in a value is stored as a blank.
bool WriteIniValue(const std::string& path, const std::string& section, const std::string& key,
                   const std::optional<std::string>& value);
