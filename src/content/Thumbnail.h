// Gives a thumbnail browser the pictures and tips of models, scripts, packs and picture files.
#pragma once

#include "components/thumbnails/ZQFMInfo.h"
#include "platform/ui/Application.h"

#include <optional>

/// Each browser has a loader of its own, which holds one set of bitmaps at a time.
class CThumbnail final : public CZQFMDataLoader {
public:
    /// The screen's bits per pixel are asked for at every use.
    explicit CThumbnail(int (*screenDepth)() = GetScreenDepth) : m_screenDepth(screenDepth) {}

    /// A file that has no picture, such as one of an unknown kind, gives a set without pixels.
    const CBitmapSet* LoadData(const std::string& path, int width, int height) override;
    void ReleaseData() override;
    /// The display name.
    void GetTipText(const std::string& path, std::string& tip) override;

    /// IMAGE_GRAY8, to which nothing converts, for a screen that cannot show thumbnails.
    static ImageFormat FormatForDepth(int bits);
    /// `index` counts the pixels of a picture with packed rows.
    static bool SetPixel(ImageRecord* picture, int index, int red, int green, int blue, int alpha);
    static bool DrawBorder(ImageRecord* picture);

    /// These three want a picture in the screen's format. Padding centres it between grey bands.
    bool FillPicture(ImageRecord* picture, int red, int green, int blue, int alpha) const;
    bool PadToFourByThree(COwnedImage& picture) const;
    bool PadToSquare(COwnedImage& picture) const;

private:
    bool LoadThumbnail(const std::string& path, CSize size);
    bool LoadModelThumbnail(const std::string& path);
    bool LoadScriptThumbnail(const std::string& path);
    bool LoadPackThumbnail(const std::string& path);
    bool LoadBmpFile(const std::string& path);
    bool LoadJpgFile(const std::string& path) { return LoadBmpFile(path); }
    bool ScaleToBitmap(CSize size);

    ImageFormat ScreenFormat() const { return FormatForDepth(m_screenDepth()); }
    bool ConvertForScreen();
    bool PadTo(COwnedImage& picture, CSize size) const;

    int (*m_screenDepth)();
    std::optional<CBitmapSet> m_bitmaps;
    COwnedImage m_picture;
};
