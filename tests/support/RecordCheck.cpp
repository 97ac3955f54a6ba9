/*
 * Checks a written record: its opening and closing lines, that libxml2 parses it, that its one
 * CMContent element states the count ExpectedRecordCount gives, and that each embedded JPEG and
 * PDF is sound. Embedded data sits as Base64 in a Data child whose length the element's bytes
 * attribute states. JPEGs are fully decoded with libjpeg, whose errors longjmp back into the
 * decoder; PDFs are written to a file and read by pdfinfo. The checks are non-fatal, so one record
 * reports every failing check.
 */
#include "RecordCheck.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "Base64Decoding.h"
#include "Shell.h"
#include "TemporaryFolder.h"

namespace testing_support {
namespace {

struct DecodedSize {
    bool ok = false;
    long width = 0;
    long height = 0;
};

// The manager must stay the first member: LeaveOnError casts the err pointer that libjpeg holds
// back to this struct.
struct JPEGErrors {
    jpeg_error_mgr manager;
    std::jmp_buf exit;
};

void LeaveOnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JPEGErrors*>(info->err)->exit, 1);
}

// Silences libjpeg's messages; warnings are still counted and make the decode below unclean.
void IgnoreMessage(j_common_ptr) {}

// Decodes every scan line, so a truncated or corrupt image fails; no object with a destructor
// lives across the jump.
DecodedSize DecodeJPEG(const std::vector<unsigned char>& bytes, std::vector<JSAMPLE>& row) {
    jpeg_decompress_struct info;
    JPEGErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = LeaveOnError;
    errors.manager.output_message = IgnoreMessage;
    jpeg_create_decompress(&info);
    // setjmp returns 0 on this first pass; an error later in decoding lands back here with 1, and
    // the image is reported as not decoded.
    if (setjmp(errors.exit)) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    // One scan line of samples; the buffer is passed in so all the JPEGs of a record reuse it.
    row.resize(static_cast<size_t>(info.output_width) * info.output_components);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
    }
    jpeg_finish_decompress(&info);
    // Any warning libjpeg counted makes the decode unclean, even though decoding finished.
    const bool clean = errors.manager.num_warnings == 0;
    DecodedSize size{clean, info.output_width, info.output_height};
    jpeg_destroy_decompress(&info);
    return size;
}

