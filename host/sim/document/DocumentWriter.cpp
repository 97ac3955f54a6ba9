/*
 * Turns a LayoutData into indented JSON text. LayoutDocumentJSON builds an ordered object from
 * format, name, metadata, spreads, masters and stories, in that order, with one helper for each.
 * Item and Items call each other, so groups nest to any depth, and anchored items in stories go
 * through the same Items. A field that still holds its default is left out: an empty id, wrap 0,
 * span -1, an all-zero inset, an inner box equal to the whole page, an empty thread, or an
 * unlocked story. ordered_json keeps keys in the order they are inserted, so the output order is
 * fixed.
 */
#include "document/DocumentWriter.h"

#include <nlohmann/json.hpp>

#include "UTF8.h"

namespace sim {
namespace {

using nlohmann::ordered_json;

ordered_json FourNumbers(const Bounds& bounds) {
    return ordered_json::array({bounds[0], bounds[1], bounds[2], bounds[3]});
}

// A kRectangle, or any value that matches no case, leaves the switch and gets "rectangle".
const char* KindName(ItemData::Kind kind) {
    switch (kind) {
        case ItemData::Kind::kImage:
            return "image";
        case ItemData::Kind::kText:
            return "text";
        case ItemData::Kind::kGroup:
            return "group";
        case ItemData::Kind::kRectangle:
            break;
    }
    return "rectangle";
}

// Declared ahead because Item calls Items for a group's children and Items calls Item.
ordered_json Items(const std::vector<ItemData>& items);

ordered_json Item(const ItemData& item) {
    ordered_json out;
    out["kind"] = KindName(item.kind);
    if (!item.id.empty()) out["id"] = item.id;
    out["bounds"] = FourNumbers(item.bounds);
    if (item.wrap != 0) out["wrap"] = item.wrap;
    switch (item.kind) {
        case ItemData::Kind::kImage: {
            ordered_json links = ordered_json::array();
            for (const LinkData& link : item.links) {
                links.push_back({{"path", link.path}, {"name", link.name}});
            }
            out["links"] = std::move(links);
            break;
        }
        case ItemData::Kind::kText:
            // The story is written as its index into the document's stories. Columns are always
            // written, even at 1.
            out["story"] = item.story;
            out["columns"] = item.columns;
            if (item.span >= 0) out["span"] = item.span;
            // The inset is written only when some side is non-zero.
            if (item.inset != Bounds{}) out["inset"] = FourNumbers(item.inset);
            break;
        case ItemData::Kind::kGroup:
            out["items"] = Items(item.items);
            break;
        case ItemData::Kind::kRectangle:
            break;
    }
    return out;
}

ordered_json Items(const std::vector<ItemData>& items) {
    ordered_json out = ordered_json::array();
    for (const ItemData& item : items) out.push_back(Item(item));
    return out;
}

ordered_json Spreads(const std::vector<SpreadData>& spreads) {
    ordered_json out = ordered_json::array();
    for (const SpreadData& spread : spreads) {
        ordered_json pages = ordered_json::array();
        for (const PageData& page : spread.pages) {
            ordered_json entry{{"width", page.width}, {"height", page.height}};
            // For example, a 612 by 792 page whose inner box is 0, 0, 612, 792 is written with
            // only its width and height.
            if (page.inner != Bounds{0, 0, page.width, page.height}) {
                entry["inner"] = FourNumbers(page.inner);
            }
            pages.push_back(std::move(entry));
        }
        out.push_back({{"pages", std::move(pages)}, {"items", Items(spread.items)}});
    }
    return out;
}

ordered_json Metadata(const MetadataData& metadata) {
    ordered_json out = ordered_json::object();
    if (!metadata.packetPath.empty()) out["packet"] = metadata.packetPath;
    ordered_json properties = ordered_json::array();
    for (const MetadataPropertyData& property : metadata.properties) {
        ordered_json entry{{"ns", property.ns}, {"path", property.path}, {"type", property.type}};
        // Simple and lang-alt properties carry one "value": the first entry, or an empty string
        // when there are none. Every other type, including one that is not seq or bag, carries the
        // whole "values" array.
        const bool single = property.type == "simple" || property.type == "lang-alt";
        if (single) {
            entry["value"] = property.values.empty() ? "" : property.values.front();
        } else {
            entry["values"] = property.values;
        }
        properties.push_back(std::move(entry));
    }
    out["properties"] = std::move(properties);
    return out;
}

ordered_json Stories(const std::vector<StoryData>& stories) {
    ordered_json out = ordered_json::array();
    for (const StoryData& story : stories) {
        // Story text is held as UTF-16 and is turned into UTF-8 for the JSON string.
        ordered_json entry{{"text", hostsdk::EncodeUTF8Lenient(story.text)},
                           {"anchored", Items(story.anchored)}};
        if (!story.thread.empty()) entry["thread"] = story.thread;
        if (story.locked) entry["locked"] = true;
        out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace

std::string LayoutDocumentJSON(const LayoutData& layout) {
    ordered_json document;
    document["format"] = 1;
    document["name"] = layout.name;
    document["metadata"] = Metadata(layout.metadata);
    document["spreads"] = Spreads(layout.spreads);
    document["masters"] = Spreads(layout.masters);
    document["stories"] = Stories(layout.stories);
    // The output is indented by two spaces, and ensure_ascii is false, so non-ASCII text is
    // written as UTF-8 as it stands. With error_handler_t::replace, invalid UTF-8 in a name, id or
    // path becomes U+FFFD instead of making dump throw. The text ends with a newline.
    return document.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace sim
