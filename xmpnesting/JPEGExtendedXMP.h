#pragma once
// The extended XMP of a JPEG: the part of its metadata too large for the main packet's segment,
// carried in extension segments that the toolkit's JPEG handler joins and parses with the packet.

// Whether no extension claims a full length beyond what its segments carry; false when the file
// cannot be read. The handler sets aside as much as the first segment of each extension claims
// when it opens the file, and joins no extension its segments cannot fill.
bool JPEGExtensionsClaimNoMoreThanTheyCarry(const char* path);

// Whether every extension the JPEG carries, joined as the handler joins it, nests at most
// kXMPNestingLimit deep; false when the file cannot be read.
bool JPEGExtendedXMPNestsWithinLimit(const char* path);
