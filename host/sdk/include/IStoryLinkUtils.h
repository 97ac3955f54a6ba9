#pragma once
// Stories kept as copies of another story: the link utility (the links interface gives the
// link objects).
#include "ILinkManager.h"
#include "UIDRef.h"

class HOSTSDK_API IStoryLinkUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x21D00;
    // Whether the target story, of an open document, may become a copy of the source story.
    virtual bool16 CanLinkStories(const UIDRef& source, const UIDRef& target) = 0;
    // Gives the target the source's text and keeps the link in the target's document; link
    // receives its UID there.
    virtual ErrorCode LinkStories(const UIDRef& source, const UIDRef& target, UID& link) = 0;
    // A link between stories of one document, or of two.
    virtual bool16 IsInternalLink(ILink* link) = 0;
    virtual bool16 IsExternalLink(ILink* link) = 0;
};
