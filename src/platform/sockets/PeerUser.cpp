#include "platform/sockets/PeerUser.h"

#include "platform/base/Handle.h"

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>

// TCP has no credentials, but the other end is a socket of this machine, and the kernel says who made it.
std::optional<uid_t> FindPeerUser(int connection)
{
    sockaddr_in ours{};
    sockaddr_in theirs{};
    socklen_t size = sizeof ours;
    if (getsockname(connection, reinterpret_cast<sockaddr*>(&ours), &size) != 0 ||
        getpeername(connection, reinterpret_cast<sockaddr*>(&theirs), &size) != 0)
        return std::nullopt;

    const struct {
        nlmsghdr header;
        inet_diag_req_v2 body;
    } question{{.nlmsg_len = sizeof question, .nlmsg_type = SOCK_DIAG_BY_FAMILY, .nlmsg_flags = NLM_F_REQUEST},
               {.sdiag_family = AF_INET,
                .sdiag_protocol = IPPROTO_TCP,
                .id = {.idiag_sport = theirs.sin_port,
                       .idiag_dport = ours.sin_port,
                       .idiag_src = {theirs.sin_addr.s_addr},
                       .idiag_dst = {ours.sin_addr.s_addr},
                       .idiag_cookie = {INET_DIAG_NOCOOKIE, INET_DIAG_NOCOOKIE}}}};
    struct {
        nlmsghdr header;
        inet_diag_msg body;
    } answer{};

    const CFileDescriptor kernel(socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG));
    if (send(kernel.Get(), &question, sizeof question, 0) < 0 ||
        recv(kernel.Get(), &answer, sizeof answer, MSG_DONTWAIT) != sizeof answer ||
        answer.header.nlmsg_type != SOCK_DIAG_BY_FAMILY)
        return std::nullopt;

    // A socket that was closed has no file and no owner, and a listener is what is found for want of a connection.
    if (answer.body.idiag_inode == 0 || answer.body.id.idiag_dport != ours.sin_port)
        return std::nullopt;
    return answer.body.idiag_uid;
}
