#pragma once
// The session: its active context, the application, the application-wide persistent object
// ("workspace") with the plug-in's add-ins, the registration interface and the service registry.
#include <memory>
#include <vector>

#include "DataBase.h"
#include "IDocument.h"
#include "ISession.h"
#include "ImplementationRegistry.h"
#include "ServiceRegistry.h"
#include "Utilities.h"
#include "document/Document.h"

namespace sim {

class ActiveContext final : public IActiveContext {
public:
    IDocument* GetContextDocument() override;
    void SetDocument(IDocument* document) { document_ = document; }

private:
    IDocument* document_ = nullptr;
};

class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    ISession* Interface() const;
    ActiveContext& Context() { return context_; }
    ImplementationRegistry& Registrations() const;
    ServiceRegistry& Services() const;
    DataBase& ApplicationDataBase() { return *appDataBase_; }
    Boss& Application() const { return *application_; }
    // Made once the plug-in is installed, so its add-ins can join it.
    void SetWorkspace(Boss* workspace) { workspace_ = workspace; }
    Boss* Workspace() const { return workspace_; }
    Utilities& Utils() { return utilities_; }

    // Opens a document and puts it in front (the active context's document).
    Document& OpenDocument(LayoutData layout);
    void CloseDocument(Document& document);
    void BringToFront(Document* document);
    Document* FrontDocument() const { return front_; }
    const std::vector<std::unique_ptr<Document>>& Documents() const { return documents_; }

private:
    BossRef boss_;
    std::unique_ptr<DataBase> appDataBase_;
    Boss* application_ = nullptr;
    Boss* workspace_ = nullptr;
    ActiveContext context_;
    Utilities utilities_;
    std::vector<std::unique_ptr<Document>> documents_;
    Document* front_ = nullptr;
};

}  // namespace sim
