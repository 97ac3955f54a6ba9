#pragma once
// The record's one text escaper.
#include <string>
#include <string_view>

#include "PMString.h"

// Raised right before an image's link path is escaped, so that EscapeXMLText maps that one
// text to its server-and-share form first; the escaper lowers it again.
extern uint8 MapNextPathFlag;

// Leaves out what the record cannot hold as it stands — control characters other than TAB, LF
// and CR, U+FFFE, U+FFFF and surrogates without their partner — and replaces " & < > by their
// entities; the apostrophe and DEL stay. The text ends at its first U+0000. text and output may
// be the same string.
void EscapeXMLText(const PMString& text, PMString& output);
// The same escaped text as UTF-8, appended to the output: how the record writer takes it.
void AppendEscapedXMLText(const PMString& text, std::string& output);
// The escaping of UTF-8 text alone, appended to the output in one pass, sized once.
void AppendEscapedUTF8(std::string_view text, std::string& output);
