// The document's metadata interface and its iterators.
#include <cstring>
#include <vector>

#include "CountedObject.h"
#include "FaultInjection.h"
#include "IMetaDataAccess.h"
#include "document/Document.h"
#include "document/DocumentMetadata.h"

namespace sim {
namespace {

// Frames a saved packet so that a load can tell a complete save from anything else.
constexpr char kSaveMagic[8] = {'K', 'X', 'M', 'P', 'S', 'A', 'V', 'E'};

// Walks a copy of the nodes taken at creation, so a later change of the metadata cannot pull
// the tree from under it.
class MetaDataIterator final : public IMetaDataIterator, public hostsdk::CountedObject {
public:
    // The reference taken here is the one handed to the caller of CreateIterator. The matching
    // Release deletes the iterator once DropReference reaches zero.
    explicit MetaDataIterator(std::vector<MetadataNode> nodes)
        : CountedObject("metadata iterator"), nodes_(std::move(nodes)) {
        AddReference();
    }

    // Only kDefaultIID is answered. A successful query adds a reference that the caller must
    // release.
    IPMUnknown* QueryInterface(PMIID interfaceID) override {
        if (interfaceID != kDefaultIID) return nullptr;
        AddRef();
        return this;
    }
    void AddRef() override { AddReference(); }
    void Release() override {
        if (DropReference() == 0) delete this;
    }

    // Each true result hands out one node and advances next_, so nodes come in the order Nodes
    // returned them. The result is false after the last node, and also when the injected host-call
    // failure fires. In both cases the out parameters are left as they were.
    bool Next(PMString& nameSpace, PMString& path, PMString& value, int32& options) override {
        if (hostsdk::HostCallFails("IMetaDataIterator::Next")) return false;
        if (next_ == nodes_.size()) return false;
        const MetadataNode& node = nodes_[next_++];
        nameSpace = PMString(node.nameSpace.c_str());
        path = PMString(node.path.c_str());
        value = PMString(node.value.c_str());
        options = static_cast<int32>(node.options);
        return true;
    }

private:
    // A snapshot taken at creation; it is never refreshed.
    std::vector<MetadataNode> nodes_;
    // The index of the next node to hand out; it equals nodes_.size() once the walk is done.
    size_t next_ = 0;
};

class MetaDataAccess final : public HostImpl<IMetaDataAccess> {
public:
    MetaDataAccess(Boss& boss, DocumentMetadata& metadata) : HostImpl(boss), metadata_(metadata) {}

    bool RegisterNamespace(const PMString& nameSpace, const PMString& suggestedPrefix,
                           PMString& registeredPrefix) override {
        if (hostsdk::HostCallFails("IMetaDataAccess::RegisterNamespace")) return false;
        std::string prefix =
            metadata_.RegisterNamespace(nameSpace.GetUTF8String(), suggestedPrefix.GetUTF8String());
        // An empty prefix from DocumentMetadata means the registration failed, and
        // registeredPrefix is left untouched.
        if (prefix.empty()) return false;
        registeredPrefix = PMString(prefix.c_str());
        return true;
    }

    bool PropertyExists(const PMString& nameSpace, const PMString& path) override {
        if (hostsdk::HostCallFails("IMetaDataAccess::PropertyExists")) return false;
        return metadata_.Exists(nameSpace.GetUTF8String(), path.GetUTF8String());
    }

    bool RemoveProperty(const PMString& nameSpace, const PMString& path) override {
        if (hostsdk::HostCallFails("IMetaDataAccess::RemoveProperty")) return false;
        return metadata_.Remove(nameSpace.GetUTF8String(), path.GetUTF8String());
    }

    bool SetProperty(const PMString& nameSpace, const PMString& path, const PMString& value,
                     int32 options) override {
        if (hostsdk::HostCallFails("IMetaDataAccess::SetProperty")) return false;
        return metadata_.SetText(nameSpace.GetUTF8String(), path.GetUTF8String(),
                                 value.GetUTF8String(), static_cast<uint32_t>(options));
    }

