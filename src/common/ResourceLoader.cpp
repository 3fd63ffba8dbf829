/*
 * Keeps one pair of modules for the whole process and looks a resource up in the primary, then in
 * the fallback. The Load methods differ in the finder they hand to Find; LoadImage also sets a
 * size on the icon it got.
 */
#include "common/ResourceLoader.h"

namespace {

struct Modules {
    HMODULE primary = CResourceModule::Own();
    HMODULE fallback = CResourceModule::Own();
};

Modules& TheModules()
{
    static Modules s_modules;
    return s_modules;
}

template <class Resource>
Resource Find(Resource (CResourceModule::*find)(int) const, int id)
{
    const auto from = [&](const HMODULE& module) { return module ? (*module.*find)(id) : Resource(); };
    Resource resource = from(TheModules().primary);
    // Strings and maps tell by empty() that nothing was found. A type without it, such as the
    // optional menu, is tested as a bool.
    if constexpr (requires { resource.empty(); })
        return resource.empty() ? from(TheModules().fallback) : resource;
    else
        return resource ? resource : from(TheModules().fallback);
}

} // namespace

bool CResourceLoader::LoadModule(HMODULE fallback, const std::string& library)
{
    // The old primary goes even when loading fails. It is then null, which Find passes over, so
    // the fallback serves the lookups.
    SetModules(std::move(fallback), CResourceModule::Load(library));
    return GetResourceModule() != nullptr;
}

void CResourceLoader::SetModules(HMODULE fallback, HMODULE primary)
{
    // Modules holds the primary first, while the parameters begin with the fallback.
    TheModules() = {std::move(primary), std::move(fallback)};
}

HMODULE CResourceLoader::GetResourceModule()
{
    return TheModules().primary;
}

std::string CResourceLoader::LoadString(int id)
{
    return Find(&CResourceModule::FindString, id);
}

std::optional<CMenu> CResourceLoader::LoadMenu(int id)
{
    return Find(&CResourceModule::FindMenu, id);
}

CIcon CResourceLoader::LoadIcon(int id)
{
    return Find(&CResourceModule::FindIcon, id);
}

CIcon CResourceLoader::LoadImage(int id, int width, int height)
{
    CIcon icon = LoadIcon(id);
    icon.size = {width, height};
    return icon;
}

CIcon CResourceLoader::LoadBitmap(int id)
{
    return Find(&CResourceModule::FindBitmap, id);
}

CIcon CResourceLoader::LoadCursor(int id)
{
    return Find(&CResourceModule::FindCursor, id);
}

std::map<int, std::string> CResourceLoader::LoadAccelerators(int id)
{
    return Find(&CResourceModule::FindAccelerators, id);
}
