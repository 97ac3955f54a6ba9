#pragma once
// Utilities that work on stories, reached through UtilsBoss::QueryUtils.
#include "ICommand.h"
#include "IGraphicFrameData.h"
#include "ITextModel.h"

class HOSTSDK_API ITextUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x28A;
    // A command (counted) that puts the source story's text at the end of the destination's,
    // leaving the source empty; null unless both are stories of one document. The third argument
    // is accepted for the host's signature.
    virtual ICommand* QueryMoveStoryTextCommand(const UIDRef& source, const UIDRef& destination,
                                                int32 options) = 0;
    // The story the frame shows, 0 when none.
    virtual UID GetStoryOfFrame(IGraphicFrameData* frame) = 0;
};

class HOSTSDK_API ITableUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0xB624;
    // Inserts a table of rows by columns at the story's index, replacing length characters;
    // table receives the new table's UID. This host keeps no tables: it refuses every table and
    // leaves table as it was.
    virtual ErrorCode InsertTable(ITextModel* story, int32 at, int32 length, int32 rows,
                                  int32 columns, PMReal rowHeight, PMReal columnWidth,
                                  ClassID cellClass, int32 headerRows, UID* table) = 0;
};
