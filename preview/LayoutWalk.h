#pragma once
// Walks a document's layout and reports its pages, text frames and placed images to the
// current page-item collector.
#include "IDocument.h"
#include "IHierarchy.h"
#include "InterfacePtr.h"
#include "K2Memory.h"
#include "UIDRef.h"

using LayoutNodeVisitor = void (*)(IPMUnknown* node);

class _SnpRunnerInspectLayoutModel : public K2Allocated {
public:
    virtual ~_SnpRunnerInspectLayoutModel() = default;
    // Fills CurrentPageItemCollector, which must exist; gives 0.
    int32 InspectDocument(const InterfacePtr<IDocument>& document);
};

// The one walker of the process.
extern _SnpRunnerInspectLayoutModel InspectLayoutModelRunner;

class SnpInspectLayoutModel : public K2Allocated {
public:
    virtual ~SnpInspectLayoutModel() = default;
    // The document, its spread count, every spread and master spread with all under them.
    void ReportSpreads(const UIDRef& documentRef);
    // The document, then every story with its anchored items.
    void ReportStories(const UIDRef& documentRef);
    void ReportStory(const UIDRef& storyRef, LayoutNodeVisitor visitor);
    // Every node below the given one, depth first; the node itself is not visited.
    void VisitHierarchy(IHierarchy* node, LayoutNodeVisitor visitor);
};

// Reports one node to the collector: a page, a text frame's story or a linked item's image.
void ReportLayoutNode(IPMUnknown* node);
void ReportLayoutNodeCallback(IPMUnknown* node);
