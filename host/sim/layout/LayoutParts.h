#pragma once
// The interfaces each kind of layout object answers, added by area.
#include "layout/LayoutModel.h"

class IHierarchy;

namespace sim {

void AddNodeInterfaces(LayoutModel& model, LayoutNode& node);
void AddStoryInterfaces(LayoutModel& model, StoryModel& story);
void AddTextFrameInterfaces(LayoutModel& model, LayoutNode& node);
void AddLinkInterfaces(LayoutModel& model, Boss& documentBoss, DataBase& db);

// The node behind a hierarchy interface of the layout, or null.
LayoutNode* NodeOfHierarchy(IHierarchy* hierarchy);

}  // namespace sim
