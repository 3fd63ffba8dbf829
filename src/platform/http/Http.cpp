#include "platform/http/Http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

bool IsWebAddress(const std::string& text)
{
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == "http" || url.scheme() == "https");
}

std::string PercentEncode(const std::string& value)
{
    return QByteArray::fromStdString(value).toPercentEncoding().toStdString();
}

std::optional<std::string> HttpGet(const std::string& address, const std::string& userAgent, size_t limit,
                                   std::stop_token stop)
{
    if (!IsWebAddress(address))
        return std::nullopt;

    QNetworkRequest request(QUrl(QString::fromStdString(address)));
    request.setRawHeader("User-Agent", QByteArray::fromStdString(userAgent));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout();

    QEventLoop loop;
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(request);
    const auto wanted = static_cast<qint64>(limit);
    const auto isComplete = [&] { return reply->isFinished() || reply->bytesAvailable() >= wanted; };

    const std::stop_callback wake(stop, [&] {
        QMetaObject::invokeMethod(
            &loop, [] {}, Qt::QueuedConnection);
    });
    while (!isComplete() && !stop.stop_requested())
        loop.processEvents(QEventLoop::WaitForMoreEvents);

    constexpr int kHttpOk = 200;
    if (!isComplete() || reply->error() != QNetworkReply::NoError ||
        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute) != kHttpOk)
        return std::nullopt;
    return reply->read(wanted).toStdString();
}
