#pragma once
// The record's one text escaper.
#include <string>
#include <string_view>

#include "PMString.h"

// Raised right before an image's link path is escaped, so that EscapeXMLText maps that one
// text to its server-and-share form first; the escaper lowers it again.
extern uint8 MapNextPathFlag;

// Drops control bytes other than TAB, LF and CR and replaces " & < > by their entities; the
// apostrophe stays. text and output may be the same string.
void EscapeXMLText(const PMString& text, PMString& output);
// The same escaped text as UTF-8, appended to the output: how the record writer takes it.
void AppendEscapedXMLText(const PMString& text, std::string& output);
// The escaping of UTF-8 text alone, appended to the output in one pass, sized once.
void AppendEscapedUTF8(std::string_view text, std::string& output);