    // Writes the 8 magic bytes, then the packet length as an int32, then the packet bytes. The
    // four int32 out parameters are not touched. The call succeeds only when the stream is still
    // good after all three transfers.
    bool SaveToStream(IPMStream* stream, int32&, int32&, int32&, int32&) override {
        if (hostsdk::HostCallFails("IMetaDataAccess::SaveToStream")) return false;
        if (!stream || !stream->IsWriting()) return false;
        // Nothing is written that the load would refuse: a save that cannot come back is none.
        std::string packet = metadata_.SerializeForReplace();
        // Empty means the toolkit could not serialise the metadata or it nests too deeply. The
        // INT32_MAX check is there because the length is stored as an int32.
        if (packet.empty() || packet.size() > static_cast<size_t>(INT32_MAX)) return false;
        // The magic is copied into a mutable buffer because XferByte takes a non-const pointer.
        char magic[sizeof kSaveMagic];
        std::memcpy(magic, kSaveMagic, sizeof magic);
        int32 length = static_cast<int32>(packet.size());
        stream->XferByte(reinterpret_cast<uchar*>(magic), sizeof magic);
        stream->XferInt32(length);
        stream->XferByte(reinterpret_cast<uchar*>(packet.data()), static_cast<uint32>(length));
        return stream->GetStreamState() == StreamState::kGood;
    }

    // Reads the same layout SaveToStream writes. A wrong or short magic, a bad stream state, or a
    // length of zero or less is refused before anything is allocated.
    bool LoadFromStream(IPMStream* stream, int32) override {
        if (hostsdk::HostCallFails("IMetaDataAccess::LoadFromStream")) return false;
        if (!stream || !stream->IsReading()) return false;
        char magic[sizeof kSaveMagic];
        if (stream->XferByte(reinterpret_cast<uchar*>(magic), sizeof magic) != sizeof magic ||
            std::memcmp(magic, kSaveMagic, sizeof magic) != 0) {
            return false;
        }
        int32 length = 0;
        stream->XferInt32(length);
        if (stream->GetStreamState() != StreamState::kGood || length <= 0) return false;
        // A length the stream cannot back is no save: refuse it before allocating for it.
        const int64 position = stream->Seek(0, 1);
        const int64 end = stream->Seek(0, 2);
        stream->Seek(position, 0);
        if (length > end - position) return false;
        std::string packet(static_cast<size_t>(length), '\0');
        if (stream->XferByte(reinterpret_cast<uchar*>(packet.data()),
                             static_cast<uint32>(length)) != static_cast<uint32>(length)) {
            return false;
        }
        // Replace refuses a packet that nests too deeply or does not parse, and leaves the
        // metadata unchanged when it does.
        return metadata_.Replace(packet);
    }

    // The new iterator carries one reference, owned by the caller. The options are only read.
    IMetaDataIterator* CreateIterator(const PMString& nameSpace, const PMString& path,
                                      int32& options) override {
        if (hostsdk::HostCallFails("IMetaDataAccess::CreateIterator")) return nullptr;
        return new MetaDataIterator(metadata_.Nodes(nameSpace.GetUTF8String(), path.GetUTF8String(),
                                                    static_cast<uint32_t>(options)));
    }

    IMetaDataIterator* CreateIterator() override {
        if (hostsdk::HostCallFails("IMetaDataAccess::CreateIterator")) return nullptr;
        // Empty namespace and path with options 0 ask for the whole tree.
        return new MetaDataIterator(metadata_.Nodes("", "", 0));
    }

private:
    // A reference, not a copy: the DocumentMetadata passed in must outlive this object.
    DocumentMetadata& metadata_;
};

}  // namespace

// Registers the interface on the document boss under kDefaultIID, bound to the document's own
// metadata.
void AddMetadataInterfaces(Document& document) {
    document.DocumentBoss().Add<MetaDataAccess>(IMetaDataAccess::kDefaultIID, document.Metadata());
}

}  // namespace sim
