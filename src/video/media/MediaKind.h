// What the media sub-page can play, told by a file's extension in any case.
#pragma once

#include <string_view>

enum class MediaKind { None = -1, Video = 1, Picture = 3 };
/// The numbers are also the commands of the type menu.
enum class TypeFilter { Video = 1, Picture = 3, All = 4 };

MediaKind KindOf(std::string_view path);
bool PassesFilter(std::string_view path, TypeFilter filter);
