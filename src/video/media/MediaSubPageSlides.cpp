#include "common/Messages.h"
#include "components/vircam/ZQVirDev.h"
#include "imaging/ImageFile.h"
#include "imaging/ImageFitting.h"
#include "imaging/ImageKernels.h"
#include "imaging/ImageResize.h"
#include "platform/base/ThreadName.h"
#include "platform/ui/Application.h"
#include "session/SkypeSession.h"
#include "video/media/MediaSubPage.h"

#include <algorithm>

namespace {

constexpr CSize kSmallestPicture = OutputSizeOf(SIZE_320x240);

COwnedImage Fitted(ImageRecord picture, CSize box, bool filtered = false)
{
    COwnedImage fitted;
    const CSize size = ShrinkToFit(SizeOf(picture), box);
    (filtered ? ImageResize : ImageResizeNearest)(&picture, size.cx, size.cy, &fitted);
    return fitted;
}

} // namespace

void CMediaSubPage::ShowPicture(const std::string& path, CSize size)
{
    size = {std::max(size.cx, kSmallestPicture.cx), std::max(size.cy, kSmallestPicture.cy)};
    COwnedImage picture;
    COwnedImage canvas;
    if (!ImageReadFile(&picture, path) || !CenterOnCanvas(Fitted(picture, size), size, canvas))
        return;
    ZQVirDev_SubmitFrame(&canvas, false);
    m_staticPreview.ShowSmoothly(canvas);
}

void CMediaSubPage::ShowLogo()
{
    if (m_transport.IsStopped() && m_transport.GetPlayingKind() != MediaKind::Picture)
        ShowPicture(m_strLogoPath);
}

void CMediaSubPage::StartSlide(const std::string& path)
{
    const CWaitCursor waitCursor;
    LoadSlide(path);
}

void CMediaSubPage::LoadSlide(const std::string& path)
{
    if (m_slideLoader.joinable())
        m_slideLoader.join();
    m_bSlideStopped = false;
    m_slideLoader = std::jthread([this, path] { SlideLoaderThread(path); });
}

void CMediaSubPage::SlideLoaderThread(const std::string& path)
{
    NameThisThread("slide-loader");
    COwnedImage slide;
    const bool read = ImageReadFile(&slide, path);
    const std::scoped_lock lock(m_slideMutex);
    m_imgSlide = std::move(slide);
    if (read)
        PostMessage(WM_MEDIA_SHOWSLIDE);
}

COwnedImage CMediaSubPage::SendSlide()
{
    const std::scoped_lock lock(m_slideMutex);
    if (!ImageIsValid(&m_imgSlide))
        return {};
    COwnedImage slide = Fitted(m_imgSlide, OutputSizeOf(m_nSizeIndex), m_pOwner->m_bHighQualityImage);
    COwnedImage canvas;
    if (!ImageConvert(&slide, IMAGE_BGR24) || !CenterOnCanvas(slide, OutputSizeOf(m_nSizeIndex), canvas))
        return {};
    if (m_pOwner->m_bVideoOutputOn)
        ZQVirDev_SubmitFrame(&canvas, false);
    return slide;
}

void CMediaSubPage::ShowSlide(bool restartTimer)
{
    const COwnedImage slide = SendSlide();
    if (!ImageIsValid(&slide))
        return;
    const CSize area = m_staticPreview.GetPictureSize();
    if (COwnedImage preview; CenterOnCanvas(Fitted(slide, area), area, preview))
        m_staticPreview.ShowFrame(preview);
    if (restartTimer)
        SetTimer(IDT_SLIDESHOW, m_pOwner->m_iRefreshTime * 1000);
}
