#pragma once
// How deep the elements of an XMP packet from outside nest, found before the XMP toolkit sees the
// packet: the toolkit parses, copies and serialises a packet recursively, so a deep one exhausts
// its stack, and serialised with an indent that grows with the depth, the memory.
#include <memory>
#include <string_view>

// Real XMP nests a handful of elements: x:xmpmeta, rdf:RDF, rdf:Description, a property, an array
// and its item, a struct's fields below that; the deepest structures of the common schemas stay
// near a dozen. A hundred leaves room for any of them and keeps the toolkit's recursion shallow.
inline constexpr int kXMPNestingLimit = 100;

// Whether the packet's elements nest at most limit deep, in whichever of UTF-8, UTF-16 and UTF-32
// (either byte order) the toolkit reads it.
bool PacketNestsWithinLimit(std::string_view packet, int limit = kXMPNestingLimit);

// The same measure of a packet handed over in pieces, for one too large to hold at once or held in
// parts of a file.
class PacketNesting {
public:
    explicit PacketNesting(int limit = kXMPNestingLimit);
    ~PacketNesting();
    PacketNesting(const PacketNesting&) = delete;
    PacketNesting& operator=(const PacketNesting&) = delete;

    // Takes the next piece; false once the packet so far nests deeper than the limit.
    bool Take(std::string_view piece);

private:
    struct Forms;
    std::unique_ptr<Forms> forms_;
    int limit_;
    bool within_ = true;
};

// Whether the whole file, read as one packet, nests at most kXMPNestingLimit deep; false when the
// file cannot be read.
bool FileNestsWithinLimit(const char* path);

// Whether every packet that scanning the file finds (from "<?xpacket begin=" to its trailer, in
// any of those forms) nests at most kXMPNestingLimit deep; false when the file cannot be read.
bool FilePacketsNestWithinLimit(const char* path);
