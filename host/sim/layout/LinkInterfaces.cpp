/*
 * Gives a document's links their host interfaces, all answered from the layout model's link
 * tables. The link manager on the document boss looks up links and resources by UID. Each
 * page-item link boss gets a link interface naming its resource, and the resource boss gets the
 * link's name and path. A story-link boss gets a link interface with no resource.
 */
#include "DataBase.h"
#include "FaultInjection.h"
#include "ILinkManager.h"
#include "layout/LayoutParts.h"

namespace sim {
namespace {

// Each UTF-16 unit is appended on its own as one character; units are not combined.
WideString ToWide(const std::u16string& units) {
    WideString text;
    for (char16_t unit : units) text.AppendUTF32TextChar(unit);
    return text;
}

class LinkManager final : public HostImpl<ILinkManager> {
public:
    LinkManager(Boss& boss, const LayoutModel& model, DataBase& db)
        : HostImpl(boss), model_(model), db_(db) {}
    ILink* QueryLinkByUID(UID link) override {
        if (hostsdk::HostCallFails("ILinkManager::QueryLinkByUID")) return nullptr;
        // Only UIDs the model holds as story links are found here; a page item's link UID gives
        // null.
        Boss* boss = model_.FindStoryLink(link) ? db_.Find(link) : nullptr;
        return boss ? static_cast<ILink*>(boss->QueryInterface(ILink::kDefaultIID)) : nullptr;
    }
    // Appends to the caller's vector without clearing it; the result is false both for an object
    // the model does not know and for one with no links.
    bool16 GetObjectLinks(UID object, K2Vector<UID>& links) override {
        if (hostsdk::HostCallFails("ILinkManager::GetObjectLinks")) return 0;
        const auto* found = model_.LinksOf(object);
        if (!found) return 0;
        for (const LayoutModel::Link& link : *found) links.push_back(link.link);
        return !found->empty();
    }
    ILinkResource* QueryResourceByUID(UID resource) override {
        if (hostsdk::HostCallFails("ILinkManager::QueryResourceByUID")) return nullptr;
        Boss* boss = model_.ResourceLink(resource) ? db_.Find(resource) : nullptr;
        return boss ? static_cast<ILinkResource*>(boss->QueryInterface(ILinkResource::kDefaultIID))
                    : nullptr;
    }

private:
    const LayoutModel& model_;
    DataBase& db_;
};

class Link final : public HostImpl<ILink> {
public:
    // A story link is given kInvalidUID here.
    Link(Boss& boss, UID resource) : HostImpl(boss), resource_(resource) {}
    UID GetResource() override {
        if (hostsdk::HostCallFails("ILink::GetResource")) return kInvalidUID;
        return resource_;
    }

private:
    UID resource_;
};

class LinkResource final : public HostImpl<ILinkResource> {
public:
    // Keeps its own copy of the link record, so name and path answers do not read the model.
    LinkResource(Boss& boss, LayoutModel::Link link) : HostImpl(boss), link_(std::move(link)) {}
    WideString GetNameText(int32) override {
        if (hostsdk::HostCallFails("ILinkResource::GetNameText")) return WideString();
        return ToWide(link_.name);
    }
    WideString GetPathText(int32) override {
        if (hostsdk::HostCallFails("ILinkResource::GetPathText")) return WideString();
        return ToWide(link_.path);
    }

private:
    LayoutModel::Link link_;
};

}  // namespace

void AddLinkManager(const LayoutModel& model, Boss& documentBoss, DataBase& db) {
    documentBoss.Add<LinkManager>(ILinkManager::kDefaultIID, model, db);
}

// Expects both the link and the resource boss to be in the database already; neither lookup result
// is checked before use.
void AddLinkInterfaces(const LayoutModel::Link& link, DataBase& db) {
    db.Find(link.link)->Add<Link>(ILink::kDefaultIID, link.resource);
    db.Find(link.resource)->Add<LinkResource>(ILinkResource::kDefaultIID, link);
}

void AddStoryLinkInterfaces(Boss& link) { link.Add<Link>(ILink::kDefaultIID, kInvalidUID); }

}  // namespace sim
