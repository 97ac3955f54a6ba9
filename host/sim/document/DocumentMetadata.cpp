/*
 * Keeps a document's XMP metadata in one toolkit object held behind Impl, built from an optional
 * packet file and then the listed properties, and serialises, replaces, queries and edits it
 * through the C toolkit API. Toolkit strings, metadata objects and iterators are each held by a
 * unique_ptr whose deleter calls the matching free function. Packets are checked against a nesting
 * limit before the toolkit parses them: when read from a file, when replaced and when serialised
 * for replacement.
 */
#include "document/DocumentMetadata.h"

#include <exempi/xmp.h>

#include <memory>
#include <stdexcept>

#include "files/RegularFile.h"

namespace sim {
namespace {

// The largest XMP packet file a document may name.
constexpr std::size_t kPacketFileLimit = 64 * 1024 * 1024;

// The host keeps the toolkit initialised for as long as the process runs: plug-ins may
// initialise and terminate it around their own use, which only counts up and down.
void EnsureToolkit() {
    // The static is initialised once, on first use; a failed start is kept, and each later call
    // throws again.
    static const bool ready = xmp_init();
    if (!ready) throw std::runtime_error("the XMP toolkit cannot be initialised");
}

struct StringDeleter {
    void operator()(XmpStringPtr s) const { xmp_string_free(s); }
};
using XmpString = std::unique_ptr<_XmpString, StringDeleter>;
XmpString NewString() { return XmpString(xmp_string_new()); }

struct MetaDeleter {
    void operator()(XmpPtr xmp) const { xmp_free(xmp); }
};
using XmpMeta = std::unique_ptr<_Xmp, MetaDeleter>;

struct IteratorDeleter {
    void operator()(XmpIteratorPtr iterator) const { xmp_iterator_free(iterator); }
};

std::string ReadPacketFile(const std::string& path) {
    RegularFileRead file = ReadRegularFile(path, kPacketFileLimit);
    // Any outcome but kRead fails, with the reader's reason when it gives one.
    if (file.outcome != RegularFileRead::Outcome::kRead) {
        throw std::runtime_error("cannot read XMP packet file " + path +
                                 (file.reason.empty() ? "" : ": " + file.reason));
    }
    return std::move(file.bytes);
}

// Namespaces the toolkit does not know get a prefix of their own, so their properties can be set.
void EnsureNamespace(const std::string& nameSpace) {
    XmpString prefix = NewString();
    if (xmp_namespace_prefix(nameSpace.c_str(), prefix.get())) return;
    // The counter is shared by all documents in the process, so suggested prefixes run ns1, ns2
    // and on without repeats; a namespace the toolkit already knows returned above and takes none.
    static int next = 1;
    std::string suggested = "ns" + std::to_string(next++);
    if (!xmp_register_namespace(nameSpace.c_str(), suggested.c_str(), prefix.get())) {
        throw std::runtime_error("cannot register XMP namespace " + nameSpace);
    }
}

bool SetProperty(XmpPtr xmp, const MetadataPropertyData& property) {
    const char* ns = property.ns.c_str();
    const char* path = property.path.c_str();
    if (property.type == "simple" || property.type == "lang-alt") {
        // simple sets a plain value, lang-alt the x-default alternative with no generic language;
        // either needs exactly one value.
        if (property.values.size() != 1) return false;
        const char* value = property.values.front().c_str();
        return property.type == "simple"
                   ? xmp_set_property(xmp, ns, path, value, 0)
                   : xmp_set_localized_text(xmp, ns, path, "", "x-default", value, 0);
    }
    if (property.type != "seq" && property.type != "bag") return false;
    const uint32_t arrayForm =
        property.type == "seq" ? XMP_PROP_ARRAY_IS_ORDERED : XMP_PROP_VALUE_IS_ARRAY;
    // The old property is deleted first, so the values replace whatever was there instead of being
    // appended to it; seq makes an ordered array, bag an unordered one.
    xmp_delete_property(xmp, ns, path);
    for (const std::string& value : property.values) {
        if (!xmp_append_array_item(xmp, ns, path, arrayForm, value.c_str(), 0)) return false;
    }
    return true;
}

}  // namespace

int WrittenNesting(const MetadataPropertyData& property) {
    // Counts the levels the property adds once written: a base of 4 for simple and 6 otherwise,
    // one more per '/' and two per '['. A simple property at a/b[1] gives 4 + 1 + 2 = 7.
    int depth = property.type == "simple" ? 4 : 6;
    for (const char c : property.path) {
        if (c == '/') depth += 1;
        if (c == '[') depth += 2;
    }
    return depth;
}

struct DocumentMetadata::Impl {
    XmpMeta xmp;
};

DocumentMetadata::DocumentMetadata(const MetadataData& data) : impl_(new Impl) {
    // A constructor that throws runs no destructor, so owner frees impl_ on any failure below and
    // lets go of it only at the end.
    std::unique_ptr<Impl> owner(impl_);
    EnsureToolkit();
    impl_->xmp.reset(xmp_new_empty());
    if (!impl_->xmp) throw std::runtime_error("cannot make the document's XMP metadata");
    if (!data.packetPath.empty()) {
        std::string packet = ReadPacketFile(data.packetPath);
        // The nesting is checked before parsing, so a packet nested too deeply never reaches the
        // toolkit.
        if (!PacketNestsWithinLimit(packet)) {
            throw std::runtime_error("XMP packet file " + data.packetPath +
                                     " nests its elements deeper than " +
                                     std::to_string(kXMPNestingLimit) + " levels");
        }
        if (!xmp_parse(impl_->xmp.get(), packet.data(), packet.size())) {
            throw std::runtime_error("cannot parse XMP packet file " + data.packetPath);
        }
    }
    // Properties are set after the packet is parsed, so a listed property overrides the packet's
    // value at the same path.
    for (const MetadataPropertyData& property : data.properties) {
        EnsureNamespace(property.ns);
        if (!SetProperty(impl_->xmp.get(), property)) {
            throw std::runtime_error("cannot set XMP property " + property.path + " of " +
                                     property.ns);
        }
    }
    owner.release();
}

DocumentMetadata::~DocumentMetadata() { delete impl_; }

std::string DocumentMetadata::Serialize() const {
    XmpString packet = NewString();
    // A failed serialisation gives an empty text, as SerializeForReplace also does for a packet
    // nested past kSavedXMPNestingLimit.
    if (!xmp_serialize(impl_->xmp.get(), packet.get(), 0, 0)) return std::string();
    return std::string(xmp_string_cstr(packet.get()), xmp_string_len(packet.get()));
}

std::string DocumentMetadata::SerializeForReplace() const {
    std::string packet = Serialize();
    return PacketNestsWithinLimit(packet, kSavedXMPNestingLimit) ? packet : std::string();
}

bool DocumentMetadata::Replace(const std::string& packet) {
    if (!PacketNestsWithinLimit(packet, kSavedXMPNestingLimit)) return false;
    // The packet is parsed into a fresh object, so a refused or unparsable one leaves the current
    // metadata as it was.
    XmpMeta parsed(xmp_new_empty());
    if (!parsed || !xmp_parse(parsed.get(), packet.data(), packet.size())) return false;
    impl_->xmp = std::move(parsed);
    return true;
}

std::string DocumentMetadata::RegisterNamespace(const std::string& nameSpace,
                                                const std::string& prefix) {
    XmpString registered = NewString();
    // Gives the prefix the toolkit registered, or an empty text when registration fails.
    if (!xmp_register_namespace(nameSpace.c_str(), prefix.c_str(), registered.get())) return "";
    return xmp_string_cstr(registered.get());
}

bool DocumentMetadata::Exists(const std::string& nameSpace, const std::string& path) const {
    return xmp_has_property(impl_->xmp.get(), nameSpace.c_str(), path.c_str());
}

bool DocumentMetadata::Remove(const std::string& nameSpace, const std::string& path) {
    return xmp_delete_property(impl_->xmp.get(), nameSpace.c_str(), path.c_str());
}

bool DocumentMetadata::SetText(const std::string& nameSpace, const std::string& path,
                               const std::string& value, uint32_t options) {
    XmpPtr xmp = impl_->xmp.get();
    if (xmp_set_property(xmp, nameSpace.c_str(), path.c_str(), value.c_str(), options)) return true;
    // The toolkit makes a new property before it looks at the value, and an old one keeps its value
    // when the new one is refused: a property this write left empty was made by it, and goes
    // again. Asking first whether it existed would search the namespace twice on every write,
    // which a record of many pieces feels.
    XmpString left = NewString();
    if (xmp_get_property(xmp, nameSpace.c_str(), path.c_str(), left.get(), nullptr) &&
        xmp_string_len(left.get()) == 0) {
        xmp_delete_property(xmp, nameSpace.c_str(), path.c_str());
    }
    return false;
}

std::vector<MetadataNode> DocumentMetadata::Nodes(const std::string& nameSpace,
                                                  const std::string& path, uint32_t options) const {
    std::vector<MetadataNode> nodes;
    // With either name empty the iterator walks the whole metadata; otherwise it starts at the
    // given property.
    const bool whole = nameSpace.empty() || path.empty();
    std::unique_ptr<_XmpIterator, IteratorDeleter> iterator(
        xmp_iterator_new(impl_->xmp.get(), whole ? nullptr : nameSpace.c_str(),
                         whole ? nullptr : path.c_str(), static_cast<XmpIterOptions>(options)));
    if (!iterator) return nodes;
    XmpString ns = NewString(), nodePath = NewString(), value = NewString();
    uint32_t nodeOptions = 0;
    // The same three strings are refilled on each step, and each node copies their texts.
    while (xmp_iterator_next(iterator.get(), ns.get(), nodePath.get(), value.get(), &nodeOptions)) {
        nodes.push_back(MetadataNode{xmp_string_cstr(ns.get()), xmp_string_cstr(nodePath.get()),
                                     xmp_string_cstr(value.get()), nodeOptions});
    }
    return nodes;
}

}  // namespace sim
