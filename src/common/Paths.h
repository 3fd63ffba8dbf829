// The program's own files and folders, content ids, and opening things with the desktop.
#pragma once

#include <string>

std::string GetExeFileName();
/// With its trailing "/".
std::string GetExeFolder();
/// A file of the program folder, whatever the case of its name.
std::string GetProgramFile(const std::string& name);

/// Created on demand; with its trailing "/".
std::string GetTempWorkFolder();

/// A folder of its own in the temporary work folder, which goes away with the object: what is made in steps is made
/// there, so that the folder where it belongs only ever holds it whole.
class CWorkFolder {
public:
    CWorkFolder();
    CWorkFolder(const CWorkFolder&) = delete;
    ~CWorkFolder();

    /// Without a name, the folder itself.
    std::string Path(const std::string& name = "") const;

private:
    std::string m_strPath;
};

/// These have no trailing "/". The models and the scripts that come with the program:
std::string GetDefaultAvatarFolder();
std::string GetDefaultEmotionFolder();
/// The user's application data, and documents. Created when missing; the documents folder is empty when that fails.
std::string GetSpecialFolder();
std::string GetMyDocumentsFolder();
/// The text before the last "/".
std::string GetParentFolder(const std::string& path);

/// Copies a model to where the player may keep it open, and removes the older copies there. That is the temporary
/// work folder while `ownModelsFolder` is empty, since nobody has signed in, and else "tmp" in the data folder.
/// Returns the copy's path or, where no copy could be made, as in a full folder, the source's own.
std::string CopyModelToTemp(const std::string& source, const std::string& ownModelsFolder,
                            const std::string& dataFolder);
/// The same for a script, whose copy's name begins with a new content id.
std::string CopyScriptToTemp(const std::string& source, const std::string& ownScriptsFolder,
                             const std::string& dataFolder);

/// A new content id: 32 upper-case hexadecimal digits.
std::string NewGuidString();

/// Opens a web address or a file, and returns at once.
void OpenWithShell(const std::string& address);
