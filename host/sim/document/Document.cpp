/*
 * Makes an open document: a new database rooted at the document boss, with the document interface,
 * the XMP metadata and the layout interfaces added to that boss. The interface answers host calls
 * by reading back through the Document, and GetFile and IsEnabled consult fault injection first,
 * giving an empty file or 0 when it says fail.
 */
#include "document/Document.h"

#include "FaultInjection.h"
#include "HostClasses.h"
#include "HostIDs.h"
#include "IDocument.h"
#include "document/DocumentMetadata.h"
#include "layout/LayoutModel.h"

namespace sim {
namespace {
class DocumentImpl final : public HostImpl<IDocument> {
public:
    DocumentImpl(Boss& boss, const Document& document) : HostImpl(boss), document_(document) {}
    PMString GetName() override { return PMString(document_.Layout().name.c_str()); }
    IDFile GetFile() override {
        if (hostsdk::HostCallFails("IDocument::GetFile")) return IDFile();
        return document_.File();
    }
    int32 IsEnabled() override {
        if (hostsdk::HostCallFails("IDocument::IsEnabled")) return 0;
        return document_.IsEnabled() ? 1 : 0;
    }

private:
    const Document& document_;
};
}  // namespace

Document::Document(const LayoutData& layout) : db_(std::make_unique<DataBase>(layout.name)) {
    boss_ = &db_->NewObject("document", kDocumentBoss);
    db_->SetRoot(boss_->GetUID());
    boss_->Add<DocumentImpl>(kDocumentIID, *this);
    metadata_ = std::make_unique<DocumentMetadata>(layout.metadata);
    AddMetadataInterfaces(*this);
    model_ = &AddLayoutInterfaces(*this, layout);
}

// Destroys the database, and with it the interface that refers to this document, while metadata_
// still lives; by default members go in reverse order, so metadata_ would go before db_.
Document::~Document() { db_.reset(); }

const LayoutData& Document::Layout() const { return model_->Description(); }

IDFile Document::File() const { return IDFile(model_->Description().path); }

}  // namespace sim
