#include "imaging/object/ClassFactory.h"

#include <map>
#include <string>

namespace {

auto& Creators()
{
    static std::map<std::string, ClassFactoryMap::Creator, std::less<>> creators;
    return creators;
}

} // namespace

void ClassFactoryMap::Register(std::string_view className, Creator creator)
{
    Creators()[std::string(className)] = creator;
}

ClassFactoryMap::Creator ClassFactoryMap::Find(std::string_view className)
{
    const auto entry = Creators().find(className);
    return entry == Creators().end() ? nullptr : entry->second;
}
