// What the far end of a call would see: the client's video input, opened as any other program would open it.
#pragma once

#include "components/capture/CaptureFilter.h"

#include <QImage>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>

class CFarEndPicture : public QObject {
public:
    /// `show` is called on the main thread, and only while a device is set.
    explicit CFarEndPicture(std::function<void(const QImage&)> show);

    /// An empty name is the default camera; nothing closes the device. One that is missing is waited for.
    void SetDevice(const std::optional<std::string>& name);

private:
    void Open();
    void OnSample(const VideoInfoHeader& info, std::span<const uint8_t> pixels);

    const std::function<void(const QImage&)> m_show;
    std::optional<std::string> m_device;
    QTimer m_retry;
    std::atomic<bool> m_bPosted = false;
    std::unique_ptr<CCaptureFilter> m_pFilter;
};
