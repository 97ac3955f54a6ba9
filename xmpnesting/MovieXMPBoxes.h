#pragma once
// The XMP of an MPEG-4 or QuickTime movie: a packet in a top-level 'uuid' box with the XMP UUID,
// or in moov/udta/XMP_. The toolkit's movie handler parses the packet it takes as soon as the
// packet is asked for, so the boxes are found and measured before.

// Whether the packet of every such box nests at most kXMPNestingLimit deep; false when the file
// cannot be read.
bool MovieXMPBoxesNestWithinLimit(const char* path);
