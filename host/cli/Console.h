#pragma once
// Every line preview-host prints goes out through here. Much of it comes from outside (document
// names, paths, story text in snippet logs, alert texts, messages that quote them), so control
// characters are escaped: nothing a document holds can drive the terminal.
#include <string>
#include <string_view>

namespace cli {

// The text with every control character (C0, DEL, C1) written as an escape ("\n", "\t", "\r",
// "\x1b", "\u009b") and every byte that is no part of UTF-8 as "\xHH"; other text as it is.
std::string Printable(std::string_view text);

// One line, formatted as printf formats it and made Printable, on standard output or standard
// error.
void PrintLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintErrorLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Sends what standard output still holds; the reason the first write to it failed (a full disk, a
// file-size limit), or empty when everything printed there went out.
std::string StandardOutputFailure();

}  // namespace cli
