#pragma once
// The layout GUID of a placed file, read from the file's XMP packet.
#include <string>

#include "PMString.h"
#include "preview/PageItemCollector.h"
#include "preview/XMPToolkit.h"

// The toolkit's state of the one image being read; cleared between images.
extern uint8 XMPToolkitReady;
extern SXMPMeta* ImageXMPMeta;
extern TXMPFiles<std::string>* ImageXMPFiles;

// The line "<KAV5_Layout_GUID>GUID</KAV5_Layout_GUID>\n" of the file the image's link path
// names; the empty element when no GUID is found or reading fails. Never throws for the toolkit.
PMString WriteImageGUIDElement(const CollectedImage& image);

// Replaces packet by the file's serialised XMP packet; leaves it untouched when the file cannot
// be opened, holds no XMP, or holds XMP its handler would parse that nests deeper than
// kXMPNestingLimit (its packet, a JPEG's extended XMP, a movie's XMP boxes, an MPEG file's
// sidecar). Works on ImageXMPFiles and ImageXMPMeta; XMP_Error passes on.
void ReadXMPPacket(const char* path, XMP_OptionBits options, std::string& packet);

// The text between the first start marker and the first end marker after it (the rest of the
// text without an end marker); empty without a start marker.
std::string ExtractBetween(const std::string& text, const char* startMarker, const char* endMarker);
