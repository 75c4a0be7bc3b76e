/*
 * Creates pings that are polled through isDone(), choosing between a socket-backed one and a
 * scripted one according to a process-wide double. The socket ping does its sending or connecting
 * in the constructor, and each later poll checks the descriptor without blocking. Its outcomes
 * after a successful start go through Finish, which closes the socket, so a finished ping holds no
 * descriptor.
 */
#include "platform/net/ping.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/services/settings.h"

namespace net {
namespace {

using Clock = std::chrono::steady_clock;

// `set` is separate from `ms` because an empty `ms` is itself a setting: with `set` true it means
// a ping that never answers, with `set` false the real ping is used.
struct Double {
    bool set = false;
    std::optional<int> ms;
};

Double& pingDouble() {
    static Double d;
    return d;
}

class FakePing : public Ping {
public:
    FakePing(std::string ip, std::optional<int> ms) : Ping(std::move(ip)), ms_(ms), start_(engine::Time::unscaledTime) {}
    bool isDone() override {
        if (!ms_) return false;
        // The 1e-9 absorbs rounding in the subtraction: with 250 ms, a frame landing on 0.25 s
        // counts even if the difference comes out a hair less.
        if (engine::Time::unscaledTime - start_ + 1e-9 < *ms_ / 1000.0) return false;
        time_ = *ms_;
        return true;
    }

private:
    // Copied at creation, so changing or clearing the double later doesn't affect this ping.
    std::optional<int> ms_;
    double start_;
};

class SocketPing : public Ping {
public:
    explicit SocketPing(std::string ip) : Ping(std::move(ip)), start_(Clock::now()) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        // Reads `ip_` because the parameter `ip` has already been moved from.
        if (inet_pton(AF_INET, ip_.c_str(), &addr.sin_addr) != 1) {
            engine::Log::Warn("Net: ping target is not a numeric IPv4 address");
            done_ = true;
            return;
        }
        if (!StartIcmp(addr) && !StartTcp(addr)) done_ = true;
    }
    ~SocketPing() override {
        if (fd_ >= 0) ::close(fd_);
    }

    bool isDone() override {
        if (done_) return true;
        pollfd p{fd_, short(icmp_ ? POLLIN : POLLOUT), 0};
        if (::poll(&p, 1, 0) > 0) {
            if (icmp_) {
                unsigned char buf[128];
                ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
                // A datagram ICMP socket delivers the message without its IP header, so the type
                // is byte 0 and 8 bytes is a whole ICMP header. Anything else is dropped and the
                // ping keeps waiting.
                if (n >= 8 && buf[0] == ICMP_ECHOREPLY) return Answer();
            } else {
                int err = 0;
                socklen_t len = sizeof err;
                ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
                // POLLOUT only says the connect has ended; SO_ERROR says how. Errors other than a
                // refusal end the ping at once, without waiting for the timeout.
                if (err == 0 || err == ECONNREFUSED) return Answer();
                return GiveUp();
            }
        }
        if (std::chrono::duration<double>(Clock::now() - start_).count() >= kGiveUpSeconds) return GiveUp();
        return false;
    }

private:
    bool StartIcmp(const sockaddr_in& addr) {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd_ < 0) return false;  // not allowed for this user: the TCP fallback
        icmphdr h{};
        h.type = ICMP_ECHO;
        h.un.echo.sequence = htons(1);  // the kernel sets the identifier and checksum
        if (::sendto(fd_, &h, sizeof h, 0, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) < 0) {
            ::close(fd_);
            fd_ = -1;
            return false;
        }
        icmp_ = true;
        return true;
    }
    bool StartTcp(sockaddr_in addr) {
        int port = services::Settings::Get().Int("network.pingPort", 80);
        // The range check comes before the narrowing: 70000 would otherwise wrap to port 4464.
        addr.sin_port = htons(uint16_t(port > 0 && port < 65536 ? port : 80));
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd_ < 0) return false;
        int rc = ::connect(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
        if (rc == 0 || errno == ECONNREFUSED) {
            Answer();
            return true;
        }
        if (errno != EINPROGRESS) {
            ::close(fd_);
            fd_ = -1;
            return false;
        }
        return true;
    }
    bool Answer() {
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
        // Under half a millisecond rounds to 0, which still counts as answered.
        time_ = int(std::lround(ms));
        return Finish();
    }
    bool GiveUp() {
        time_ = -1;
        return Finish();
    }
    bool Finish() {
        done_ = true;
        if (fd_ >= 0) ::close(fd_);
        // Keeps the destructor from closing the descriptor again.
        fd_ = -1;
        return true;
    }

    Clock::time_point start_;
    int fd_ = -1;
    bool icmp_ = false;
    bool done_ = false;
};

}  // namespace

std::unique_ptr<Ping> CreatePing(const std::string& ip) {
    if (pingDouble().set) return std::make_unique<FakePing>(ip, pingDouble().ms);
    return std::make_unique<SocketPing>(ip);
}

void SetPingAnswer(std::optional<int> ms) { pingDouble() = {true, ms}; }
void ClearPingAnswer() { pingDouble() = {}; }
bool pingDoubleSet() { return pingDouble().set; }

}  // namespace net
