#pragma once
// The session: its active context with the front window's selection, the application with its
// list of open documents and their layout windows, the application-wide persistent object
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
#include "selection/Selection.h"

namespace sim {

class ActiveContext final : public IActiveContext {
public:
    explicit ActiveContext(const Selection& selection) : selection_(selection) {}
    IDocument* GetContextDocument() override;
    IPMUnknown* GetContextSelection(const PMIID& interfaceID) override;
    void SetDocument(IDocument* document) { document_ = document; }

private:
    IDocument* document_ = nullptr;
    const Selection& selection_;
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

    // Opens a document and puts it in front (the active context's document): a document read
    // from a file and a new one alike. Throws std::runtime_error when its metadata packet cannot
    // be read.
    Document& OpenDocument(const LayoutData& layout);
    void CloseDocument(Document& document);
    // The front window's selection goes when another document comes to the front.
    void BringToFront(Document* document);
    Document* FrontDocument() const { return front_; }
    // In the order they were opened.
    const std::vector<std::unique_ptr<Document>>& Documents() const { return documents_; }
    // The open document whose database this is, or null.
    Document* DocumentOf(const IDataBase* db) const;
    // The application's document list (0xE70 on its own object).
    Boss& DocumentList() const { return *documentList_; }
    // The name of the next document made new: "Untitled-1.ldoc", "Untitled-2.ldoc", ...
    std::string NewDocumentName();

    // Opens a layout window on the document and brings the document to the front.
    Boss& OpenLayoutWindow(Document& document);
    int32 LayoutWindowsOf(const Document& document) const;

    Selection& CurrentSelection() { return selection_; }

private:
    struct LayoutWindow {
        Document* document;
        BossRef window;
    };
    BossRef boss_;
    std::unique_ptr<DataBase> appDataBase_;
    Boss* application_ = nullptr;
    Boss* workspace_ = nullptr;
    Selection selection_;
    ActiveContext context_;
    BossRef documentList_;
    std::vector<LayoutWindow> windows_;
    int32 newDocuments_ = 0;
    Utilities utilities_;
    std::vector<std::unique_ptr<Document>> documents_;
    Document* front_ = nullptr;
};

}  // namespace sim
