#pragma once
// The route between the host's strings and UTF-8 text, through a CoreFoundation string.
#include <string>

#include "PMString.h"

// Leaves the output untouched for an empty host string; the text ends at the first U+0000 or
// at the first character UTF-8 cannot hold.
void ConvertPMStringToUTF8(const PMString& text, std::string& output);
// Bytes that are not valid UTF-8 give the empty string; a zero byte ends the text.
void ConvertUTF8ToPMString(const std::string& text, PMString& output);
// Bytes that are no part of UTF-8 replaced by U+FFFD, as the host reads them into its strings;
// UTF-8 text stays as it is. For text without zero bytes.
void ReplaceInvalidUTF8(std::string& text);
