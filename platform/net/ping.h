// A network ping to a numeric IPv4 address, polled once per frame.
//
// The real ping sends one ICMP echo through an unprivileged datagram socket; where the
// system does not allow those (net.ipv4.ping_group_range), it times a TCP connect to
// the target instead (an answer is the connect or a refusal: either way the host
// answered). A ping that gets no answer in kGiveUpSeconds, or cannot be sent, ends
// unanswered: time() stays -1, and a caller must read that as "no answer", never as a
// fast one.
//
// Tests and play scripts replace the real ping with a double (SetAnswer): every ping
// created afterwards answers after that many milliseconds of the engine's real time
// with that time, or never.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace net {

class Ping {
public:
    static constexpr double kGiveUpSeconds = 5;
    virtual ~Ping() = default;
    // Polls; true once answered or given up.
    virtual bool isDone() = 0;
    // Round trip in milliseconds; -1 while running and when unanswered.
    int time() const { return time_; }
    bool answered() const { return time_ >= 0; }
    const std::string& ip() const { return ip_; }

protected:
    explicit Ping(std::string ip) : ip_(std::move(ip)) {}
    std::string ip_;
    int time_ = -1;
};

// A ping to `ip` (the double while one is set).
std::unique_ptr<Ping> CreatePing(const std::string& ip);

// The double: answers after `ms` with `ms`; nullopt: never answers.
void SetPingAnswer(std::optional<int> ms);
void ClearPingAnswer();  // back to the real ping
bool pingDoubleSet();

}  // namespace net
