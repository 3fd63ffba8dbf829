#include "components/capture/CameraDevice.h"
#include "platform/base/Clock.h"

#include <list>
#include <pipewire/pipewire.h>
#include <spa/param/video/format-utils.h>
#include <spa/utils/string.h>

namespace {

constexpr int kPatienceMs = 3000;

std::string Lookup(const spa_dict* properties, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        if (const char* value = properties ? spa_dict_lookup(properties, key) : nullptr)
            return value;
    }
    return "";
}

std::optional<CameraCapability> ParseCapability(const spa_pod* format)
{
    uint32_t type = 0;
    uint32_t subtype = 0;
    if (!format || spa_format_parse(format, &type, &subtype) < 0 || type != SPA_MEDIA_TYPE_video ||
        (subtype != SPA_MEDIA_SUBTYPE_raw && subtype != SPA_MEDIA_SUBTYPE_mjpg))
        return std::nullopt;

    spa_rectangle size = {};
    if (const spa_pod_prop* sizes = spa_pod_find_prop(format, nullptr, SPA_FORMAT_VIDEO_size)) {
        uint32_t count = 0;
        uint32_t kind = 0;
        spa_pod_get_rectangle(spa_pod_get_values(&sizes->value, &count, &kind), &size); // of a choice, its default
    }
    return CameraCapability{subtype == SPA_MEDIA_SUBTYPE_mjpg ? CameraCapability::kJpeg : CameraCapability::kOtherRaw,
                            {static_cast<int>(size.width), static_cast<int>(size.height)}};
}

/// A short connection to the server, run on the caller's thread.
class CConnection {
public:
    CConnection()
    {
        pw_init(nullptr, nullptr);
        m_loop.reset(pw_loop_new(nullptr));
        m_context.reset(m_loop ? pw_context_new(m_loop.get(), nullptr, 0) : nullptr);
        m_core.reset(m_context ? pw_context_connect(m_context.get(), nullptr, 0) : nullptr);
    }

    CFileDescriptor TakeSocket() { return CFileDescriptor(m_core ? pw_core_steal_fd(m_core.get()) : -1); }

    std::vector<CameraDevice> ListCameras()
    {
        static const pw_core_events coreEvents = {
            .version = PW_VERSION_CORE_EVENTS,
            .done = [](void* self, uint32_t, int sequence) { static_cast<CConnection*>(self)->m_iAnswered = sequence; },
        };
        static const pw_registry_events registryEvents = {
            .version = PW_VERSION_REGISTRY_EVENTS,
            .global =
                [](void* self, uint32_t id, uint32_t, const char* type, uint32_t, const spa_dict* properties) {
                    if (spa_streq(type, PW_TYPE_INTERFACE_Node) &&
                        Lookup(properties, {PW_KEY_MEDIA_CLASS}) == "Video/Source")
                        static_cast<CConnection*>(self)->AskNode(id);
                },
        };
        m_pRegistry = m_core ? pw_core_get_registry(m_core.get(), PW_VERSION_REGISTRY, 0) : nullptr;
        if (!m_pRegistry)
            return {};
        m_proxies.emplace_back(reinterpret_cast<pw_proxy*>(m_pRegistry));
        pw_core_add_listener(m_core.get(), &m_coreListener, &coreEvents, this);
        pw_registry_add_listener(m_pRegistry, &m_registryListener, &registryEvents, this);
        if (AwaitAnswers()) // which nodes there are
            AwaitAnswers(); // what they say of themselves

        std::vector<CameraDevice> cameras;
        for (const Node& node : m_nodes) {
            if (!node.camera.serial.empty())
                cameras.push_back(node.camera);
        }
        return cameras;
    }

private:
    struct Node {
        spa_hook listener = {};
        CameraDevice camera;
    };

    void AskNode(uint32_t id)
    {
        static const pw_node_events events = {
            .version = PW_VERSION_NODE_EVENTS,
            .info =
                [](void* node, const pw_node_info* info) {
                    if (!(info->change_mask & PW_NODE_CHANGE_MASK_PROPS))
                        return;
                    CameraDevice& camera = static_cast<Node*>(node)->camera;
                    // The description of a V4L2 device has "(V4L2)" added to its name.
                    camera.name = Lookup(info->props, {"api.v4l2.cap.card", PW_KEY_NODE_DESCRIPTION, PW_KEY_NODE_NAME});
                    camera.path = Lookup(info->props, {"api.v4l2.path"});
                    camera.serial = Lookup(info->props, {PW_KEY_OBJECT_SERIAL});
                },
            .param =
                [](void* node, int, uint32_t, uint32_t, uint32_t, const spa_pod* format) {
                    CameraDevice& camera = static_cast<Node*>(node)->camera;
                    if (!camera.capability)
                        camera.capability = ParseCapability(format);
                },
        };
        auto* proxy =
            static_cast<pw_node*>(pw_registry_bind(m_pRegistry, id, PW_TYPE_INTERFACE_Node, PW_VERSION_NODE, 0));
        if (!proxy)
            return;
        m_proxies.emplace_back(reinterpret_cast<pw_proxy*>(proxy));
        Node& node = m_nodes.emplace_back();
        pw_node_add_listener(proxy, &node.listener, &events, &node);
        pw_node_enum_params(proxy, 0, SPA_PARAM_EnumFormat, 0, UINT32_MAX, nullptr);
    }

    /// Runs the loop until the server has answered all that was asked so far.
    bool AwaitAnswers()
    {
        const int sequence = pw_core_sync(m_core.get(), PW_ID_CORE, 0);
        const int64_t deadline = TickCount() + kPatienceMs;
        pw_loop_enter(m_loop.get());
        while (m_iAnswered != sequence && TickCount() < deadline)
            pw_loop_iterate(m_loop.get(), kPatienceMs);
        pw_loop_leave(m_loop.get());
        return m_iAnswered == sequence;
    }

    // Listeners must outlast their proxies, and proxies must end before the core.
    spa_hook m_coreListener = {};
    spa_hook m_registryListener = {};
    std::list<Node> m_nodes;
    CHandle<pw_loop, pw_loop_destroy> m_loop;
    CHandle<pw_context, pw_context_destroy> m_context;
    CHandle<pw_core, pw_core_disconnect> m_core;
    std::vector<CHandle<pw_proxy, pw_proxy_destroy>> m_proxies;
    pw_registry* m_pRegistry = nullptr;
    int m_iAnswered = -1;
};

} // namespace

std::vector<CameraDevice> ListPipeWireCameras()
{
    return CConnection().ListCameras();
}

CFileDescriptor ConnectToPipeWire()
{
    return CConnection().TakeSocket();
}
