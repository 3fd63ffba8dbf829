/*
 * Fetches a page over http or https, or reads it from disk, and shows it as rich text whose
 * pictures arrive later. Navigate hands an address to the view, which loads and decodes the page;
 * laying it out makes the document ask for its pictures, and each is fetched in turn. Answers are
 * tied to the visit object that was current when their request went out, so opening another page
 * drops those still on their way. The outcome is posted to one of the caller's two events.
 */
#include "platform/web/WebBrowser.h"

#include "platform/base/Files.h"
#include "platform/ui/Toolkit.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringDecoder>
#include <QTextBrowser>

namespace {

// 8,388,608 bytes, for the page and for each picture separately.
constexpr qint64 kLargestDownload = 8 << 20;

bool IsOnTheWeb(const QUrl& url)
{
    return url.scheme() == "http" || url.scheme() == "https";
}

/// Never answers "not found": the toolkit would then look for the name among the local files.
class CWebDocument : public QTextDocument {
public:
    CWebDocument(QObject* parent, std::function<void(const QUrl&)> wantPicture)
        : QTextDocument(parent), m_wantPicture(std::move(wantPicture))
    {
    }

protected:
    QVariant loadResource(int type, const QUrl& url) override
    {
        if (type != ImageResource)
            return QString(" ");
        QImage nothing(1, 1, QImage::Format_ARGB32);
        nothing.fill(Qt::transparent);
        // The blank is stored under the address, so a later layout finds it and does not ask for
        // the picture again.
        addResource(type, url, nothing);
        m_wantPicture(url);
        return nothing;
    }

private:
    std::function<void(const QUrl&)> m_wantPicture;
};

class CPageView : public QTextBrowser {
public:
    explicit CPageView(std::function<void(bool loaded)> report) : m_report(std::move(report))
    {
        setDocument(new CWebDocument(this, [this](const QUrl& url) { FetchPicture(url); }));
        setFrameShape(NoFrame);
        // Links go through Follow instead, which lets only web addresses and jumps within the page
        // through.
        setOpenLinks(false);
        connect(this, &QTextBrowser::anchorClicked, [this](const QUrl& link) { Follow(link); });
    }

    void Open(const std::string& address)
    {
        // Replacing the visit cuts the connections that would have delivered the earlier page's
        // answers.
        m_pVisit = std::make_unique<QObject>();
        if (const QUrl url(ToQt(address)); IsOnTheWeb(url))
            Fetch(url,
                  [this](const QUrl& at, const QByteArray& page, bool ok) { ok ? Show(at, page) : m_report(false); });
        else if (const std::optional<std::string> page = ReadFileText(address))
            Show({}, QByteArray::fromStdString(*page));
        else
            m_report(false);
    }

private:
    void Follow(const QUrl& link)
    {
        // A bare fragment is tested before it is resolved: joined to the base it would be a web
        // address, and the page would load again.
        if (link.toString().startsWith('#'))
            scrollToAnchor(link.fragment());
        else if (const QUrl url = document()->baseUrl().resolved(link); IsOnTheWeb(url))
            Open(url.toString(QUrl::FullyEncoded).toStdString());
    }

    void Show(const QUrl& url, const QByteArray& page)
    {
        document()->clear();
        // Empty for a page from disk, so its relative links and pictures never become web
        // addresses.
        document()->setBaseUrl(url);
        setHtml(QStringDecoder(QStringDecoder::encodingForHtml(page).value_or(QStringDecoder::Utf8))(page));
        m_report(true);
    }

    void FetchPicture(const QUrl& url)
    {
        if (!IsOnTheWeb(url))
            return;
        Fetch(url, [this, url](const QUrl&, const QByteArray& bytes, bool ok) {
            // Only formats that cannot name another file.
            for (const char* format : {"png", "jpeg", "gif"}) {
                if (const QImage picture = QImage::fromData(bytes, format); ok && !picture.isNull()) {
                    document()->addResource(QTextDocument::ImageResource, url, picture);
                    // The picture rarely has the 1 by 1 size of the blank, so the text must be
                    // laid out again.
                    document()->markContentsDirty(0, document()->characterCount());
                }
            }
        });
    }

    void Fetch(const QUrl& url, std::function<void(const QUrl& at, const QByteArray& body, bool ok)> done)
    {
        if (!m_pNetwork)
            m_pNetwork = new QNetworkAccessManager(this);
        QNetworkRequest request(url);
        request.setTransferTimeout();
        QNetworkReply* reply = m_pNetwork->get(request);
        // Counts what has arrived, so it needs no declared length. The abort finishes the reply
        // with an error, like any other failure.
        connect(reply, &QNetworkReply::downloadProgress, [reply](qint64 received) {
            if (received > kLargestDownload)
                reply->abort();
        });
        connect(reply, &QNetworkReply::finished, m_pVisit.get(), [reply, done] {
            // Redirects can change the address, so the final one is checked too.
            const bool ok = reply->error() == QNetworkReply::NoError && IsOnTheWeb(reply->url());
            done(reply->url(), ok ? reply->readAll() : QByteArray(), ok);
        });
        // Bound to the reply and not to the visit, so the reply is freed even when nobody waits
        // for it.
        connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    }

    std::function<void(bool loaded)> m_report;
    QNetworkAccessManager* m_pNetwork = nullptr;
    std::unique_ptr<QObject> m_pVisit; ///< answers to an earlier page's requests are lost with it
};

} // namespace

bool CWebBrowser2::Create(CWnd* parent, const CRect& rect, int id, Events events)
{
    // The view needs the callback before there is a handle, so both share a cell that is filled in
    // after Attach.
    const auto window = std::make_shared<HWND>();
    const auto report = [=](bool loaded) {
        PostTask(*window, loaded ? events.documentComplete : events.navigateError);
    };
    if (!Attach(new CPageView(report), parent, id))
        return false;
    *window = GetSafeHwnd();
    MoveWindow(rect);
    ShowWindow(SW_SHOW);
    return true;
}

void CWebBrowser2::Navigate(const std::string& address)
{
    if (auto* view = static_cast<CPageView*>(GetWidget()))
        view->Open(address);
}
