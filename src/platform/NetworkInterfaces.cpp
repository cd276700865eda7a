/*
 * Folds the system's list, which has one record per address, into one entry per interface name in
 * order of first appearance, and takes the hardware address from the link-layer record.
 */
#include "platform/NetworkInterfaces.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>

namespace platform {

std::vector<NetworkInterface> NetworkInterfaces::List() {
    std::vector<NetworkInterface> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        // An interface comes back once for each address family, so "eth0" with IPv4, IPv6 and
        // packet records must still end as one entry.
        auto it = std::find_if(out.begin(), out.end(), [&](const NetworkInterface& n) { return n.name == a->ifa_name; });
        if (it == out.end()) {
            out.push_back({a->ifa_name, a->ifa_name, ""});
            it = out.end() - 1;
        }
        if (a->ifa_addr && a->ifa_addr->sa_family == AF_PACKET) {
            const auto* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
            static const char kHex[] = "0123456789ABCDEF";
            std::string mac;
            bool nonZero = false;
            // sll_addr has room for eight bytes, so a longer reported length is cut there.
            for (int i = 0; i < ll->sll_halen && i < 8; ++i) {
                mac += kHex[ll->sll_addr[i] >> 4];
                mac += kHex[ll->sll_addr[i] & 15];
                nonZero = nonZero || ll->sll_addr[i] != 0;
            }
            if (nonZero) it->physicalAddress = mac;
        }
    }
    freeifaddrs(list);
    return out;
}

}  // namespace platform
