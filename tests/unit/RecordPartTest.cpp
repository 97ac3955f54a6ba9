// The record written in parts that refer to the renderings' texts: joined, every byte stands
// where it was written.
#include "preview/RecordPart.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(RecordPart, JoinsTextAndRenderingsInTheOrderWritten) {
    const std::string first = "QUJD", second = "REVG", empty;
    RecordPart page;
    page.AppendRendering(first);  // before any text
    page += "<a>";
    page.AppendRendering(second);
    page.AppendRendering(empty);
    page += "</a>";
    page.AppendRendering(first);  // after all of it
    EXPECT_EQ("QUJD<a>REVG</a>QUJD", page.Joined());
    EXPECT_EQ(page.Joined().size(), page.Size());

    RecordPart body("<body>");
    body += page;
    body += "|";
    body += page;
    body += RecordPart();
    EXPECT_EQ("<body>QUJD<a>REVG</a>QUJD|QUJD<a>REVG</a>QUJD", body.Joined());
    EXPECT_EQ(body.Joined().size(), body.Size());

    std::string record = "head:";
    body.AppendTo(record);
    EXPECT_EQ("head:" + body.Joined(), record);
    EXPECT_TRUE(RecordPart().IsEmpty());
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
