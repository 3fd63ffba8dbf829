#include "platform/screen/ScreenBitmap.h"

#include "platform/screen/XConnection.h"

#include <span>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/shm.h>

namespace {

constexpr uint32_t kAllPlanes = ~0u;

const xcb_format_t* ScreenFormat(const CXConnection& x)
{
    const xcb_setup_t* setup = xcb_get_setup(x);
    for (const xcb_format_t& format : std::span(xcb_setup_pixmap_formats(setup), setup->pixmap_formats_len)) {
        if (format.depth == x.Screen().root_depth)
            return &format;
    }
    return nullptr;
}

/// Only a local socket can carry the memory's descriptor.
bool CanShareMemory(const CXConnection& x)
{
    sockaddr_storage address = {};
    socklen_t length = sizeof address;
    getsockname(xcb_get_file_descriptor(x), reinterpret_cast<sockaddr*>(&address), &length);
    return address.ss_family == AF_UNIX && x.Has(xcb_shm_id);
}

/// Memory that the server writes into; empty when it refuses.
class CSharedSegment {
public:
    CSharedSegment(const CXConnection& x, size_t size) : m_x(x), m_iSize(size)
    {
        const CFileDescriptor file(memfd_create("screen", MFD_CLOEXEC));
        if (!file || !CanShareMemory(x) || ftruncate(file.Get(), size) != 0)
            return;
        m_pMemory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, file.Get(), 0);
        if (m_pMemory == MAP_FAILED)
            return;

        const xcb_shm_seg_t id = xcb_generate_id(x);
        const xcb_void_cookie_t attach = xcb_shm_attach_fd_checked(x, id, dup(file.Get()), false);
        if (!CXReply<xcb_generic_error_t>(xcb_request_check(x, attach)))
            m_id = id;
    }

    CSharedSegment(const CSharedSegment&) = delete;

    ~CSharedSegment()
    {
        if (m_id) {
            xcb_shm_detach(m_x, m_id);
            m_x.Sync();
        }
        if (m_pMemory != MAP_FAILED)
            munmap(m_pMemory, m_iSize);
    }

    xcb_shm_seg_t Id() const { return m_id; }
    size_t Size() const { return m_iSize; }
    uint8_t* Memory() const { return static_cast<uint8_t*>(m_pMemory); }

private:
    const CXConnection& m_x;
    size_t m_iSize;
    void* m_pMemory = MAP_FAILED;
    xcb_shm_seg_t m_id = 0;
};

/// Rewrites the two depths whose channels are wider than those we offer: 5-6-5 and 10-10-10.
void NarrowChannels(uint8_t* pixels, size_t size, int depth)
{
    if (depth == 16) {
        for (uint16_t& pixel : std::span(reinterpret_cast<uint16_t*>(pixels), size / 2))
            pixel = (pixel >> 1 & 0x7FE0) | (pixel & 0x001F);
    } else if (depth == 30) {
        for (uint32_t& pixel : std::span(reinterpret_cast<uint32_t*>(pixels), size / 4))
            pixel = (pixel >> 6 & 0xFF0000) | (pixel >> 4 & 0xFF00) | (pixel >> 2 & 0xFF);
    }
}

} // namespace

struct CScreenBitmap::Impl {
    const CXConnection& x = CXConnection::Shared();
    std::unique_ptr<CSharedSegment> segment;
    CXReply<xcb_get_image_reply_t> sentImage;

    uint8_t* Copy(const CRect& area, size_t size)
    {
        if (!segment || segment->Size() < size)
            segment = std::make_unique<CSharedSegment>(x, size);

        if (segment->Id()) {
            const auto done =
                x.Ask(xcb_shm_get_image, xcb_shm_get_image_reply, x.Root(), area.left, area.top, area.Width(),
                      area.Height(), kAllPlanes, XCB_IMAGE_FORMAT_Z_PIXMAP, segment->Id(), 0);
            return done ? segment->Memory() : nullptr;
        }

        sentImage = x.Ask(xcb_get_image, xcb_get_image_reply, XCB_IMAGE_FORMAT_Z_PIXMAP, x.Root(), area.left, area.top,
                          area.Width(), area.Height(), kAllPlanes);
        const bool whole = sentImage && size_t(xcb_get_image_data_length(sentImage.get())) >= size;
        return whole ? xcb_get_image_data(sentImage.get()) : nullptr;
    }
};

CScreenBitmap::CScreenBitmap() : m_pImpl(std::make_unique<Impl>()) {}

CScreenBitmap::~CScreenBitmap() = default;

bool CScreenBitmap::CopyFromScreen(const CRect& area)
{
    m_pPixels = nullptr;
    const xcb_format_t* format = m_pImpl->x.IsOpen() ? ScreenFormat(m_pImpl->x) : nullptr;
    if (!format || format->bits_per_pixel < 16 || area.IsEmpty())
        return false;

    const int pad = format->scanline_pad;
    m_size = area.Size();
    m_iBitsPerPixel = format->bits_per_pixel;
    m_iStride = (m_size.cx * m_iBitsPerPixel + pad - 1) / pad * pad / 8;

    const size_t size = size_t(m_iStride) * m_size.cy;
    m_pPixels = m_pImpl->Copy(area, size);
    if (m_pPixels)
        NarrowChannels(m_pPixels, size, format->depth);
    return m_pPixels != nullptr;
}
