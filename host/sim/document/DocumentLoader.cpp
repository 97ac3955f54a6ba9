/*
 * Turns a parsed JSON document into LayoutData in one depth-first pass, checking each value as it
 * is read and stopping at the first bad one. The reader throws a BadValue carrying the JSON path,
 * built from a chain of JsonPath objects on the stack, and LoadLayoutDocument turns that, a parse
 * error or a file error into a DocumentError naming the file. While reading, the reader gathers
 * text frames, ids and anchored frames in its own fields, and once all values are read it checks
 * threads and anchor nesting over what it gathered.
 */
#include "document/DocumentLoader.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "UTF8.h"
#include "document/AnchorNesting.h"
#include "document/DocumentMetadata.h"
#include "files/RegularFile.h"

namespace sim {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Where a value stands in the document: a chain of members and elements up to the root, spelt
// out (spreads[0].items[2].bounds) only for a message. A path refers to its parent, so it lives
// no longer than the path it was made from.
class JsonPath {
public:
    JsonPath() = default;  // the document itself
    JsonPath(const JsonPath& parent, const char* member) : parent_(&parent), member_(member) {}
    JsonPath(const JsonPath& parent, size_t index) : parent_(&parent), index_(index) {}

    // Walks up to the root and appends on the way back: the chain document, spreads, 0, items
    // gives "spreads[0].items". A member right under the document gets no leading dot, and the
    // document itself gives an empty text.
    std::string Text() const {
        if (!parent_) return "";
        std::string text = parent_->Text();
        if (member_) return text.empty() ? member_ : text + "." + member_;
        return text + "[" + std::to_string(index_) + "]";
    }

private:
    const JsonPath* parent_ = nullptr;
    const char* member_ = nullptr;
    size_t index_ = 0;
};

// A bad value: the JSON path and what is wrong with it.
struct BadValue {
    std::string path;
    std::string reason;
};

// An empty path text is the document itself, so the message names it as (document) and never
// begins with a blank.
[[noreturn]] void Fail(const std::string& pathText, const std::string& reason) {
    throw BadValue{pathText.empty() ? "(document)" : pathText, reason};
}

[[noreturn]] void Fail(const JsonPath& path, const std::string& reason) {
    Fail(path.Text(), reason);
}

// The returned path points at the caller's path, so it must not outlive it; a temporary passed
// straight to Fail lives until the full expression ends, which covers the call to Text.
JsonPath Member(const JsonPath& path, const char* name) { return JsonPath(path, name); }
JsonPath Element(const JsonPath& path, size_t index) { return JsonPath(path, index); }

class Reader {
public:
    explicit Reader(std::string folder) : folder_(std::move(folder)) {}

