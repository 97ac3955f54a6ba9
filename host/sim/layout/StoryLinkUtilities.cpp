// The story-link utility (0x21D00): a story made a copy of another story, in the same document
// (an internal link) or in another open document (an external one).
#include "FaultInjection.h"
#include "IStoryLinkUtils.h"
#include "ObjectIdentity.h"
#include "Session.h"
#include "layout/LayoutParts.h"

namespace sim {
namespace {

// The story link behind the link interface, or null.
const StoryLink* StoryLinkOf(ILink* link) {
    Boss* boss = BossOf(link);
    LayoutModel* model = boss ? LayoutOf(boss->GetDataBase()) : nullptr;
    return model ? model->FindStoryLink(boss->GetUID()) : nullptr;
}

class StoryLinkUtils final : public HostImpl<IStoryLinkUtils> {
public:
    using HostImpl::HostImpl;
    bool16 CanLinkStories(const UIDRef& source, const UIDRef& target) override {
        if (hostsdk::HostCallFails("IStoryLinkUtils::CanLinkStories")) return 0;
        const StoryModel* to = StoryOf(target);
        return to && LayoutOf(target.GetDataBase())->CanLinkStory(source, *to);
    }
    ErrorCode LinkStories(const UIDRef& source, const UIDRef& target, UID& link) override {
        if (hostsdk::HostCallFails("IStoryLinkUtils::LinkStories")) return kFailure;
        StoryModel* to = StoryOf(target);
        return to ? LayoutOf(target.GetDataBase())->LinkStory(source, *to, link) : kFailure;
    }
    bool16 IsInternalLink(ILink* link) override {
        if (hostsdk::HostCallFails("IStoryLinkUtils::IsInternalLink")) return 0;
        const StoryLink* found = StoryLinkOf(link);
        return found && found->source.GetDataBase() == BossOf(link)->GetDataBase();
    }
    bool16 IsExternalLink(ILink* link) override {
        if (hostsdk::HostCallFails("IStoryLinkUtils::IsExternalLink")) return 0;
        const StoryLink* found = StoryLinkOf(link);
        return found && found->source.GetDataBase() != BossOf(link)->GetDataBase();
    }
};

}  // namespace

void AddStoryLinkUtilities(Session& session) {
    session.Utils().Add<StoryLinkUtils>(IStoryLinkUtils::kDefaultIID);
}

}  // namespace sim
