// The record written in parts that refer to the renderings' texts: joined, every byte stands
// where it was written.
#include "preview/RecordPart.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

std::string Joined(const RecordPart& part) {
    std::string joined;
    part.AppendTo(joined);
    return joined;
}

TEST(RecordPart, JoinsTextAndRenderingsInTheOrderWritten) {
    const std::string first = "QUJD", second = "REVG", empty;
    // Text and renderings join in the order they were added, whether a rendering comes first, last
    // or is empty. An empty rendering adds nothing, and Size always equals the joined length.
    RecordPart page;
    page.AppendRendering(first);  // before any text
    page += "<a>";
    page.AppendRendering(second);
    page.AppendRendering(empty);
    page += "</a>";
    page.AppendRendering(first);  // after all of it
    EXPECT_EQ("QUJD<a>REVG</a>QUJD", Joined(page));
    EXPECT_EQ(Joined(page).size(), page.Size());

    RecordPart body;
    body += "<body>";
    // A part appended twice appears twice, and an empty part adds nothing.
    body += page;
    body += "|";
    body += page;
    body += RecordPart();
    EXPECT_EQ("<body>QUJD<a>REVG</a>QUJD|QUJD<a>REVG</a>QUJD", Joined(body));
    EXPECT_EQ(Joined(body).size(), body.Size());

    std::string record = "head:";
    // AppendTo adds to text that already exists rather than replacing it.
    body.AppendTo(record);
    EXPECT_EQ("head:" + Joined(body), record);
    EXPECT_EQ(0u, RecordPart().Size());
}

TEST(RecordPart, NumbersArePlainDecimal) {
    const struct {
        int32 number;
        const char* text;
    } cases[] = {{0, "0"},
                 {7, "7"},
                 {-12, "-12"},
                 {1000, "1000"},
                 {INT32_MAX, "2147483647"},
                 {INT32_MIN, "-2147483648"}};
    for (const auto& c : cases) {
        std::string text = "x";
        AppendNumber(text, c.number);
        EXPECT_EQ(std::string("x") + c.text, text);
    }
}

}  // namespace
