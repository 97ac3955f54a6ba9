#pragma once
// The host's commands as CmdUtils makes and processes them: found by class ID in one table, one
// family a file; records what was processed.
#include <optional>
#include <vector>

#include "Boss.h"
#include "ICommand.h"
#include "PMRect.h"

namespace sim {

class Session;
class Commands;
struct LayoutNode;

// A command object's own part: its class and the objects it works on.
class HostCommand final : public HostImpl<ICommand> {
public:
    HostCommand(Boss& boss, ClassID commandClass) : HostImpl(boss), class_(commandClass) {}
    ClassID GetCommandClass() override;
    void SetItemList(const UIDList& items) override;
    const UIDList& GetItemList() override;

    ClassID Class() const { return class_; }
    const UIDList& Items() const { return items_; }
    // What a command that makes objects lists once processed.
    void SetItems(UIDList items) { items_ = std::move(items); }
    // The command's data interface of the family, host-side.
    template <class T>
    T& Data() const {
        return *static_cast<T*>(OwnerBoss().Find(T::kDefaultIID));
    }

private:
    ClassID class_;
    UIDList items_;
};

// One kind of command: its class, its data interfaces and its work.
struct CommandKind {
    ClassID commandClass;
    const char* name;
    // Adds the command's data interfaces to a new command object; null for none.
    void (*addData)(Boss& command);
    // Does the command's work on its items through the layout's operations; gives the host's
    // error code.
    ErrorCode (*process)(Commands& commands, HostCommand& command);
};

// The values the setters of a set-PDF-export-settings command were given, in call order:
// setter number (1 to 17, in the interface's order) and value.
struct PDFExportSetting {
    int32 setter;
    int32 value;
    bool operator==(const PDFExportSetting&) const = default;
};
using PDFExportSettings = std::vector<PDFExportSetting>;

// What a text-column command was handed; -1 (-1.0) leaves a setting as it is.
struct TextColumnSettings {
    int32 columns = -1;
    PMReal gutter = -1.0;
    int32 widthMode = -1;
    PMReal fixedWidth = -1.0;
    bool operator==(const TextColumnSettings&) const = default;
};

// What a text-inset command was handed: its single inset value, and the inset of each side it
// gives the frames (the single value on every side unless the sides were set after it).
struct TextInsetSettings {
    std::optional<PMReal> single;
    std::optional<PMRect> sides;
    bool operator==(const TextInsetSettings&) const = default;
};

// What a new-document command was handed.
struct NewDocumentSettings {
    PMReal width = 612;
    PMReal height = 792;
    bool wide = false;
    PMRect margins;
    int32 pages = 1;
    int32 pagesPerSpread = 1;
    bool operator==(const NewDocumentSettings&) const = default;
};

// What the text-frame utility was handed for a new frame besides its place: the frame-grid
// argument and the plain-frame value.
struct NewTextFrameSettings {
    int32 frameGrid = 0;
    int16 plainFrame = 0;
    bool operator==(const NewTextFrameSettings&) const = default;
};

struct ProcessedCommand {
    ClassID commandClass;
    UIDList items;
    ErrorCode status;
};

class Commands {
public:
    explicit Commands(Session& session);
    Commands(const Commands&) = delete;
    Commands& operator=(const Commands&) = delete;

    // A new command (counted), or null for a class the host does not know.
    ICommand* Create(ClassID commandClass);
    ErrorCode Process(ICommand* command);

    Session& GetSession() const { return session_; }
    const std::vector<ProcessedCommand>& Processed() const { return processed_; }
    // The settings of every processed set-PDF-export-settings, text-column and text-inset
    // command.
    const std::vector<PDFExportSettings>& ProcessedPDFExportSettings() const {
        return pdfSettings_;
    }
    const std::vector<TextColumnSettings>& ProcessedColumnSettings() const {
        return columnSettings_;
    }
    const std::vector<TextInsetSettings>& ProcessedInsetSettings() const { return insetSettings_; }
    const std::vector<NewDocumentSettings>& ProcessedNewDocuments() const { return newDocuments_; }
    // What the text-frame utility was handed for each frame it was asked to make.
    const std::vector<NewTextFrameSettings>& ProcessedNewTextFrames() const {
        return newTextFrames_;
    }
    // The options the text utility was handed for each move-story-text command it made.
    const std::vector<int32>& MoveStoryTextOptions() const { return moveStoryTextOptions_; }
    void RecordPDFExportSettings(PDFExportSettings settings) {
        pdfSettings_.push_back(std::move(settings));
    }
    void RecordColumnSettings(const TextColumnSettings& settings) {
        columnSettings_.push_back(settings);
    }
    void RecordInsetSettings(const TextInsetSettings& settings) {
        insetSettings_.push_back(settings);
    }
    void RecordMoveStoryTextOptions(int32 options) { moveStoryTextOptions_.push_back(options); }
    void RecordNewDocument(const NewDocumentSettings& settings) {
        newDocuments_.push_back(settings);
    }
    void RecordNewTextFrame(const NewTextFrameSettings& settings) {
        newTextFrames_.push_back(settings);
    }

private:
    Session& session_;
    std::vector<ProcessedCommand> processed_;
    std::vector<PDFExportSettings> pdfSettings_;
    std::vector<TextColumnSettings> columnSettings_;
    std::vector<TextInsetSettings> insetSettings_;
    std::vector<NewDocumentSettings> newDocuments_;
    std::vector<NewTextFrameSettings> newTextFrames_;
    std::vector<int32> moveStoryTextOptions_;
};

// The families, each in its own file.
extern const CommandKind kSetPDFExportPrefsCommand;
extern const CommandKind kLinkTextFramesCommand;
extern const CommandKind kUnlinkTextFrameCommand;
extern const CommandKind kDeletePageItemsCommand;
extern const CommandKind kTextColumnsCommand;
extern const CommandKind kTextInsetCommand;
extern const CommandKind kMoveStoryTextCommand;
extern const CommandKind kNewDocumentCommand;
extern const CommandKind kOpenLayoutWindowCommand;

// The utilities that make commands of their own (each in its command's file): new documents
// (0x16309) and the text utility (0x28A); and the text-frame utility (0xCA16, with the layout
// utilities), which records what it is handed here.
void AddNewDocUtils(Commands& commands);
void AddTextUtils(Commands& commands);
void AddTextFrameUtils(Commands& commands);

// The node of the command's item at the index, when it is an object of the layout.
LayoutNode* ItemNode(const HostCommand& command, int32 index);

}  // namespace sim
