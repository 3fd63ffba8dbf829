// An SVG file, and its layers as pictures.
#pragma once

#include "imaging/ImageRecord.h"
#include "platform/base/Geometry.h"

#include <memory>
#include <string>

class CDrawing {
public:
    explicit CDrawing(const std::string& path);
    ~CDrawing();

    bool HasLayer(const std::string& id) const;

    /// A 32-bit picture of the group with this id, with `area` of the view box stretched to `size`.
    struct Area {
        double x, y, width, height;
    };
    COwnedImage Layer(const std::string& id, const Area& area, CSize size) const;
    /// A 24-bit picture of the whole drawing, on the grey of the thumbnail browsers.
    COwnedImage Whole(CSize size) const;

private:
    COwnedImage Render(const char* id, const Area& area, CSize size, bool opaque) const;

    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
