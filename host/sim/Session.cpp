#include "Session.h"

#include "FaultInjection.h"
#include "HostClasses.h"
#include "HostHooks.h"
#include "InterfacePtr.h"

namespace sim {
namespace {
class SessionImpl final : public HostImpl<ISession> {
public:
    SessionImpl(Boss& boss, Session& session) : HostImpl(boss), session_(session) {}

    IActiveContext* GetActiveContext() override {
        if (hostsdk::HostCallFails("ISession::GetActiveContext")) return nullptr;
        return &session_.Context();
    }
    IPMUnknown* QueryApplication() override {
        if (hostsdk::HostCallFails("ISession::QueryApplication")) return nullptr;
        return InterfacePtr<IPMUnknown>::Share(&session_.Application()).forget();
    }
    IPMUnknown* QueryWorkspace() override {
        if (hostsdk::HostCallFails("ISession::QueryWorkspace")) return nullptr;
        return InterfacePtr<IPMUnknown>::Share(session_.Workspace()).forget();
    }

private:
    Session& session_;
};
}  // namespace

IDocument* ActiveContext::GetContextDocument() {
    if (hostsdk::HostCallFails("IActiveContext::GetContextDocument")) return nullptr;
    return document_;
}

Session::Session()
    : boss_(Boss::Create("session", kSessionBoss)),
      appDataBase_(std::make_unique<DataBase>("application")) {
    boss_->Add<SessionImpl>(kSessionInterfaceIID, *this);
    boss_->Add<ImplementationRegistry>(kImplementationRegistrationIID);
    boss_->Add<ServiceRegistry>(kServiceRegistryIID);
    application_ = &appDataBase_->NewObject("application", kApplicationBoss);
    AddLayoutUtilities(*this);
    hostsdk::SetSession(Interface());
}

Session::~Session() {
    hostsdk::SetSession(nullptr);
    Services().Clear();
    context_.SetDocument(nullptr);
    documents_.clear();
}

Document& Session::OpenDocument(LayoutData layout) {
    documents_.push_back(std::make_unique<Document>(std::move(layout)));
    BringToFront(documents_.back().get());
    return *documents_.back();
}

void Session::CloseDocument(Document& document) {
    if (front_ == &document) BringToFront(nullptr);
    std::erase_if(documents_, [&](const auto& open) { return open.get() == &document; });
}

void Session::BringToFront(Document* document) {
    front_ = document;
    context_.SetDocument(document ? document->DocumentBoss().Find<IDocument>() : nullptr);
}

ISession* Session::Interface() const {
    return static_cast<ISession*>(boss_->Find(kSessionInterfaceIID));
}

ImplementationRegistry& Session::Registrations() const {
    return *static_cast<ImplementationRegistry*>(
        static_cast<IImplementationRegistration*>(boss_->Find(kImplementationRegistrationIID)));
}

ServiceRegistry& Session::Services() const {
    return *static_cast<ServiceRegistry*>(
        static_cast<IServiceRegistry*>(boss_->Find(kServiceRegistryIID)));
}

}  // namespace sim
