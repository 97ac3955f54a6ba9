// The host checks after every signal that the responders closed every change bracket they began.
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <thread>

#include "FaultInjection.h"
#include "Host.h"
#include "HostException.h"
#include "IResponder.h"

namespace {

class BracketResponder final : public sim::HostImpl<IResponder> {
public:
    BracketResponder(sim::Boss& boss, std::function<void()> work)
        : HostImpl(boss), work_(std::move(work)) {}
    ServiceID GetResponderService() override { return 0; }
    void Respond(ISignalMgr*) override { work_(); }
    void SignalFailed(ISignalMgr*) override {}

private:
    std::function<void()> work_;
};

class SignalDelivery : public ::testing::Test {
protected:
    SignalDelivery() : document_(host_.GetSession().OpenDocument(sim::LayoutData{})) {}
    // Every signal 3600 runs the work on the thread that delivers it.
    void Subscribe(std::function<void()> work) {
        sim::BossRef provider(sim::Boss::Create("responder", 0x70));
        provider->Add<BracketResponder>(kResponderIID, std::move(work));
        host_.GetSession().Services().AddProvider(3600, provider);
    }
    void Deliver() { host_.DeliverSignal(3600, document_.Ref()); }
    sim::DataBase& DB() { return document_.GetDataBase(); }

    sim::Host host_{sim::HostOptions{}};
    sim::Document& document_;
};

TEST_F(SignalDelivery, ASignalThatLeavesABracketOpenOrClosesOneItDidNotOpenIsAnError) {
    struct Case {
        int begins, ends;
        bool error;
    } cases[] = {{0, 0, false}, {2, 2, false}, {1, 0, true}, {2, 1, true}, {0, 1, true}};
    const Case* current = nullptr;
    Subscribe([&] {
        for (int i = 0; i < current->begins; ++i) DB().BeginChange();
        for (int i = 0; i < current->ends; ++i) DB().EndChange();
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.begins << " begins, " << c.ends << " ends");
        current = &c;
        if (c.error) {
            EXPECT_THROW(Deliver(), std::logic_error);
        } else {
            EXPECT_NO_THROW(Deliver());
        }
        for (int i = c.ends; i < c.begins; ++i) DB().EndChange();
        for (int i = c.begins; i < c.ends; ++i) DB().BeginChange();
        EXPECT_EQ(0, DB().OpenChanges());
    }
}

// While one signal holds its bracket open on another thread, a signal that closes its own is not
// taken for one that left a bracket open, and one that leaves its own open still is.
TEST_F(SignalDelivery, TheCheckCountsOnlyTheBracketsOfItsOwnSignal) {
    std::promise<void> holding, release;
    std::shared_future<void> released = release.get_future().share();
    const std::thread::id main = std::this_thread::get_id();
    bool leaveOpen = false;
    Subscribe([&] {
        DB().BeginChange();
        if (std::this_thread::get_id() != main) {
            holding.set_value();
            released.wait();
        } else if (leaveOpen) {
            return;
        }
        DB().EndChange();
    });
    auto holder = std::async(std::launch::async, [&] { Deliver(); });
    holding.get_future().wait();
    EXPECT_NO_THROW(Deliver());
    leaveOpen = true;
    EXPECT_THROW(Deliver(), std::logic_error);
    DB().EndChange();
    release.set_value();
    EXPECT_NO_THROW(holder.get());
    EXPECT_EQ(0, DB().OpenChanges());
}

// A begin that fails reports it and is still a bracket for its end to close; one that throws
// opens nothing.
TEST_F(SignalDelivery, AFailedBeginIsOpenUntilItsEnd) {
    hostsdk::ResetFaults();
    hostsdk::InjectFaultAt("IDataBase::BeginChange", 1, hostsdk::FaultMode::kFail);
    EXPECT_EQ(1, DB().BeginChange());
    EXPECT_EQ(1, DB().OpenChanges());
    DB().EndChange();
    EXPECT_EQ(0, DB().OpenChanges());
    hostsdk::InjectFaultAt("IDataBase::BeginChange", 2, hostsdk::FaultMode::kThrow);
    EXPECT_THROW(DB().BeginChange(), HostException);
    EXPECT_EQ(0, DB().OpenChanges());
    hostsdk::ResetFaults();
}

}  // namespace
