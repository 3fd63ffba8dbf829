// Where a test lives: its folders, and the project's files.
#pragma once

#include <string>

/// A path in the checkout, and one in the built program folder.
std::string SourcePath(const std::string& relative);
std::string ProgramFolderPath(const std::string& name);

/// A fresh folder that goes away with the object.
class CTempFolder {
public:
    CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    ~CTempFolder();

    /// Without a name, the folder itself with its trailing "/".
    std::string Path(const std::string& name = "") const { return m_strPath + name; }
    /// Writes a file, with the folders above it, and returns its path.
    std::string Write(const std::string& name, std::string_view content) const;

private:
    std::string m_strPath;
};

/// Cuts this process off from the user's desktop, sound and files; `home` takes their place.
void LeaveUserDesktop(const CTempFolder& home);