    LayoutData Read(const json& root) {
        LayoutData layout;
        layout.folder = folder_;
        const JsonPath document;
        // The root must be an object carrying format 1 exactly; a float such as 1.0 is not an
        // integer to the parser, so it fails as well.
        RequireObject(root, document);
        const json* format = Find(root, "format");
        if (!format || !format->is_number_integer() || format->get<long long>() != 1) {
            Fail(Member(document, "format"), "must be 1");
        }
        if (const json* name = Find(root, "name")) {
            layout.name = String(*name, Member(document, "name"));
        }
        if (const json* metadata = Find(root, "metadata")) {
            layout.metadata = Metadata(*metadata, Member(document, "metadata"));
        }
        // The stories list is only counted here, before spreads and masters are read, so each text
        // frame met there can check its story index against storyCount_; the stories themselves
        // are read afterwards.
        const JsonPath storiesPath = Member(document, "stories");
        if (const json* stories = Find(root, "stories")) {
            RequireArray(*stories, storiesPath);
            storyCount_ = stories->size();
        }
        layout.spreads = Spreads(root, document, "spreads");
        layout.masters = Spreads(root, document, "masters");
        // Stories come after the spreads; a story's anchored items are read with holder_ set, so
        // text frames among them are recorded as anchored in that story.
        if (const json* stories = Find(root, "stories")) {
            for (size_t i = 0; i < stories->size(); ++i) {
                layout.stories.push_back(Story((*stories)[i], Element(storiesPath, i), i));
            }
        }
        // Both checks work on what the reading gathered and need everything read first: a thread
        // may name a frame on any spread, and a cycle can close through any story.
        CheckThreads(layout, storiesPath);
        CheckAnchorNesting();
        return layout;
    }

private:
    static const json* Find(const json& object, const char* name) {
        auto it = object.find(name);
        return it == object.end() ? nullptr : &*it;
    }
    static void RequireObject(const json& value, const JsonPath& path) {
        if (!value.is_object()) Fail(path, "must be an object");
    }
    static void RequireArray(const json& value, const JsonPath& path) {
        if (!value.is_array()) Fail(path, "must be a list");
    }
    static std::string String(const json& value, const JsonPath& path) {
        if (!value.is_string()) Fail(path, "must be a text");
        return value.get<std::string>();
    }
    static double Number(const json& value, const JsonPath& path) {
        if (!value.is_number()) Fail(path, "must be a number");
        return value.get<double>();
    }
    static int Integer(const json& value, const JsonPath& path, int lowest) {
        // The upper bound keeps the value within int before the cast; a float, a value below
        // lowest and one past INT32_MAX all give the same message.
        if (!value.is_number_integer() || value.get<long long>() < lowest ||
            value.get<long long>() > INT32_MAX) {
            Fail(path, "must be a whole number of at least " + std::to_string(lowest));
        }
        return static_cast<int>(value.get<long long>());
    }
    static bool Boolean(const json& value, const JsonPath& path) {
        if (!value.is_boolean()) Fail(path, "must be true or false");
        return value.get<bool>();
    }
    static int Integer(const json& value, const JsonPath& path, int lowest, int highest) {
        if (!value.is_number_integer() || value.get<long long>() < lowest ||
            value.get<long long>() > highest) {
            Fail(path, "must be a whole number from " + std::to_string(lowest) + " to " +
                           std::to_string(highest));
        }
        return static_cast<int>(value.get<long long>());
    }
    // Any JSON number counts here, integer or not; the callers decide on ranges.
    static Bounds FourNumbers(const json& value, const JsonPath& path) {
        if (!value.is_array() || value.size() != 4) Fail(path, "must be four numbers");
        Bounds bounds{};
        for (size_t i = 0; i < 4; ++i) {
            if (!value[i].is_number()) Fail(path, "must be four numbers");
            bounds[i] = value[i].get<double>();
        }
        return bounds;
    }

    // Four numbers that AreSoundBounds accepts.
    static Bounds SoundBounds(const json& value, const JsonPath& path) {
        const Bounds bounds = FourNumbers(value, path);
        for (double coordinate : bounds) {
            // The test is negated so that a NaN, which compares false with everything, fails too;
            // AreSoundBounds then sees only coordinates within range.
            if (!(std::abs(coordinate) <= kFarthestCoordinate)) {
                Fail(path, "must be four numbers from -" + FarthestCoordinate() + " to " +
                               FarthestCoordinate());
            }
        }
        if (!AreSoundBounds(bounds)) {
            Fail(path, "must not be inverted (left beyond right or top below bottom)");
        }
        return bounds;
    }
    static std::string FarthestCoordinate() {
        return std::to_string(static_cast<long long>(kFarthestCoordinate));
    }

    // A relative name is taken from the document's folder and normalised, so with folder /docs the
    // name ../img/a.png becomes /img/a.png; an absolute name is kept as written.
    std::string Resolve(const std::string& file) const {
        fs::path path(file);
        return path.is_absolute() ? file : (fs::path(folder_) / path).lexically_normal().string();
    }

    MetadataData Metadata(const json& value, const JsonPath& path) {
        RequireObject(value, path);
        MetadataData metadata;
        if (const json* packet = Find(value, "packet")) {
            const JsonPath at = Member(path, "packet");
            metadata.packetPath = Resolve(String(*packet, at));
            std::error_code error;
            // The error_code overload reports trouble through error instead of throwing, so a
            // missing or unreachable path counts as no regular file, and so does a folder.
            if (!fs::is_regular_file(metadata.packetPath, error)) {
                Fail(at, "names no file (" + metadata.packetPath + ")");
            }
        }
        if (const json* properties = Find(value, "properties")) {
            const JsonPath at = Member(path, "properties");
            RequireArray(*properties, at);
            for (size_t i = 0; i < properties->size(); ++i) {
                metadata.properties.push_back(Property((*properties)[i], Element(at, i)));
            }
        }
        return metadata;
    }

