#include "Drawing.h"

#include "Description.h"
#include "imaging/ImageKernels.h"
#include "platform/base/Handle.h"

#include <librsvg/rsvg.h>

namespace {

/// Cairo's colours are multiplied by alpha, and a stored picture's are not.
void DivideByAlpha(ImageRecord& image)
{
    for (uint8_t* pixel = image.data; pixel < image.data + image.height * image.stride; pixel += 4)
        if (const int alpha = pixel[3])
            for (int byte = 0; byte < 3; ++byte)
                pixel[byte] = (pixel[byte] * 255 + alpha / 2) / alpha;
}

} // namespace

struct CDrawing::Impl {
    std::string path;
    CHandle<RsvgHandle, g_object_unref> svg;
    RsvgRectangle viewBox{};
};

CDrawing::CDrawing(const std::string& path) : m_pImpl(new Impl{path})
{
    m_pImpl->svg.reset(rsvg_handle_new_from_file(path.c_str(), nullptr));
    Require(m_pImpl->svg != nullptr, "cannot read " + path);
    gboolean hasViewBox = false;
    rsvg_handle_get_intrinsic_dimensions(m_pImpl->svg.get(), nullptr, nullptr, nullptr, nullptr, &hasViewBox,
                                         &m_pImpl->viewBox);
    Require(hasViewBox, path + " has no view box");
}

CDrawing::~CDrawing() = default;

bool CDrawing::HasLayer(const std::string& id) const
{
    return rsvg_handle_has_sub(m_pImpl->svg.get(), ("#" + id).c_str());
}

COwnedImage CDrawing::Layer(const std::string& id, const Area& area, CSize size) const
{
    return Render(("#" + id).c_str(), area, size, false);
}

COwnedImage CDrawing::Whole(CSize size) const
{
    COwnedImage image = Render(nullptr, {0, 0, m_pImpl->viewBox.width, m_pImpl->viewBox.height}, size, true);
    ImageConvert(&image, IMAGE_BGR24);
    return image;
}

COwnedImage CDrawing::Render(const char* id, const Area& area, CSize size, bool opaque) const
{
    COwnedImage image;
    Require(ImageCreate(&image, size.cx, size.cy, IMAGE_BGRA32), "no room for " + m_pImpl->path);
    const CHandle<cairo_surface_t, cairo_surface_destroy> surface(
        cairo_image_surface_create_for_data(image.data, CAIRO_FORMAT_ARGB32, size.cx, size.cy, image.stride));
    const CHandle<cairo_t, cairo_destroy> cairo(cairo_create(surface.get()));
    if (opaque) {
        constexpr double kGrey = 200 / 255.0;
        cairo_set_source_rgb(cairo.get(), kGrey, kGrey, kGrey);
        cairo_paint(cairo.get());
    }
    cairo_scale(cairo.get(), size.cx / area.width, size.cy / area.height);
    cairo_translate(cairo.get(), -area.x, -area.y);
    Require(rsvg_handle_render_layer(m_pImpl->svg.get(), cairo.get(), id, &m_pImpl->viewBox, nullptr),
            "cannot draw " + m_pImpl->path + (id ? id : ""));
    cairo_surface_flush(surface.get());
    DivideByAlpha(image);
    return image;
}
