#pragma once
// The extended XMP of a JPEG: the part of its metadata too large for the main packet's segment,
// carried in extension segments that the toolkit's JPEG handler joins and parses with the packet.

// What the toolkit's JPEG handler will make of a JPEG's extensions, found in one walk of its
// segments; both false when the file cannot be read.
struct JPEGExtendedXMP {
    // No extension claims a full length beyond what its segments carry. The handler sets aside as
    // much as the first segment of each extension claims when it opens the file, and joins no
    // extension its segments cannot fill.
    bool claimsNoMoreThanCarried = false;
    // Every extension the JPEG carries, joined as the handler joins it, nests at most
    // kXMPNestingLimit deep.
    bool nestsWithinLimit = false;
};

JPEGExtendedXMP ExamineJPEGExtendedXMP(const char* path);