    MetadataPropertyData Property(const json& value, const JsonPath& path) {
        RequireObject(value, path);
        MetadataPropertyData property;
        const json* ns = Find(value, "ns");
        const json* name = Find(value, "path");
        if (!ns) Fail(Member(path, "ns"), "is missing");
        if (!name) Fail(Member(path, "path"), "is missing");
        property.ns = String(*ns, Member(path, "ns"));
        property.path = String(*name, Member(path, "path"));
        if (const json* type = Find(value, "type"))
            property.type = String(*type, Member(path, "type"));
        // Whatever type is left here, from the member or the field's own default, must be one of
        // the four names; simple and lang-alt carry a single value, seq and bag a list of texts
        // kept in order.
        if (property.type == "simple" || property.type == "lang-alt") {
            const json* text = Find(value, "value");
            if (!text) Fail(Member(path, "value"), "is missing");
            property.values.push_back(String(*text, Member(path, "value")));
        } else if (property.type == "seq" || property.type == "bag") {
            const json* values = Find(value, "values");
            const JsonPath at = Member(path, "values");
            if (!values) Fail(at, "is missing");
            RequireArray(*values, at);
            for (size_t i = 0; i < values->size(); ++i) {
                property.values.push_back(String((*values)[i], Element(at, i)));
            }
        } else {
            Fail(Member(path, "type"), "must be simple, lang-alt, seq or bag");
        }
        // The toolkit builds and writes a path of any depth, in time and memory that grow with its
        // square: one nested as no packet file may be is refused before it is built.
        if (WrittenNesting(property) > kXMPNestingLimit) {
            Fail(Member(path, "path"),
                 "nests deeper than " + std::to_string(kXMPNestingLimit) + " levels");
        }
        return property;
    }

    // Spreads and masters share this reader; an absent list gives none rather than a fault.
    std::vector<SpreadData> Spreads(const json& root, const JsonPath& document, const char* name) {
        std::vector<SpreadData> spreads;
        const json* list = Find(root, name);
        if (!list) return spreads;
        const JsonPath at = Member(document, name);
        RequireArray(*list, at);
        for (size_t i = 0; i < list->size(); ++i) {
            spreads.push_back(Spread((*list)[i], Element(at, i)));
        }
        return spreads;
    }

    SpreadData Spread(const json& value, const JsonPath& path) {
        RequireObject(value, path);
        SpreadData spread;
        if (const json* pages = Find(value, "pages")) {
            const JsonPath at = Member(path, "pages");
            RequireArray(*pages, at);
            for (size_t i = 0; i < pages->size(); ++i) {
                spread.pages.push_back(Page((*pages)[i], Element(at, i)));
            }
        }
        spread.items = Items(value, path);
        return spread;
    }

    PageData Page(const json& value, const JsonPath& path) {
        RequireObject(value, path);
        PageData page;
        // Both lengths must be present and lie above 0 and at most kFarthestCoordinate, the
        // negated test failing a NaN too; the name's first letter picks the field the number goes
        // to.
        for (const char* name : {"width", "height"}) {
            const json* length = Find(value, name);
            if (!length) Fail(Member(path, name), "is missing");
            const double number = Number(*length, Member(path, name));
            if (!(number > 0 && number <= kFarthestCoordinate)) {
                Fail(Member(path, name), "must be above 0 and at most " + FarthestCoordinate());
            }
            (name[0] == 'w' ? page.width : page.height) = number;
        }
        // Without an inner member the inner area is the whole page, from 0, 0 to width, height.
        page.inner = Bounds{0, 0, page.width, page.height};
        if (const json* inner = Find(value, "inner")) {
            page.inner = SoundBounds(*inner, Member(path, "inner"));
        }
        return page;
    }

    std::vector<ItemData> Items(const json& owner, const JsonPath& path) {
        std::vector<ItemData> items;
        const json* list = Find(owner, "items");
        if (!list) return items;
        const JsonPath at = Member(path, "items");
        RequireArray(*list, at);
        for (size_t i = 0; i < list->size(); ++i) items.push_back(Item((*list)[i], Element(at, i)));
        return items;
    }

    std::vector<ItemData> GroupItems(const json& group, const JsonPath& path) {
        // The counter rises for each group the reader is inside, so a chain of groups within
        // groups fails as soon as it passes kMostNestedGroups, before the recursion goes any
        // deeper.
        if (++groupNesting_ > kMostNestedGroups) {
            Fail(Member(path, "items"),
                 "nests groups deeper than " + std::to_string(kMostNestedGroups) + " levels");
        }
        std::vector<ItemData> items = Items(group, path);
        --groupNesting_;
        return items;
    }

