/*
 * Reads and writes text values under a few fixed registry keys. The reads pass through
 * QueryRegString, which turns an overlong value into a missing one; its callers then put an empty
 * text or a fallback in its place. The program's own key is kept apart for the user and for the
 * machine: the currentUser flag picks one root, and the other is not consulted. The file
 * association goes to the registry first and is then published to the desktop.
 */
#include "common/RegistryHelper.h"

#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/shell/Shell.h"

namespace {

constexpr size_t kLongestValue = 129;

constexpr char kProductKey[] = R"(Software\Corvantile\Vivimorph for Skype Plug-in\2.0)";
constexpr char kAuthoringKey[] = R"(Software\Corvantile\Vivimorph\4.0)";
constexpr char kSharedKey[] = R"(Software\Corvantile\Shared Data)";
constexpr char kSoundMapperKey[] = R"(Software\Microsoft\MultiMedia\Sound Mapper\)";

HKEY RootFor(bool currentUser)
{
    return currentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

std::string MachineValue(const char* key, const std::string& name)
{
    return QueryRegString(HKEY_LOCAL_MACHINE, key, name).value_or("");
}

} // namespace

std::optional<std::string> QueryRegString(HKEY root, const std::string& key, const std::string& name)
{
    const std::optional<std::string> value = ReadRegistryValue(root, key, name);
    // The value is compared with itself cut to the limit. 129 characters come back whole; 130 give
    // nothing, rather than a shortened path or name that means something else.
    return value && LimitCharacters(*value, kLongestValue) == *value ? value : std::nullopt;
}

std::string CRegistryHelper::GetProductValue(const std::string& name)
{
    return MachineValue(kProductKey, name);
}

std::string CRegistryHelper::GetAuthoringInstallPath()
{
    return MachineValue(kAuthoringKey, "Install Path");
}

std::string CRegistryHelper::GetAuthoringTemplatePath()
{
    return MachineValue(kAuthoringKey, "Template Data");
}

std::string CRegistryHelper::GetAuthoringCustomPath()
{
    return MachineValue(kAuthoringKey, "Custom Data");
}

std::string CRegistryHelper::GetSharedTemplatePath()
{
    return MachineValue(kSharedKey, "Template Data");
}

std::string CRegistryHelper::GetSharedCustomPath()
{
    return MachineValue(kSharedKey, "Custom Data");
}

std::string CRegistryHelper::GetAuthoringEditorPath()
{
    return FindIgnoringCase(GetAuthoringInstallPath() + "/VV Program/VVIEMain.exe");
}

bool CRegistryHelper::IsAuthoringProductInstalled()
{
    return FileExists(GetAuthoringEditorPath());
}

std::string CRegistryHelper::GetRecordDevice()
{
    return QueryRegString(HKEY_CURRENT_USER, kSoundMapperKey, "Record").value_or("");
}

bool CRegistryHelper::SetRecordDevice(const std::string& name)
{
    return WriteRegistryValue(HKEY_CURRENT_USER, kSoundMapperKey, "Record", name);
}

std::string CRegistryHelper::GetProductKey()
{
    return kProductKey;
}

std::string CRegistryHelper::ReadProductString(const std::string& name, bool currentUser)
{
    return QueryRegString(RootFor(currentUser), kProductKey, name).value_or("");
}

int CRegistryHelper::ReadProductInt(const std::string& name, int fallback, bool currentUser)
{
    const std::optional<std::string> text = QueryRegString(RootFor(currentUser), kProductKey, name);
    // The fallback stands in for a missing or overlong value only. A text that is there, even an
    // empty one, goes to ParseInt.
    return text ? ParseInt(*text) : fallback;
}

bool CRegistryHelper::WriteProductString(const std::string& name, const std::string& text, bool currentUser)
{
    return WriteRegistryValue(RootFor(currentUser), kProductKey, name, text);
}

bool CRegistryHelper::WriteProductInt(const std::string& name, int value, bool currentUser)
{
    // Stored as decimal text, 60 as "60", which is the form that ReadProductInt parses.
    return WriteProductString(name, std::to_string(value), currentUser);
}

bool CRegistryHelper::DeleteProductValue(const std::string& name, bool currentUser)
{
    return DeleteRegistryValue(RootFor(currentUser), kProductKey, name);
}

bool RegisterFileAssociation(const std::string& folder, const std::string& exe, const std::string& extension)
{
    const std::string progId = "VivimorphForSkype.Content";
    // With folder "/opt/vv/" and exe "vv.exe" this is "/opt/vv/vv.exe" "%1", quotes included. They
    // keep a path with spaces one argument, and the shell puts the opened file in the place of %1.
    const std::string command = '"' + folder + exe + R"(" "%1")";
    const std::string userKey = R"(Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\)" + extension;

    WriteRegistryValue(HKEY_CURRENT_USER, userKey, "Application", exe);
    // Explorer's list holds programs under one-letter names, and MRUList gives their order by
    // those letters, so the "a" must be the same in both lines.
    WriteRegistryValue(HKEY_CURRENT_USER, userKey + R"(\OpenWithList)", "a", exe);
    WriteRegistryValue(HKEY_CURRENT_USER, userKey + R"(\OpenWithList)", "MRUList", "a");
    WriteRegistryValue(HKEY_CLASSES_ROOT, R"(Applications\)" + exe + R"(\shell\open\command)", "", command);
    // The extension names the ProgID and the ProgID holds the command, so both lines must use the
    // same id.
    WriteRegistryValue(HKEY_CLASSES_ROOT, extension, "", progId);
    WriteRegistryValue(HKEY_CLASSES_ROOT, progId + R"(\shell\Open\Command)", "", command);

    PublishFileType({extension, "Vivimorph content package", folder + exe, folder + "res/icons/128-program.svg"});
    return true;
}
