/*
 * Builds the host's session: one boss carrying the session interface, the implementation registry
 * and the service registry, plus an application object in its own database, a document-list object
 * and the utilities. The session interface is then installed as the process-wide session. Open
 * documents and layout windows live in vectors owned by the Session. BringToFront keeps the front
 * document, the selection and the active context's document in step. The destructor clears the
 * global session first, then providers, the front document, windows and documents, before the
 * members themselves are destroyed.
 */
#include "Session.h"

#include "FaultInjection.h"
#include "HostClasses.h"
#include "HostHooks.h"
#include "IApplication.h"
#include "IDocumentCommands.h"
#include "InterfacePtr.h"
#include "selection/SelectionUtilities.h"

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
        // forget keeps the shared reference from being released here, so it passes to the caller.
        return InterfacePtr<IPMUnknown>::Share(&session_.Application()).forget();
    }
    IPMUnknown* QueryWorkspace() override {
        if (hostsdk::HostCallFails("ISession::QueryWorkspace")) return nullptr;
        return InterfacePtr<IPMUnknown>::Share(session_.Workspace()).forget();
    }

private:
    Session& session_;
};

class OpenDocumentList final : public HostImpl<IDocumentList> {
public:
    OpenDocumentList(Boss& boss, const Session& session) : HostImpl(boss), session_(session) {}
    int32 GetDocCount(int32) override {
        if (hostsdk::HostCallFails("IDocumentList::GetDocCount")) return 0;
        return static_cast<int32>(session_.Documents().size());
    }
    IDocument* GetNthDoc(int32 index) override {
        if (hostsdk::HostCallFails("IDocumentList::GetNthDoc")) return nullptr;
        const auto& documents = session_.Documents();
        if (index < 0 || static_cast<size_t>(index) >= documents.size()) return nullptr;
        // No Share is made here, unlike the Query calls.
        return documents[static_cast<size_t>(index)]->DocumentBoss().Find<IDocument>();
    }

private:
    const Session& session_;
};

class Window final : public HostImpl<IWindow> {
public:
    Window(Boss& boss, const Document& document) : HostImpl(boss), document_(document) {}
    PMString GetTitle() override {
        if (hostsdk::HostCallFails("IWindow::GetTitle")) return PMString();
        return PMString(document_.Layout().name.c_str());
    }

private:
    const Document& document_;
};
}  // namespace

IDocument* ActiveContext::GetContextDocument() {
    if (hostsdk::HostCallFails("IActiveContext::GetContextDocument")) return nullptr;
    return document_;
}

IPMUnknown* ActiveContext::GetContextSelection(const PMIID& interfaceID) {
    if (hostsdk::HostCallFails("IActiveContext::GetContextSelection")) return nullptr;
    // An interface the selection object lacks gives null.
    return selection_.Object().Find(interfaceID);
}

// context_ takes a reference to selection_, which is declared before it and so is already
// constructed.
Session::Session()
    : boss_(Boss::Create("session", kSessionBoss)),
      appDataBase_(std::make_unique<DataBase>("application")),
      context_(selection_),
      documentList_(Boss::Create("document list", kDocumentListBoss)) {
    // Registrations and Services later find these implementations by these interface IDs and cast
    // them back.
    boss_->Add<SessionImpl>(kSessionInterfaceIID, *this);
    boss_->Add<ImplementationRegistry>(kImplementationRegistrationIID);
    boss_->Add<ServiceRegistry>(kServiceRegistryIID);
    application_ = &appDataBase_->NewObject("application", kApplicationBoss);
    documentList_->Add<OpenDocumentList>(IDocumentList::kDefaultIID, *this);
    AddLayoutUtilities(*this);
    AddSelectionUtilities(*this);
    // This comes last, so the global session is set only once every interface on it exists.
    hostsdk::SetSession(Interface());
}

Session::~Session() {
    // Cleared first, so nothing reaches the session through the global while it is torn down.
    hostsdk::SetSession(nullptr);
    Services().Clear();
    // Dropping the front document also clears the selection and sets the context's document to
    // null, so neither refers to a document about to be destroyed.
    BringToFront(nullptr);
    windows_.clear();
    // Windows go before documents because each Window implementation holds a reference to its
    // document.
    documents_.clear();
}

Document& Session::OpenDocument(const LayoutData& layout) {
    documents_.push_back(std::make_unique<Document>(layout));
    BringToFront(documents_.back().get());
    return *documents_.back();
}

void Session::CloseDocument(Document& document) {
    // The context's document is cleared before the document leaves the list.
    if (front_ == &document) BringToFront(nullptr);
    std::erase_if(windows_, [&](const LayoutWindow& window) {
        // The host reference set in OpenLayoutWindow is withdrawn before the window's BossRef
        // leaves the vector.
        if (window.document == &document) window.window->SetHostReferences(0);
        return window.document == &document;
    });
    std::erase_if(documents_, [&](const auto& open) { return open.get() == &document; });
}

void Session::BringToFront(Document* document) {
    // Only a change of document clears the selection; bringing the front document forward again
    // keeps it.
    if (document != front_) selection_.Clear();
    front_ = document;
    context_.SetDocument(document ? document->DocumentBoss().Find<IDocument>() : nullptr);
}

Document* Session::DocumentOf(const IDataBase* db) const {
    for (const auto& document : documents_) {
        if (&document->GetDataBase() == db) return document.get();
    }
    return nullptr;
}

std::string Session::NewDocumentName() {
    // The counter advances on every call, so the first call gives "Untitled-1.ldoc" and a number
    // is never repeated within a session.
    return "Untitled-" + std::to_string(++newDocuments_) + ".ldoc";
}

Boss& Session::OpenLayoutWindow(Document& document) {
    BossRef window(Boss::Create("layout window", kLayoutWindowBoss));
    window->Add<Window>(IWindow::kDefaultIID, document);
    // The window counts as one host reference, withdrawn in CloseDocument.
    window->SetHostReferences(1);
    windows_.push_back(LayoutWindow{&document, std::move(window)});
    BringToFront(&document);
    return *windows_.back().window;
}

int32 Session::LayoutWindowsOf(const Document& document) const {
    return static_cast<int32>(std::count_if(
        windows_.begin(), windows_.end(), [&](const auto& w) { return w.document == &document; }));
}

ISession* Session::Interface() const {
    // The casts rely on the constructor having added exactly these implementations under these
    // IDs.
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