    ItemData Item(const json& value, const JsonPath& path) {
        RequireObject(value, path);
        ItemData item;
        const json* kind = Find(value, "kind");
        if (!kind) Fail(Member(path, "kind"), "is missing");
        const std::string name = String(*kind, Member(path, "kind"));
        if (name == "image") {
            item.kind = ItemData::Kind::kImage;
        } else if (name == "text") {
            item.kind = ItemData::Kind::kText;
        } else if (name == "rectangle") {
            item.kind = ItemData::Kind::kRectangle;
        } else if (name == "group") {
            item.kind = ItemData::Kind::kGroup;
        } else {
            Fail(Member(path, "kind"), "is not a known kind (\"" + name + "\")");
        }
        // Ids are optional for every kind, but any id given must be unique across masters, spreads
        // and anchored items alike, through ids_.
        if (const json* id = Find(value, "id")) TakeId(item, *id, Member(path, "id"));
        // Text wraps around any page item, a group too.
        if (const json* wrap = Find(value, "wrap")) {
            // A negative value fails inside Integer, one above kHighestWrapMode here.
            item.wrap = Integer(*wrap, Member(path, "wrap"), 0);
            if (item.wrap > kHighestWrapMode) {
                Fail(Member(path, "wrap"), "must be a text-wrap mode from 0 to 6");
            }
        }
        const json* bounds = Find(value, "bounds");
        // A group reads its children first; without bounds of its own it takes the smallest box
        // holding them all, and a group with no children gets all-zero bounds. Groups carry no
        // links and no story.
        if (item.kind == ItemData::Kind::kGroup) {
            item.items = GroupItems(value, path);
            item.bounds = bounds ? SoundBounds(*bounds, Member(path, "bounds")) : Union(item.items);
            return item;
        }
        // Every kind but a group needs bounds of its own.
        if (!bounds) Fail(Member(path, "bounds"), "is missing");
        item.bounds = SoundBounds(*bounds, Member(path, "bounds"));
        if (item.kind == ItemData::Kind::kImage) {
            if (const json* links = Find(value, "links")) {
                const JsonPath at = Member(path, "links");
                RequireArray(*links, at);
                for (size_t i = 0; i < links->size(); ++i) {
                    item.links.push_back(Link((*links)[i], Element(at, i)));
                }
            }
        } else if (item.kind == ItemData::Kind::kText) {
            const json* story = Find(value, "story");
            if (!story) Fail(Member(path, "story"), "is missing");
            item.story = Integer(*story, Member(path, "story"), 0);
            // storyCount_ is known by now, so with three stories an index of 3 fails and 0 to 2
            // pass.
            if (static_cast<size_t>(item.story) >= storyCount_) {
                Fail(Member(path, "story"),
                     "names no story (there are " + std::to_string(storyCount_) + ")");
            }
            if (const json* columns = Find(value, "columns")) {
                item.columns = Integer(*columns, Member(path, "columns"), 1, kMostColumns);
            }
            if (const json* span = Find(value, "span")) {
                item.span = Integer(*span, Member(path, "span"), 0);
            }
            if (const json* inset = Find(value, "inset")) {
                item.inset = FourNumbers(*inset, Member(path, "inset"));
                for (double side : item.inset) {
                    // Negated so that NaN fails as well; each side must be at least 0 before
                    // InsetFits checks the four against the frame's bounds.
                    if (!(side >= 0))
                        Fail(Member(path, "inset"), "must be four numbers of at least 0");
                }
                if (!InsetFits(item.inset, item.bounds)) {
                    Fail(Member(path, "inset"), "is wider or taller than its frame");
                }
            }
            // A story that names its thread needs every frame's id; the place of each is kept
            // for that message.
            textFrames_.push_back(TextFrame{item.id, item.story, path.Text()});
            // Only a frame read while holder_ is set, inside a story's anchored list or a group
            // within it, is also recorded as anchored; the path of its story member goes in at the
            // same index, for the nesting message.
            if (holder_) {
                anchoredFrames_.push_back({*holder_, static_cast<size_t>(item.story)});
                anchoredFramePaths_.push_back(Member(path, "story").Text());
            }
        }
        return item;
    }

