#pragma once
// The store of one preview build: what the layout walk finds, read back by the record writer.
#include "IDataBase.h"
#include "IGeometry.h"
#include "ITransform.h"
#include "InterfacePtr.h"
#include "K2Memory.h"
#include "K2Vector.h"
#include "PMRect.h"
#include "PMString.h"
#include "preview/RecordPart.h"

// One page as the walk met it. Copies share the two interfaces, each holding its own
// reference.
struct CollectedPage {
    CollectedPage() = default;
    CollectedPage(const CollectedPage&) = default;
    // Takes the new references before it gives back the old ones.
    CollectedPage& operator=(const CollectedPage& other) {
        CollectedPage copy(other);
        std::swap(spreadNumber, copy.spreadNumber);
        std::swap(pageNumber, copy.pageNumber);
        transform.swap(copy.transform);
        geometry.swap(copy.geometry);
        std::swap(database, copy.database);
        std::swap(pasteboardBounds, copy.pasteboardBounds);
        std::swap(innerBounds, copy.innerBounds);
        return *this;
    }

    uint64 spreadNumber = 0;
    int64 pageNumber = 0;
    InterfacePtr<ITransform> transform;
    // Declared after the transform, so it is given back first.
    InterfacePtr<IGeometry> geometry;
    IDataBase* database = nullptr;
    PMRect pasteboardBounds;
    PMRect innerBounds;
};

// Bounds relative to the top-left corner of the item's page, in points.
struct CollectedImage {
    int64 pageNumber = 0;
    PMString linkName;
    PMString linkPath;
    double x = 0, y = 0, xx = 0, yy = 0;
};

struct CollectedStory {
    int64 pageNumber = 0;
    PMString text;  // as the frame shows it, not escaped
    double x = 0, y = 0, xx = 0, yy = 0;
};

using CollectedPageNumbers = K2Vector<int64>;

class KAV5TOVPageItemCollector : public K2Allocated {
public:
    KAV5TOVPageItemCollector() = default;
    virtual ~KAV5TOVPageItemCollector() = default;
    KAV5TOVPageItemCollector(const KAV5TOVPageItemCollector&) = delete;
    KAV5TOVPageItemCollector& operator=(const KAV5TOVPageItemCollector&) = delete;

    void SetCurrentSpread(uint64 spreadNumber) { currentSpread_ = spreadNumber; }
    uint64 GetCurrentSpread() const { return currentSpread_; }
    void SetSpreadCount(uint64 count) { spreadCount_ = count; }
    uint64 GetSpreadCount() const { return spreadCount_; }

    // Replaces a page already held; the page number joins its spread's list every time.
    void AddPage(int64 pageNumber, const CollectedPage& page);
    // False, and the output untouched, when the page is not held.
    bool GetPage(int32 pageNumber, CollectedPage& output) const;
    // False, and the output untouched, when the spread has no pages.
    bool GetSpreadPages(uint64 spreadNumber, CollectedPageNumbers& output) const;
    uint64 CountSpreadPages(uint64 spreadNumber) const;
    void AddImage(const CollectedImage& image);
    void AddStory(const CollectedStory& story);

    // Every image and story, in the order added.
    const K2Vector<CollectedImage>& GetImages() const { return images_; }
    const K2Vector<CollectedStory>& GetStories() const { return stories_; }

    // The Page element of the record for the page, empty when the page is not held.
    RecordPart WritePageElement(int64 pageNumber, const RecordPart& jpegElement) const;

private:
    uint64 currentSpread_ = 0;
    K2Map<uint64, CollectedPageNumbers> spreadPages_;
    uint64 spreadCount_ = 0;
    K2Map<int32, CollectedPage> pages_;
    K2Vector<CollectedImage> images_;
    K2Vector<CollectedStory> stories_;
    // Each page's images and stories as places in the lists above, in the order added, so that
    // writing a page does not look through every page's items.
    K2Map<int64, K2Vector<size_t>> pageImages_;
    K2Map<int64, K2Vector<size_t>> pageStories_;
};

// The collector of the preview signal being handled; null otherwise.
extern KAV5TOVPageItemCollector* CurrentPageItemCollector;
