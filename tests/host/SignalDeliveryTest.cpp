// The host checks after every signal that the responders closed every change bracket they began.
#include <gtest/gtest.h>

#include "Host.h"
#include "IResponder.h"

namespace {

class BracketResponder final : public sim::HostImpl<IResponder> {
public:
    BracketResponder(sim::Boss& boss, sim::DataBase& db, int begins, int ends)
        : HostImpl(boss), db_(db), begins_(begins), ends_(ends) {}
    ServiceID GetResponderService() override { return 0; }
    void Respond(ISignalMgr*) override {
        for (int i = 0; i < begins_; ++i) db_.BeginChange();
        for (int i = 0; i < ends_; ++i) db_.EndChange();
    }
    void SignalFailed(ISignalMgr*) override {}

private:
    sim::DataBase& db_;
    int begins_, ends_;
};

TEST(SignalDelivery, ASignalThatLeavesABracketOpenIsAnError) {
    struct Case {
        int begins, ends;
        bool error;
    } cases[] = {{0, 0, false}, {2, 2, false}, {1, 0, true}, {2, 1, true}};
    for (const Case& c : cases) {
        sim::Host host(sim::HostOptions{});
        sim::Document& document = host.GetSession().OpenDocument(sim::LayoutData{});
        sim::BossRef provider(sim::Boss::Create("responder", 0x70));
        provider->Add<BracketResponder>(kResponderIID, document.GetDataBase(), c.begins, c.ends);
        host.GetSession().Services().AddProvider(3600, provider);
        if (c.error) {
            EXPECT_THROW(host.DeliverSignal(3600, document.Ref()), std::logic_error);
        } else {
            EXPECT_NO_THROW(host.DeliverSignal(3600, document.Ref()));
        }
        for (int i = c.ends; i < c.begins; ++i) document.GetDataBase().EndChange();
    }
}

}  // namespace
