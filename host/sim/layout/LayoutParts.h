#pragma once
// The interfaces each kind of layout object answers, added by area as the model makes the object.
#include "layout/LayoutModel.h"

class IHierarchy;

namespace sim {

void AddNodeInterfaces(LayoutModel& model, LayoutNode& node);
void AddSpreadInterfaces(LayoutModel& model, LayoutNode& spread, Boss& layer);
void AddAnchorInterfaces(const LayoutNode& anchor);
void AddDocumentLayerInterfaces(Boss& layer);
void AddStoryInterfaces(LayoutModel& model, StoryModel& story);
void AddTextFrameInterfaces(LayoutModel& model, LayoutNode& node);
void AddLinkManager(const LayoutModel& model, Boss& documentBoss, DataBase& db);
void AddLinkInterfaces(const LayoutModel::Link& link, DataBase& db);
void AddStoryLinkInterfaces(Boss& link);

class Session;
void AddStoryLinkUtilities(Session& session);

// The node behind a hierarchy interface of the layout, or null.
LayoutNode* NodeOfHierarchy(IHierarchy* hierarchy);

}  // namespace sim
