/*
 * Escapes every line preview-host prints and writes it, keeping the first failed write to standard
 * output. PrintLine and PrintErrorLine format with vsnprintf, pass the result through Printable
 * and write it after flushing the other stream. Printable walks the text one UTF-8 sequence at a
 * time, as SequenceLength measures it. StandardOutputFailure flushes once more and reports the
 * error kept in gStandardOutputError.
 */
#include "Console.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace cli {
namespace {

// The length of the UTF-8 sequence at the text's start, or 0 when it is none.
size_t SequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    // Lead bytes 0x80 to 0xC1 are continuation bytes or overlong two-byte starts, and 0xF5 and
    // above would pass U+10FFFF, so all of them give 0.
    const size_t length = lead < 0x80   ? 1
                          : lead < 0xC2 ? 0
                          : lead < 0xE0 ? 2
                          : lead < 0xF0 ? 3
                          : lead < 0xF5 ? 4
                                        : 0;
    if (length == 0 || length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    }
    // The size check above already guarantees a second byte whenever the length is over 1. For a
    // one-byte sequence none of the lead tests below can match, so the 0 is never compared.
    const auto second = static_cast<unsigned char>(text.size() > 1 ? text[1] : 0);
    // Overlong forms, surrogates and code points beyond U+10FFFF.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
        // For example, E0 80 80 would encode a code point below U+0800, ED A0 80 is a surrogate,
        // and F4 90 80 80 lies past U+10FFFF.
        return 0;
    }
    return length;
}

std::string Hex(const char* prefix, unsigned value, int digits) {
    char escape[12];
    std::snprintf(escape, sizeof escape, "%s%0*x", prefix, digits, value);
    return escape;
}

std::string Formatted(const char* format, va_list arguments) {
    va_list copy;
    // vsnprintf consumes a va_list, so the sizing pass works on a copy and the original stays
    // usable for the second call.
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A format error or an empty result gives an empty line, not a failure.
    if (length <= 0) return std::string();
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    return std::string(text.data(), static_cast<size_t>(length));
}

// The first error a write to standard output met, 0 while there was none. Standard error has
// nowhere to report its own.
int gStandardOutputError = 0;

void NoteFailedWrite(std::FILE* stream) {
    // A failed fwrite need not set errno, so EIO is recorded when errno is 0. Only the first error
    // is kept, and failures on standard error are not recorded.
    if (stream == stdout && gStandardOutputError == 0) gStandardOutputError = errno ? errno : EIO;
}

// The other stream is flushed first, so that lines on the two keep the order they were printed in.
void PrintFormatted(std::FILE* stream, std::FILE* other, const char* format, va_list arguments) {
    const std::string printable = Printable(Formatted(format, arguments)) + '\n';
    if (std::fflush(other) != 0) NoteFailedWrite(other);
    if (std::fwrite(printable.data(), 1, printable.size(), stream) != printable.size()) {
        NoteFailedWrite(stream);
    }
}

}  // namespace

std::string Printable(std::string_view text) {
    std::string printable;
    printable.reserve(text.size());
    while (!text.empty()) {
        const size_t length = SequenceLength(text);
        const auto byte = static_cast<unsigned char>(text[0]);
        if (length == 0) {
            printable += Hex("\\x", byte, 2);
            text.remove_prefix(1);
            continue;
        }
        // Only one-byte sequences reach these tests. A newline inside the text is escaped, so the
        // '\n' PrintFormatted appends is the line's only real break.
        if (byte == '\n') {
            printable += "\\n";
        } else if (byte == '\t') {
            printable += "\\t";
        } else if (byte == '\r') {
            printable += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            printable += Hex("\\x", byte, 2);
        } else if (byte == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0) {
            printable += Hex("\\u", static_cast<unsigned char>(text[1]), 4);  // C1 controls
        } else {
            printable.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return printable;
}

void PrintLine(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    PrintFormatted(stdout, stderr, format, arguments);
    va_end(arguments);
}

void PrintErrorLine(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    PrintFormatted(stderr, stdout, format, arguments);
    va_end(arguments);
}

std::string StandardOutputFailure() {
    if (std::fflush(stdout) != 0) NoteFailedWrite(stdout);
    // The flush catches failures in output that was still buffered. An empty string means every
    // write succeeded.
    return gStandardOutputError == 0 ? std::string() : std::strerror(gStandardOutputError);
}

}  // namespace cli
