#include "platform/shell/Shell.h"

#include "platform/base/ChildProgram.h"
#include "platform/base/Files.h"
#include "platform/base/Folders.h"
#include "platform/base/Text.h"

#include <cstdlib>

namespace {

/// A desktop entry's value.
std::string EntryValue(const std::string& text)
{
    return ReplaceAll(ReplaceAll(ReplaceAll(text, "\\", "\\\\"), "\n", "\\n"), "\r", "\\r");
}

/// One argument of a desktop entry's command.
std::string EntryArgument(std::string text)
{
    for (const std::string special : {"\\", "\"", "`", "$"})
        text = ReplaceAll(text, special, "\\" + special);
    return EntryValue('"' + ReplaceAll(text, "%", "%%") + '"');
}

/// Writes a file that is not up to date, and then has the desktop's index of it rebuilt.
void Publish(const std::string& path, const std::string& content, const char* indexer, const std::string& indexed)
{
    if (ReadFileText(path) != content && CreateFolders(FolderOf(path)) && ReplaceFile(path, content))
        StartChildProgram(indexer, {indexed});
}

} // namespace

bool OpenWithDesktop(const std::string& address)
{
    return !address.empty() && StartChildProgram("xdg-open", {address.starts_with('-') ? "./" + address : address});
}

std::string UserDocumentsFolder()
{
    constexpr std::string_view kSetting = "XDG_DOCUMENTS_DIR=";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const std::string& line : Split(ReadFileText(UserConfigFolder() + "user-dirs.dirs").value_or(""), '\n'))
        if (line.starts_with(kSetting))
            return ReplaceAll(Trim(std::string_view(line).substr(kSetting.size()), "\" "), "$HOME", home);
    return JoinPath(home, "Documents");
}

void PublishFileType(const CFileType& type)
{
    const std::string name = FileNameOf(type.program);
    const std::string mimeType = "application/x-" + type.extension.substr(1);
    const std::string data = UserDataFolder();

    Publish(data + "mime/packages/" + name + ".xml",
            Format("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                   "  <mime-type type=\"%s\">\n"
                   "    <comment>%s</comment>\n"
                   "    <glob pattern=\"*%s\"/>\n"
                   "  </mime-type>\n"
                   "</mime-info>\n",
                   mimeType.c_str(), type.description.c_str(), type.extension.c_str()),
            "update-mime-database", data + "mime");
    Publish(data + "applications/" + name + ".desktop",
            Format("[Desktop Entry]\nType=Application\nName=%s\nExec=%s %%f\nIcon=%s\nMimeType=%s;\n"
                   "Categories=Network;VideoConference;\n",
                   EntryValue(name).c_str(), EntryArgument(type.program).c_str(), EntryValue(type.icon).c_str(),
                   mimeType.c_str()),
            "update-desktop-database", data + "applications");
}