    static Bounds Union(const std::vector<ItemData>& items) {
        if (items.empty()) return Bounds{};
        // Starting from the first item and widening by each, the first included again, gives the
        // enclosing box: [0, 0, 10, 10] and [5, -5, 20, 8] give [0, -5, 20, 10].
        Bounds all = items.front().bounds;
        for (const ItemData& item : items) {
            all = Bounds{std::min(all[0], item.bounds[0]), std::min(all[1], item.bounds[1]),
                         std::max(all[2], item.bounds[2]), std::max(all[3], item.bounds[3])};
        }
        return all;
    }

    LinkData Link(const json& value, const JsonPath& path) {
        RequireObject(value, path);
        const json* file = Find(value, "path");
        if (!file) Fail(Member(path, "path"), "is missing");
        LinkData link;
        link.path = Resolve(String(*file, Member(path, "path")));
        const json* name = Find(value, "name");
        // Without a name the link is named by the last part of its resolved path, so
        // /docs/img/a.png is named a.png.
        link.name =
            name ? String(*name, Member(path, "name")) : fs::path(link.path).filename().string();
        return link;
    }

    StoryData Story(const json& value, const JsonPath& path, size_t index) {
        RequireObject(value, path);
        StoryData story;
        if (const json* text = Find(value, "text")) {
            story.text = hostsdk::DecodeUTF8Lenient(String(*text, Member(path, "text")));
        }
        if (const json* anchored = Find(value, "anchored")) {
            const JsonPath at = Member(path, "anchored");
            RequireArray(*anchored, at);
            // holder_ marks each text frame read inside this list, at any group depth, as anchored
            // in this story; it is cleared afterwards so only this list's frames get it.
            holder_ = index;
            for (size_t i = 0; i < anchored->size(); ++i) {
                story.anchored.push_back(Item((*anchored)[i], Element(at, i)));
            }
            holder_.reset();
        }
        if (const json* thread = Find(value, "thread")) {
            const JsonPath at = Member(path, "thread");
            RequireArray(*thread, at);
            for (size_t i = 0; i < thread->size(); ++i) {
                story.thread.push_back(String((*thread)[i], Element(at, i)));
            }
        }
        if (const json* locked = Find(value, "locked")) {
            story.locked = Boolean(*locked, Member(path, "locked"));
        }
        return story;
    }

    void TakeId(ItemData& item, const json& value, const JsonPath& path) {
        item.id = String(value, path);
        if (item.id.empty()) Fail(path, "must not be empty");
        // insert gives false for an id already taken anywhere in the document.
        if (!ids_.insert(item.id).second) Fail(path, "is used twice (\"" + item.id + "\")");
    }

    // Every story is shown by a text frame, and a story's thread names each of its frames once.
    void CheckThreads(const LayoutData& layout, const JsonPath& storiesPath) const {
        // storyOfFrame maps each frame id to its story, and framesOfStory gathers the frames
        // showing each story; frames without an id appear only in the latter.
        std::map<std::string, int> storyOfFrame;
        std::vector<std::vector<const TextFrame*>> framesOfStory(layout.stories.size());
        for (const TextFrame& frame : textFrames_) {
            if (!frame.id.empty()) storyOfFrame.emplace(frame.id, frame.story);
            // The index is in range: Item refused any story at or past storyCount_, which is the
            // number of stories read.
            framesOfStory[static_cast<size_t>(frame.story)].push_back(&frame);
        }
        for (size_t s = 0; s < layout.stories.size(); ++s) {
            if (framesOfStory[s].empty()) {
                Fail(Element(storiesPath, s), "is shown by no text frame");
            }
            const std::vector<std::string>& thread = layout.stories[s].thread;
            // A story without a thread needs nothing more; one with a thread needs an id on each
            // of its frames, then each name must be a frame of this story and appear once.
            if (thread.empty()) continue;
            const JsonPath story = Element(storiesPath, s);
            const JsonPath at = Member(story, "thread");
            for (const TextFrame* frame : framesOfStory[s]) {
                if (frame->id.empty()) Fail(frame->path, "needs an id: its story names its thread");
            }
            std::set<std::string> named;
            for (size_t i = 0; i < thread.size(); ++i) {
                const auto frame = storyOfFrame.find(thread[i]);
                if (frame == storyOfFrame.end() || frame->second != static_cast<int>(s)) {
                    Fail(Element(at, i),
                         "names no text frame of this story (\"" + thread[i] + "\")");
                }
                if (!named.insert(thread[i]).second) {
                    Fail(Element(at, i), "names a frame twice (\"" + thread[i] + "\")");
                }
            }
            // All names are distinct and each is a frame of this story, so equal counts mean each
            // frame is named: a story with two frames and a thread of one id fails here.
            if (named.size() != framesOfStory[s].size()) {
                Fail(at, "must name every frame of the story (" +
                             std::to_string(framesOfStory[s].size()) + ")");
            }
        }
    }

