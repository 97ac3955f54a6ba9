/*
 * Registers each named runnable with the SnipRunManager singleton when it is built, and tears the
 * registry down on destruction once it counts no runnables.
 */
#include "SnpRunnable.h"

#include "SnipRunManager.h"

SnpRunnable::SnpRunnable(const char* name)
    : fName(name), fDescription(""), fPreconditions(""), fCategories("") {
    if (name) SnipRunManager::Instance()->AddRunnable(this);
}

SnpRunnable::~SnpRunnable() {
    SnipRunManager* registry = SnipRunManager::Instance();
    if (registry->GetRunnableCount() <= 0) registry->Teardown();
}
