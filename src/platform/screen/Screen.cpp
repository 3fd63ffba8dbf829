#include "platform/screen/Screen.h"

#include "platform/screen/XConnection.h"

#include <span>
#include <string>

namespace {

constexpr CPoint kParkedCorner = {-32000, -32000};

/// The topmost child that takes the mouse at a point of the screen; 0 when there is none.
xcb_window_t ChildAt(const CXConnection& x, xcb_window_t parent, CPoint point)
{
    const auto place =
        x.Ask(xcb_translate_coordinates, xcb_translate_coordinates_reply, x.Root(), parent, point.x, point.y);
    return place ? place->child : 0;
}

bool HasPixels(const CXConnection& x, xcb_window_t window)
{
    const auto attributes = x.Ask(xcb_get_window_attributes, xcb_get_window_attributes_reply, window);
    return attributes && attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT;
}

/// The window manager marks a program's own window, as against the decoration around it, with WM_STATE.
bool IsProgramWindow(const CXConnection& x, xcb_window_t window)
{
    constexpr std::string_view kName = "WM_STATE";
    const auto name = x.Ask(xcb_intern_atom, xcb_intern_atom_reply, true, kName.size(), kName.data());
    const auto state =
        x.Ask(xcb_get_property, xcb_get_property_reply, false, window, name ? name->atom : 0, XCB_ATOM_ANY, 0, 0);
    return state && state->type != XCB_ATOM_NONE;
}

bool IsOfClass(const CXConnection& x, xcb_window_t window, std::string_view windowClass)
{
    constexpr uint32_t kLongestName = 256;
    const auto property = x.Ask(xcb_get_property, xcb_get_property_reply, false, window, XCB_ATOM_WM_CLASS,
                                XCB_ATOM_ANY, 0, kLongestName);
    if (!property)
        return false;
    // The instance's name and the class, each with a zero behind it.
    const std::string_view names(static_cast<const char*>(xcb_get_property_value(property.get())),
                                 xcb_get_property_value_length(property.get()));
    return names.ends_with('\0' + std::string(windowClass) + '\0') && IsProgramWindow(x, window);
}

/// The child that is of that class, or has such a window at most `depth` levels inside it.
xcb_window_t ChildHoldingClass(const CXConnection& x, xcb_window_t parent, std::string_view windowClass, int depth)
{
    const auto tree = x.Ask(xcb_query_tree, xcb_query_tree_reply, parent);
    if (!tree)
        return 0;
    for (xcb_window_t child : std::span(xcb_query_tree_children(tree.get()), tree->children_len)) {
        if (IsOfClass(x, child, windowClass) || (depth > 0 && ChildHoldingClass(x, child, windowClass, depth - 1)))
            return child;
    }
    return 0;
}

} // namespace

ScreenWindow DesktopWindow()
{
    return ScreenWindow{CXConnection::Shared().Root()};
}

CRect DesktopRect()
{
    return ScreenWindowRect(DesktopWindow()).value_or(CRect{});
}

int ScreenColorDepth()
{
    const CXConnection& x = CXConnection::Shared();
    return x.IsOpen() ? x.Screen().root_depth : 0;
}

CPoint PointerOnScreen()
{
    const CXConnection& x = CXConnection::Shared();
    const auto pointer = x.Ask(xcb_query_pointer, xcb_query_pointer_reply, x.Root());
    return pointer ? CPoint{pointer->root_x, pointer->root_y} : CPoint{};
}

ScreenWindow WindowFromPoint(CPoint point)
{
    const CXConnection& x = CXConnection::Shared();
    const xcb_window_t outermost = ChildAt(x, x.Root(), point);

    xcb_window_t found = outermost ? outermost : x.Root();
    bool insideProgram = false;
    for (xcb_window_t window = outermost; window && HasPixels(x, window); window = ChildAt(x, window, point)) {
        insideProgram = insideProgram || IsProgramWindow(x, window);
        if (insideProgram)
            found = window;
    }
    return ScreenWindow{found};
}

ScreenWindow FindWindowOfClass(std::string_view windowClass)
{
    constexpr int kDecorationDepth = 2;
    const CXConnection& x = CXConnection::Shared();
    return ScreenWindow{ChildHoldingClass(x, x.Root(), windowClass, kDecorationDepth)};
}

std::optional<CRect> ScreenWindowRect(ScreenWindow window)
{
    const CXConnection& x = CXConnection::Shared();
    const auto id = static_cast<xcb_window_t>(window);
    const auto attributes = x.Ask(xcb_get_window_attributes, xcb_get_window_attributes_reply, id);
    const auto geometry = x.Ask(xcb_get_geometry, xcb_get_geometry_reply, id);
    const auto corner = x.Ask(xcb_translate_coordinates, xcb_translate_coordinates_reply, id, x.Root(), 0, 0);
    if (!attributes || !geometry || !corner)
        return std::nullopt;

    const bool shown = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    return CRect::At(shown ? CPoint{corner->dst_x, corner->dst_y} : kParkedCorner, {geometry->width, geometry->height});
}
