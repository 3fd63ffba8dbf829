/*
 * Sorts files into videos, pictures and the rest by their extension, and tests them against the
 * type menu's filter.
 */
#include "video/media/MediaKind.h"

#include "platform/base/Files.h"
#include "platform/base/Text.h"

MediaKind KindOf(std::string_view path)
{
    const std::string extension = ToLower(ExtensionOf(path));
    if (extension == ".avi" || extension == ".mpg" || extension == ".mpeg" || extension == ".wmv")
        return MediaKind::Video;
    if (extension == ".bmp" || extension == ".jpg" || extension == ".gif")
        return MediaKind::Picture;
    return MediaKind::None;
}

bool PassesFilter(std::string_view path, TypeFilter filter)
{
    // Works because Video and Picture have the same numbers in both enums; None is -1 and equals
    // no filter.
    return filter == TypeFilter::All || static_cast<int>(KindOf(path)) == static_cast<int>(filter);
}
