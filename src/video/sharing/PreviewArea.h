// The small picture on a sub-page that shows what is being sent. Main thread only.
#pragma once

#include "imaging/ImageRecord.h"
#include "platform/ui/Controls.h"

class CPreviewArea : public CStatic {
public:
    /// What a picture is scaled to before it is shown.
    CSize GetPictureSize() const { return GetClientRect().Size(); }

    /// Both stretch a 24- or 32-bit picture over the area: the first by nearest neighbour, the second filtered.
    void ShowFrame(ImageRecord frame, bool bottomUp = false);
    void ShowSmoothly(ImageRecord picture);
    /// Shows black.
    void ClearPreview();

protected:
    void PreSubclassWindow() override { SetCursor(Cursor::Hand); }

private:
    void CopyToPreview(const ImageRecord& picture, bool bottomUp);
};