    // Anchored frames form no cycle and nest no deeper than a document may hold.
    void CheckAnchorNesting() const {
        const AnchorNestingFault fault = FindAnchorNestingFault(storyCount_, anchoredFrames_);
        if (fault.kind == AnchorNestingFault::Kind::kNone) return;
        // fault.frame indexes anchoredFrames_ and anchoredFramePaths_ alike, since Item pushes to
        // both together.
        const std::string& at = anchoredFramePaths_[fault.frame];
        const AnchoredFrame& frame = anchoredFrames_[fault.frame];
        if (fault.kind == AnchorNestingFault::Kind::kTooDeep) {
            Fail(at, "nests anchored frames deeper than " + std::to_string(kMostNestedAnchors) +
                         " levels");
        }
        // A frame showing its own holder is a cycle of one story; any longer cycle is reported at
        // the frame that closes it, naming the story it shows.
        Fail(at, (frame.shown == frame.holder ? std::string("shows the story it is anchored in")
                                              : "shows story " + std::to_string(frame.shown) +
                                                    ", which anchors this story in turn") +
                     ": anchored frames may not form a cycle");
    }

    // One text frame as read: its id, empty when it has none, its story index, and its JSON path
    // text for messages.
    struct TextFrame {
        std::string id;
        int story;
        std::string path;
    };

    std::string folder_;
    size_t storyCount_ = 0;
    int groupNesting_ = 0;          // of the item being read
    std::optional<size_t> holder_;  // the story whose anchored items are being read
    // The anchored frames in reading order, which is the order FindAnchorNestingFault takes them
    // in.
    std::vector<AnchoredFrame> anchoredFrames_;
    std::vector<std::string> anchoredFramePaths_;  // the story member of each
    // Each item id met so far, to refuse duplicates.
    std::set<std::string> ids_;
    std::vector<TextFrame> textFrames_;
};

// Line and column (from 1) of the byte offset.
std::string Place(const std::string& text, size_t offset) {
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's message without its "[json.exception...]" tag.
std::string Reason(const json::exception& e) {
    const std::string what = e.what();
    // Keeps what follows the first "] ", which ends the tag; a message without one is kept whole.
    const std::string::size_type tagEnd = what.find("] ");
    return tagEnd == std::string::npos ? what : what.substr(tagEnd + 2);
}

}  // namespace

LayoutData LoadLayoutDocument(const std::string& path) {
    // The file is read whole, up to kDocumentFileLimit bytes; a missing file and a refused one get
    // different messages.
    const RegularFileRead file = ReadRegularFile(path, kDocumentFileLimit);
    if (file.outcome == RegularFileRead::Outcome::kMissing) {
        throw DocumentError(path + ": cannot be opened: no such file");
    }
    if (file.outcome == RegularFileRead::Outcome::kRefused) {
        throw DocumentError(path + ": cannot be read: " + file.reason);
    }
    const std::string& text = file.bytes;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        // The parser reports the byte after the one it stumbled on.
        const size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        throw DocumentError(path + ": not valid JSON at " + Place(text, offset));
    } catch (const json::exception& e) {
        // A number too large for a double, for one.
        throw DocumentError(path + ": not readable as JSON: " + Reason(e));
    }
    // Relative names inside the document are resolved against the folder holding the file, made
    // absolute first so the resolved names are absolute too.
    const std::string folder = fs::absolute(fs::path(path)).parent_path().string();
    try {
        LayoutData layout = Reader(folder).Read(root);
        // The layout keeps the file's own path absolute and normalised, set only once reading has
        // succeeded.
        layout.path = fs::absolute(fs::path(path)).lexically_normal().string();
        return layout;
    } catch (const BadValue& bad) {
        throw DocumentError(path + ": " + bad.path + " " + bad.reason);
    } catch (const json::exception& e) {
        throw DocumentError(path + ": " + Reason(e));
    }
}

}  // namespace sim