std::string Attribute(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    // A missing attribute reads as empty text, which Number turns into -1.
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The decimal number the text is, -1 when it is none.
long Number(const std::string& text) {
    // A leading minus is allowed: "42" gives 42 and "-5" gives -5, while "", "-" and "4 2" give
    // -1.
    if (!AllDigits(text.starts_with('-') ? std::string_view(text).substr(1) : text)) return -1;
    return std::stol(text);
}

bool IsBase64(const std::string& text) {
    static const std::string alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const size_t end = std::min(text.find_first_not_of(alphabet), text.size());
    // Valid when the length is a multiple of four and at most two '=' follow the alphabet
    // characters: "TQ==" passes, "TQ=" and "T=Q=" fail, and empty text passes.
    return text.size() % 4 == 0 && text.size() - end <= 2 &&
           text.find_first_not_of('=', end) == std::string::npos;
}

// The page count pdfinfo states, -1 when it states none.
long StatedPages(const std::string& report) {
    const size_t label = report.find("Pages:");
    if (label == std::string::npos) return -1;
    // 6 skips the label itself, then the padding spaces before the number.
    const size_t start = report.find_first_not_of(' ', label + 6);
    const size_t end = report.find('\n', start);
    return start == std::string::npos ? -1 : Number(report.substr(start, end - start));
}

bool Named(xmlNode* node, const char* name) {
    // Only element nodes match, so text and comment nodes are never collected.
    return node->type == XML_ELEMENT_NODE &&
           xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// The text of the element's Data child; nothing when it has none.
std::optional<std::string> DataText(xmlNode* element) {
    // Only direct children are searched, and the first Data child is the one taken.
    for (xmlNode* child = element->children; child; child = child->next) {
        if (!Named(child, "Data")) continue;
        xmlChar* content = xmlNodeGetContent(child);
        std::string text = reinterpret_cast<const char*>(content);
        xmlFree(content);
        return text;
    }
    return std::nullopt;
}

void Collect(xmlNode* node, const char* name, std::vector<xmlNode*>& found) {
    for (; node; node = node->next) {
        if (Named(node, name)) found.push_back(node);
        // Depth-first over the node, its following siblings and all their descendants, so found is
        // in document order.
        Collect(node->children, name, found);
    }
}

// The Base64 text of an element that states its length in its bytes attribute.
std::optional<std::string> EncodedData(xmlNode* element) {
    const std::optional<std::string> data = DataText(element);
    EXPECT_TRUE(data) << "a " << element->name << " element without Data";
    if (!data) return std::nullopt;
    // These checks do not stop the data from being returned, so a mismatch is reported and the
    // content is still checked.
    EXPECT_EQ(Number(Attribute(element, "bytes")), static_cast<long>(data->size()))
        << "the bytes attribute of " << element->name;
    EXPECT_TRUE(IsBase64(*data)) << "not Base64: " << data->substr(0, 80);
    return data;
}

void ExpectJPEG(xmlNode* jpeg, bool standIn, std::vector<JSAMPLE>& row) {
    const std::optional<std::string> data = EncodedData(jpeg);
    if (!data || standIn) return;
    const long height = Number(Attribute(jpeg, "height"));
    const long width = Number(Attribute(jpeg, "width"));
    const DecodedSize decoded = DecodeJPEG(DecodeBase64(*data), row);
    EXPECT_TRUE(decoded.ok) << "a JPEG that does not decode cleanly";
    EXPECT_EQ(height, decoded.height) << "the JPEG's stated pixel height";
    EXPECT_EQ(width, decoded.width) << "the JPEG's stated pixel width";
}

void ExpectPDF(xmlNode* pdf, int documentPages) {
    const std::optional<std::string> data = EncodedData(pdf);
    if (!data || data->empty()) return;
    // The reader runs once for each distinct PDF: fault sweeps store the same one many times.
    static std::map<std::string, int> pagesOfReadPDFs;
    if (const auto read = pagesOfReadPDFs.find(*data); read != pagesOfReadPDFs.end()) {
        EXPECT_EQ(documentPages, read->second) << "the PDF's page count";
        return;
    }
    const std::vector<unsigned char> bytes = DecodeBase64(*data);
    const TemporaryFolder folder;
    const std::string path = folder.Path() + "/rendering.pdf";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    const CommandResult info = RunShell("pdfinfo '" + path + "'");
    EXPECT_EQ(0, info.status) << "the PDF reader refused the PDF: " << info.output;
    const long pages = StatedPages(info.output);
    EXPECT_EQ(documentPages, pages) << "the PDF's page count: " << info.output;
    // Only a PDF the reader accepted is cached, so a refused one is read, and reported, each time.
    if (info.status == 0) pagesOfReadPDFs[*data] = static_cast<int>(pages);
}

}  // namespace

long ExpectedRecordCount(size_t recordBytes) {
    const long length = static_cast<long>(recordBytes);
    // The length plus one, unless adding one would lengthen the decimal number: 98 bytes give 99,
    // 99 give 99, and 100 give 101.
    return std::to_string(length + 1).size() > std::to_string(length).size() ? length : length + 1;
}

void ExpectSoundRecord(const std::string& record, const RecordCheckOptions& options) {
    SCOPED_TRACE("checking the record");

    EXPECT_TRUE(record.starts_with("<coreMeta>\n")) << "no byte order mark, no declaration";
    EXPECT_TRUE(record.ends_with("\n</coreMeta>")) << "ends with its closing tag";

    // No network access and no parser output; the unique_ptr frees the tree on every return below.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
        xmlReadMemory(record.data(), static_cast<int>(record.size()), "record.xml", "UTF-8",
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xmlFreeDoc);
    EXPECT_TRUE(document) << "the XML parser refused the record";
    if (!document) return;
    xmlNode* root = xmlDocGetRootElement(document.get());
    EXPECT_TRUE(root && Named(root, "coreMeta"));
    if (!root) return;

    std::vector<xmlNode*> contents;
    Collect(root, "CMContent", contents);
    EXPECT_EQ(1u, contents.size());
    if (!contents.empty()) {
        EXPECT_EQ(ExpectedRecordCount(record.size()), Number(Attribute(contents[0], "bytes")))
            << "the header's count for a record of " << record.size() << " bytes";
    }

    std::vector<xmlNode*> jpegs;
    Collect(root, "JPEG", jpegs);
    std::vector<JSAMPLE> row;
    for (xmlNode* jpeg : jpegs) ExpectJPEG(jpeg, options.standInJPEGs, row);
    std::vector<xmlNode*> pdfs;
    Collect(root, "PDF", pdfs);
    // At most one PDF is allowed, and each one found is checked against the document's page count.
    EXPECT_LE(pdfs.size(), 1u);
    for (xmlNode* pdf : pdfs) ExpectPDF(pdf, options.documentPages);
}

}  // namespace testing_support
