#include "platform/screen/ScreenMarks.h"

#include "platform/screen/Screen.h"
#include "platform/screen/XConnection.h"

#include <array>
#include <vector>
#include <xcb/shape.h>

namespace {

constexpr int kHighlightWidth = 6;
constexpr int kRubberBandWidth = 1;
constexpr uint32_t kBlue = 0xFF0096FF, kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;
constexpr uint16_t kDotLength = 3;

/// The four sides of a rectangle, inside it.
std::array<CRect, 4> Outline(const CRect& r, int width)
{
    return {CRect{r.left, r.top, r.right, r.top + width}, CRect{r.left, r.bottom - width, r.right, r.bottom},
            CRect{r.left, r.top, r.left + width, r.bottom}, CRect{r.right - width, r.top, r.right, r.bottom}};
}

struct Visual {
    uint8_t depth = 0;
    xcb_visualid_t id = 0;
};

/// One with an alpha channel where there is one: compositors give such a window no shadow.
Visual ChooseVisual(const xcb_screen_t& screen)
{
    for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem > 0; xcb_depth_next(&depths)) {
        if (depths.data->depth == 32 && depths.data->visuals_len > 0)
            return {32, xcb_depth_visuals(depths.data)->visual_id};
    }
    return {screen.root_depth, screen.root_visual};
}

} // namespace

struct CScreenMarks::Impl {
    CXConnection x;
    Visual visual;
    xcb_colormap_t colormap = 0;
    std::vector<xcb_window_t> windows;
    std::array<xcb_window_t, 4> highlight = {};
    std::array<xcb_window_t, 4> rubberBand = {};
    std::array<xcb_window_t, 2> crossHair = {};
    xcb_pixmap_t solid = 0;
    xcb_pixmap_t dotted = 0;

    /// A chequer of two colours, so that any one row or column of it is dotted.
    xcb_pixmap_t CreateTile(uint32_t first, uint32_t second)
    {
        const xcb_pixmap_t tile = xcb_generate_id(x);
        const xcb_gcontext_t pen = xcb_generate_id(x);
        const xcb_rectangle_t all = {0, 0, 2 * kDotLength, 2 * kDotLength};
        const xcb_rectangle_t dots[] = {{0, 0, kDotLength, kDotLength},
                                        {kDotLength, kDotLength, kDotLength, kDotLength}};
        xcb_create_pixmap(x, visual.depth, tile, x.Root(), all.width, all.height);
        xcb_create_gc(x, pen, tile, XCB_GC_FOREGROUND, &second);
        xcb_poly_fill_rectangle(x, tile, pen, 1, &all);
        xcb_change_gc(x, pen, XCB_GC_FOREGROUND, &first);
        xcb_poly_fill_rectangle(x, tile, pen, std::size(dots), dots);
        xcb_free_gc(x, pen);
        return tile;
    }

    xcb_window_t NewWindowId() { return windows.emplace_back(xcb_generate_id(x)); }

    xcb_window_t CreateLine(xcb_pixmap_t tile)
    {
        const xcb_window_t line = NewWindowId();
        const uint32_t values[] = {tile, kBlack, true, colormap};
        xcb_create_window(x, visual.depth, line, x.Root(), -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visual.id,
                          XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_COLORMAP,
                          values);
        if (x.Has(xcb_shape_id))
            xcb_shape_rectangles(x, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, 0, line, 0, 0, 0, nullptr);
        return line;
    }

    void Show(xcb_window_t window, const CRect& place)
    {
        // Mapped first, out of sight: a compositor may not look at the alpha channel before then.
        xcb_map_window(x, window);
        x.PlaceOnTop(window, place);
    }

    template <size_t N>
    void ShowLines(std::array<xcb_window_t, N>& lines, const std::array<CRect, N>& places, xcb_pixmap_t tile)
    {
        if (!x.IsOpen())
            return;
        for (size_t i = 0; i < N; ++i) {
            if (!lines[i])
                lines[i] = CreateLine(tile);
            Show(lines[i], places[i]);
        }
        x.Sync();
    }
};

CScreenMarks::CScreenMarks() : m_pImpl(std::make_unique<Impl>())
{
    Impl& self = *m_pImpl;
    if (!self.x.IsOpen())
        return;

    self.visual = ChooseVisual(self.x.Screen());
    self.colormap = xcb_generate_id(self.x);
    xcb_create_colormap(self.x, XCB_COLORMAP_ALLOC_NONE, self.colormap, self.x.Root(), self.visual.id);
    self.solid = self.CreateTile(kBlue, kBlue);
    self.dotted = self.CreateTile(kBlack, kWhite);
}

CScreenMarks::~CScreenMarks()
{
    // Closing the connection would remove them too, but at some later moment.
    for (const xcb_window_t window : m_pImpl->windows)
        xcb_destroy_window(m_pImpl->x, window);
    m_pImpl->x.Sync();
}

void CScreenMarks::Shield()
{
    if (!m_pImpl->x.IsOpen())
        return;

    // Clicks that nobody listens to would go on to the desktop, where window managers open menus.
    const xcb_window_t shield = m_pImpl->NewWindowId();
    const uint32_t values[] = {true, XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE};
    xcb_create_window(m_pImpl->x, 0, shield, m_pImpl->x.Root(), -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT | XCB_CW_DONT_PROPAGATE, values);
    m_pImpl->Show(shield, DesktopRect());
    m_pImpl->x.Sync();
}

void CScreenMarks::ShowHighlight(const CRect& window)
{
    m_pImpl->ShowLines(m_pImpl->highlight, Outline(window, kHighlightWidth), m_pImpl->solid);
}

void CScreenMarks::ShowCrossHair(CPoint center)
{
    const CRect screen = DesktopRect();
    const std::array lines = {CRect{center.x, 0, center.x + 1, screen.bottom},
                              CRect{0, center.y, screen.right, center.y + 1}};
    m_pImpl->ShowLines(m_pImpl->crossHair, lines, m_pImpl->dotted);
}

void CScreenMarks::ShowRubberBand(const CRect& band)
{
    m_pImpl->ShowLines(m_pImpl->rubberBand, Outline(band, kRubberBandWidth), m_pImpl->solid);
}
