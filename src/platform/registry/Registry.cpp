#include "platform/registry/Registry.h"

#include "platform/base/Files.h"
#include "platform/base/Folders.h"
#include "platform/base/Text.h"
#include "platform/registry/IniFile.h"

namespace {

std::string MachineFile()
{
    return FindIgnoringCase(FolderOf(ProgramPath()) + "registry.ini");
}

std::string UserFile()
{
    return UserRegistryFolder() + "registry.ini";
}

std::string SectionOf(HKEY root, const std::string& key)
{
    constexpr const char* kRootNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"};
    return std::string(kRootNames[root]).append("\\").append(Trim(key, "\\"));
}

std::string IniKeyOf(const std::string& name)
{
    return name.empty() ? "@" : name;
}

} // namespace

std::string UserRegistryFolder()
{
    return UserConfigFolder() + "VV4Skype/";
}

std::optional<std::string> ReadRegistryValue(HKEY root, const std::string& key, const std::string& name)
{
    const std::optional<std::string> own = ReadIniValue(UserFile(), SectionOf(root, key), IniKeyOf(name));
    return own ? own : ReadIniValue(MachineFile(), SectionOf(root, key), IniKeyOf(name));
}

bool WriteRegistryValue(HKEY root, const std::string& key, const std::string& name, const std::string& value)
{
    return CreateFolders(FolderOf(UserFile())) &&
           WriteIniValue(UserFile(), SectionOf(root, key), IniKeyOf(name), value);
}

bool DeleteRegistryValue(HKEY root, const std::string& key, const std::string& name)
{
    return WriteIniValue(UserFile(), SectionOf(root, key), IniKeyOf(name), std::nullopt);
}
