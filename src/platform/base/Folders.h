// Where the program and the user's things are. Every folder ends with "/".
#pragma once

#include <string>

/// The running program's file.
std::string ProgramPath();
/// Lets a test or a tool act as the program at `path`. Call it before any thread starts.
void SetProgramPath(const std::string& path);

/// XDG_DATA_HOME and XDG_CONFIG_HOME, or their defaults. They need not exist yet.
std::string UserDataFolder();
std::string UserConfigFolder();

/// A temporary folder that only this user can enter, created on demand.
std::string PrivateTempFolder();
