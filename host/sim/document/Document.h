#pragma once
// An open document: its database (with the document as root object), its layout and its XMP
// metadata, and the host interfaces it answers.
#include <memory>
#include <string>

#include "DataBase.h"
#include "IDFile.h"
#include "document/LayoutData.h"

namespace sim {

class DocumentMetadata;
class LayoutModel;

class Document {
public:
    // Builds the document's objects from the layout; throws std::runtime_error when the
    // metadata packet cannot be read.
    explicit Document(const LayoutData& layout);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    DataBase& GetDataBase() { return *db_; }
    Boss& DocumentBoss() const { return *boss_; }
    UIDRef Ref() const { return UIDRef(db_.get(), boss_->GetUID()); }
    // The document as it stands now, in the document format's terms; valid until it changes.
    const LayoutData& Layout() const;
    LayoutModel& Model() const { return *model_; }
    // The file it was opened from; empty for a document never saved.
    IDFile File() const;
    DocumentMetadata& Metadata() { return *metadata_; }
    // The answer of the document's enabling test: whether document operations make sense on it.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

private:
    std::unique_ptr<DataBase> db_;
    Boss* boss_ = nullptr;
    LayoutModel* model_ = nullptr;
    std::unique_ptr<DocumentMetadata> metadata_;
    bool enabled_ = true;
};

// Each area adds the interfaces it answers for a document (defined in the area's own file).
void AddMetadataInterfaces(Document& document);
// Builds the document's layout model from the layout; gives the model.
LayoutModel& AddLayoutInterfaces(Document& document, const LayoutData& layout);

}  // namespace sim
