/*
 * Opens the chosen capture device, tries again every second while there is no filter or it is
 * lost, and passes pictures to the main thread with at most one waiting.
 */
#include "standin/FarEndPicture.h"

#include "components/capture/CaptureDeviceEnum.h"

namespace {

constexpr int kRetryMs = 1000;

} // namespace

CFarEndPicture::CFarEndPicture(std::function<void(const QImage&)> show) : m_show(std::move(show))
{
    m_retry.callOnTimeout([this] {
        if (!m_pFilter || m_pFilter->GetState() == CCaptureFilter::State::Lost)
            Open();
    });
}

void CFarEndPicture::SetDevice(const std::optional<std::string>& name)
{
    if (name == m_device)
        return;
    m_device = name;
    m_retry.stop();
    m_pFilter.reset();
    if (m_device) {
        Open();
        m_retry.start(kRetryMs);
    }
}

void CFarEndPicture::Open()
{
    const CCaptureDeviceEnum devices;
    std::string name = *m_device;
    if (name.empty() && !devices.FindRealCamera(name))
        return;
    m_pFilter = devices.BindCaptureFilter(name);
    if (m_pFilter)
        m_pFilter->Start([this](const VideoInfoHeader& info, std::span<uint8_t> pixels) { OnSample(info, pixels); });
}

void CFarEndPicture::OnSample(const VideoInfoHeader& info, std::span<const uint8_t> pixels)
{
    if (m_bPosted.exchange(true))
        return; // the window has yet to take the last one
    // This image only points into the sample's memory, so mirrored() or copy() has to make a
    // separate one before the call is queued. A positive height means that the bottom row comes
    // first, hence the flip.
    const QImage view(pixels.data(), info.width, info.Rows(), info.Stride(), QImage::Format_BGR888);
    QMetaObject::invokeMethod(this, [this, picture = info.height > 0 ? view.mirrored() : view.copy()] {
        m_bPosted = false;
        // The device may have been taken away while this call was waiting.
        if (m_device)
            m_show(picture);
    });
}
