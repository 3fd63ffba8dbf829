// How a thumbnail browser looks, and where its pictures come from.
#pragma once

#include "imaging/ImageRecord.h"
#include "platform/ui/Painter.h"

#include <array>
#include <string>

/// Pictures in the screen's pixel format. The browser draws the first one that has pixels.
using CBitmapSet = std::array<COwnedImage, 4>;

/// The browser reads no file itself. It calls its loader on the main thread.
class CZQFMDataLoader {
public:
    /// Null when the file cannot be read. The set is the loader's, and lasts until ReleaseData.
    virtual const CBitmapSet* LoadData(const std::string& path, int width, int height) = 0;
    virtual void ReleaseData() {}
    virtual void GetTipText(const std::string& /*path*/, std::string& /*tip*/) {}

protected:
    ~CZQFMDataLoader() = default;
};

enum class ZQFMDisplayMode {
    LargeIcons = 0,
    Icons = 1,
    List = 4, ///< small icons with the name beside them
};

class CZQFMInfo {
public:
    void SetDisplayMode(ZQFMDisplayMode mode) { m_mode = mode; }
    /// In pixels before scaling with the font. A thumbnail takes up its size plus its spacing.
    void SetIconSize(CSize list, CSize icons, CSize largeIcons) { m_sizes = {list, icons, largeIcons}; }
    void SetIconSpacing(CSize list, CSize icons, CSize largeIcons) { m_spacings = {list, icons, largeIcons}; }
    void SetBKColor(COLORREF files, COLORREF tree)
    {
        m_fileColor = files;
        m_treeColor = tree;
    }
    /// The loader must outlive the browser.
    void SetDataLoader(CZQFMDataLoader* loader) { m_pLoader = loader; }

    ZQFMDisplayMode GetDisplayMode() const { return m_mode; }
    CSize GetIconSize() const { return m_sizes[ModeIndex()]; }
    CSize GetIconSpacing() const { return m_spacings[ModeIndex()]; }
    COLORREF GetFileColor() const { return m_fileColor; }
    COLORREF GetTreeColor() const { return m_treeColor; }
    CZQFMDataLoader* GetDataLoader() const { return m_pLoader; }

private:
    size_t ModeIndex() const { return m_mode == ZQFMDisplayMode::List ? 0 : m_mode == ZQFMDisplayMode::Icons ? 1 : 2; }

    ZQFMDisplayMode m_mode = ZQFMDisplayMode::Icons;
    std::array<CSize, 3> m_sizes{};
    std::array<CSize, 3> m_spacings{};
    COLORREF m_fileColor = kColorWindow;
    COLORREF m_treeColor = kColorWindow;
    CZQFMDataLoader* m_pLoader = nullptr;
};
