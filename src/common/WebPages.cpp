#include "common/WebPages.h"

#include "common/LanguageTable.h"
#include "common/Paths.h"
#include "common/RegistryHelper.h"
#include "common/ResourceLoader.h"
#include "platform/base/Text.h"

std::string GetWebServer()
{
    std::string server = CRegistryHelper::GetProductValue("Web Server");
    server.erase(server.find_last_not_of('/') + 1);
    return server.empty() || server.find("://") != server.npos ? server : "https://" + server;
}

std::string GetGuidePath()
{
    return GetProgramFile("guide.html");
}

std::string GetWebPageAddress(int stringId, int languageId)
{
    std::string path = CResourceLoader::LoadString(stringId);
    if (path.empty())
        return {};
    FormatInPlace(path, languageId);
    const std::string server = GetWebServer();
    return server.empty() ? GetGuidePath() : LimitCharacters(server + path, kMaxUrlLength);
}

void OpenWebPage(int stringId, int languageId)
{
    OpenWithShell(GetWebPageAddress(stringId, languageId));
}
