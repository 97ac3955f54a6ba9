/*
 * Stores what the layout walk reports. Pages are kept by number, and each spread keeps a list of
 * its page numbers. Images and stories go into flat lists, and per-page maps hold each item's
 * position in those lists. CurrentPageItemCollector starts out null.
 */
#include "PageItemCollector.h"

KAV5TOVPageItemCollector* CurrentPageItemCollector = nullptr;

void KAV5TOVPageItemCollector::AddPage(int64 pageNumber, const CollectedPage& page) {
    // The int64 page number is narrowed to int32 for the page map's key, while the spread's list
    // keeps the full int64 value.
    pages_[static_cast<int32>(pageNumber)] = page;
    spreadPages_[page.spreadNumber].push_back(pageNumber);
}

bool KAV5TOVPageItemCollector::GetPage(int32 pageNumber, CollectedPage& output) const {
    auto it = pages_.find(pageNumber);
    if (it == pages_.end()) return false;
    output = it->second;
    return true;
}

bool KAV5TOVPageItemCollector::GetSpreadPages(uint64 spreadNumber,
                                              CollectedPageNumbers& output) const {
    auto it = spreadPages_.find(spreadNumber);
    if (it == spreadPages_.end()) return false;
    output = it->second;
    return true;
}

uint64 KAV5TOVPageItemCollector::CountSpreadPages(uint64 spreadNumber) const {
    auto it = spreadPages_.find(spreadNumber);
    return it == spreadPages_.end() ? 0 : it->second.size();
}

void KAV5TOVPageItemCollector::AddImage(const CollectedImage& image) {
    images_.push_back(image);
    // The index is taken after push_back, so size() - 1 is the new image's place; for example, the
    // third image added is filed as 2 under its page number.
    pageImages_[image.pageNumber].push_back(images_.size() - 1);
}

void KAV5TOVPageItemCollector::AddStory(const CollectedStory& story) {
    stories_.push_back(story);
    pageStories_[story.pageNumber].push_back(stories_.size() - 1);
}
