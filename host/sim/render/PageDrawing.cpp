/*
 * Draws one page of a document's layout with cairo as plain boxes. DrawPage clips to the page,
 * paints it white and shifts the spread's coordinates so the page's left edge is at x = 0. It then
 * draws every item of the page's spread and lets the clip hide what falls on other pages. Groups
 * recurse, images become grey boxes labelled with their first link's name, text frames show their
 * story's text and rectangles are outlined.
 */
#include "render/PageDrawing.h"

#include <sstream>
#include <string>

#include "PMString.h"

namespace sim {
namespace {

constexpr double kFontSize = 10;

void FrameOutline(cairo_t* context, const Bounds& b) {
    // Bounds hold left, top, right and bottom, as the width and height taken here show.
    cairo_rectangle(context, b[0], b[1], b[2] - b[0], b[3] - b[1]);
    cairo_set_source_rgb(context, 0, 0, 0);
    cairo_set_line_width(context, 0.5);
    cairo_stroke(context);
}

// Lines of text from the frame's top-left corner, cut off at the frame's edges.
void TextLines(cairo_t* context, const Bounds& b, const std::string& text) {
    // save and restore keep this clip and font from reaching later items.
    cairo_save(context);
    cairo_rectangle(context, b[0], b[1], b[2] - b[0], b[3] - b[1]);
    cairo_clip(context);
    cairo_set_source_rgb(context, 0, 0, 0);
    cairo_select_font_face(context, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(context, kFontSize);
    std::istringstream lines(text);
    std::string line;
    // Lines are 12 points apart for the 10-point font. A frame from 0 to 30 gets baselines 12, 24
    // and 36; the third still draws because its top at 26 is inside, and the clip cuts what falls
    // below; at 48 the loop stops.
    double baseline = b[1] + kFontSize * 1.2;
    while (std::getline(lines, line) && baseline - kFontSize <= b[3]) {
        cairo_move_to(context, b[0] + 2, baseline);
        cairo_show_text(context, line.c_str());
        baseline += kFontSize * 1.2;
    }
    cairo_restore(context);
}

void DrawItem(cairo_t* context, const LayoutData& layout, const ItemData& item) {
    switch (item.kind) {
        case ItemData::Kind::kGroup:
            for (const ItemData& child : item.items) DrawItem(context, layout, child);
            return;
        case ItemData::Kind::kImage: {
            const Bounds& b = item.bounds;
            cairo_rectangle(context, b[0], b[1], b[2] - b[0], b[3] - b[1]);
            cairo_set_source_rgb(context, 0.8, 0.8, 0.8);
            cairo_fill(context);
            FrameOutline(context, b);
            if (!item.links.empty()) TextLines(context, b, item.links.front().name);
            return;
        }
        case ItemData::Kind::kText: {
            FrameOutline(context, item.bounds);
            // A story index outside the layout's stories leaves only the outline.
            bool known = item.story >= 0 && static_cast<size_t>(item.story) < layout.stories.size();
            if (known) {
                const std::u16string& units = layout.stories[item.story].text;
                PMString story;
                story.SetXString(units.data(), static_cast<int32>(units.size()));
                std::string text = story.GetUTF8String();
                // Carriage returns become newlines so that getline splits the text at them.
                for (char& c : text) {
                    if (c == '\r') c = '\n';
                }
                TextLines(context, item.bounds, text);
            }
            return;
        }
        case ItemData::Kind::kRectangle:
            FrameOutline(context, item.bounds);
            return;
    }
}

}  // namespace

void DrawPage(cairo_t* context, const PageLocation& location) {
    const PageData& page = *location.page;
    cairo_save(context);
    cairo_rectangle(context, 0, 0, page.width, page.height);
    cairo_clip(context);
    cairo_set_source_rgb(context, 1, 1, 1);
    cairo_paint(context);
    // Items are in spread coordinates, and moving by the page's left edge puts the page at the
    // origin.
    cairo_translate(context, -location.left, 0);
    for (const ItemData& item : location.spread->items) {
        DrawItem(context, location.document->Layout(), item);
    }
    cairo_restore(context);
}

}  // namespace sim
