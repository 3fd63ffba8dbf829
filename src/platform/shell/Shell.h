// What the desktop does for a program: opening things, and knowing its files.
#pragma once

#include <string>

/// Hands a web address or a file to the desktop's opener, and does not wait for it.
bool OpenWithDesktop(const std::string& address);

/// The user's documents folder, without a trailing "/". It need not exist.
std::string UserDocumentsFolder();

struct CFileType {
    std::string extension; ///< with its dot
    std::string description;
    std::string program; ///< the path of what opens it
    std::string icon;    ///< the path of a picture
};

/// Makes the type and its program known to the user's desktop, as a MIME type and a desktop entry.
void PublishFileType(const CFileType& type);
