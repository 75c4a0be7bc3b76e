// The connectivity check: the 119/120 ms line, no answer and errors read as not ok,
// one check at a time, and a callback whose caller is gone touches nothing.
#include "ads/check_internet_connectivity.h"

#include <optional>

#include "tests/ads/ads_fixture.h"

namespace {

using ads_test::AdsTest;
using game::CheckInternetConnectivity;

class Connectivity : public AdsTest {
protected:
    CheckInternetConnectivity* check = nullptr;
    Connectivity() {
        check = engine::GameObject::Create("Connectivity")->AddComponent<CheckInternetConnectivity>();
    }
    struct Result {
        int calls = 0;
        bool ok = false;
        int ms = -2;
        double at = 0;  // game time of the callback
    };
    void Ask(Result& r, const engine::Component* caller = nullptr) {
        check->CheckInternetConnection(caller, [&r](bool ok, const net::Ping& ping) {
            ++r.calls;
            r.ok = ok;
            r.ms = ping.time();
            r.at = engine::Time::time;
        });
    }
};

TEST_F(Connectivity, AnswerTimeDecidesOk) {
    struct Case {
        std::optional<int> ms;  // nullopt: never answers
        bool ok;
    };
    for (const Case& c : {Case{0, true}, Case{119, true}, Case{120, false}, Case{400, false}, Case{std::nullopt, false}}) {
        SCOPED_TRACE(c.ms ? std::to_string(*c.ms) + " ms" : "no answer");
        net::SetPingAnswer(c.ms);
        Result r;
        Ask(r);
        h.Seconds(5);
        EXPECT_EQ(r.calls, 1);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_FALSE(check->busy);
        EXPECT_EQ(check->tempTime, 0);
    }
}

TEST_F(Connectivity, NoAnswerEndsNotOkAfterAboutThreeSecondsOfGameTime) {
    net::SetPingAnswer(std::nullopt);
    Result r;
    double start = engine::Time::time;
    Ask(r);
    h.Seconds(2.5f);
    EXPECT_EQ(r.calls, 0);
    h.Seconds(1.5f);
    ASSERT_EQ(r.calls, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.ms, -1) << "unanswered stays -1, never read as a fast answer";
    EXPECT_NEAR(r.at - start, 3.0, 0.2);
}

TEST_F(Connectivity, APingThatCannotBeSentIsNotOk) {
    services::Settings::Get().LoadText(R"({"network": {"pingTarget": "not-an-address"}})", "bad-target");
    Result r;
    Ask(r);
    h.Seconds(1);
    ASSERT_EQ(r.calls, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.ms, -1);
}

TEST_F(Connectivity, TheRealPingAnswersOnLoopback) {
    // ICMP through a datagram socket, or the timed TCP connect where that is not allowed.
    Result r;
    Ask(r);
    h.Seconds(4);
    ASSERT_EQ(r.calls, 1);
    EXPECT_TRUE(r.ok) << "127.0.0.1 answered in " << r.ms << " ms";
}

TEST_F(Connectivity, TwoRequestsInOneFrameGiveOneCallback) {
    net::SetPingAnswer(30);
    Result first, second;
    Ask(first);
    Ask(second);
    h.Seconds(1);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
    Ask(second);  // once idle again a request runs
    h.Seconds(1);
    EXPECT_EQ(second.calls, 1);
}

TEST_F(Connectivity, ACallerDestroyedMeanwhileIsNotCalled) {
    net::SetPingAnswer(60);
    auto* caller = engine::GameObject::Create("Caller")->AddComponent<ads_test::Receiver>();
    // The callback would write through the destroyed caller (caught by ASan if it ran).
    check->CheckInternetConnection(caller, [caller](bool, const net::Ping&) { ++caller->videoWatches; });
    engine::GameObject::Destroy(&caller->gameObject());
    h.Seconds(1);
    EXPECT_FALSE(check->busy);
    Result r;
    Ask(r);
    h.Seconds(1);
    EXPECT_EQ(r.calls, 1) << "the check is free again";
}

TEST_F(Connectivity, ALaterCopyDoesNotReplaceTheFirst) {
    EXPECT_EQ(CheckInternetConnectivity::_instance.Get(), check);
    engine::GameObject::Create("Copy")->AddComponent<CheckInternetConnectivity>();
    EXPECT_EQ(CheckInternetConnectivity::_instance.Get(), check);
}

}  // namespace
