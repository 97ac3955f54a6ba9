// The text-frame snippet's settings: one more column, a wider inset, another text-wrap mode.
#include "CmdUtils.h"
#include "IGraphicFrameData.h"
#include "IPageItemUtilities.h"
#include "InterfacePtr.h"
#include "SnipRunLog.h"
#include "UtilsBoss.h"
#include "snippets/SnpManipulateTextFrame.h"

namespace {

constexpr ClassID kTextColumnCmdClass = 0x267;
constexpr ClassID kTextInsetCmdClass = 0x370E;
// What leaves a column setting as it is.
constexpr int32 kUnchanged = -1;
constexpr PMReal kUnchangedReal = -1.0;

// A text-column command for the frame with the column count given and every other setting left
// as it is; null when the host makes none.
InterfacePtr<ICommand> TextColumnCommand(const UIDRef& graphicFrame, int32 columns) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kTextColumnCmdClass));
    InterfacePtr<ITextColumnData> data(command, UseDefaultIID());
    if (!data) return InterfacePtr<ICommand>();
    data->SetNumberOfColumns(columns);
    data->SetGutter(kUnchangedReal);
    data->SetColumnWidthMode(kUnchanged);
    const PMReal unchangedWidth = kUnchangedReal;
    data->SetFixedColumnWidth(unchangedWidth);
    command->SetItemList(UIDList(graphicFrame));
    return command;
}

}  // namespace

ErrorCode SnpManipulateTextFrame::IncrementNumberOfColumns(const UIDRef& graphicFrame) {
    if (!graphicFrame.GetDataBase()) return kFailure;
    InterfacePtr<IGraphicFrameData> frameData(graphicFrame, UseDefaultIID());
    const UID content = frameData ? frameData->GetMultiColumnItemUID() : kInvalidUID;
    InterfacePtr<IColumnSettings> columns(graphicFrame.GetDataBase(), content, UseDefaultIID());
    if (!columns) return kFailure;
    // The command works on the graphic frame, not on its multi-column item.
    InterfacePtr<ICommand> command = TextColumnCommand(graphicFrame, columns->GetColumnCount() + 1);
    if (!command) return kFailure;
    return CmdUtils::ProcessCommand(command.get());
}

ErrorCode SnpManipulateTextFrame::IncrementTextInset(const UIDRef& graphicFrame,
                                                     const PMReal& increment) {
    if (!graphicFrame.GetDataBase()) return kFailure;
    InterfacePtr<ITextInset> current(graphicFrame, UseDefaultIID());
    if (!current) return kFailure;
    const PMRect inset = current->GetInsetRect();
    LogSnippetMessage("rectInset %f, %f, %f, %f", inset.Left(), inset.Top(), inset.Right(),
                      inset.Bottom());
    const PMRect wider(inset.Left() + increment, inset.Top() + increment, inset.Right() + increment,
                       inset.Bottom() + increment);
    {
        InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kTextInsetCmdClass));
        InterfacePtr<ITextInset> data(command, UseDefaultIID());
        if (!data) return kFailure;
        data->SetInset(wider.Top());
        data->SetInsetRect(wider);
        command->SetItemList(UIDList(graphicFrame));
        const ErrorCode status = CmdUtils::ProcessCommand(command.get());
        if (status != kSuccess) return status;
    }
    // The columns are laid out anew in the room the inset leaves.
    InterfacePtr<ICommand> columns = TextColumnCommand(graphicFrame, kUnchanged);
    if (!columns) return kSuccess;
    return CmdUtils::ProcessCommand(columns.get());
}

ErrorCode SnpManipulateTextFrame::ChangeTextWrapMode(const UIDRef& graphicFrame, int32 mode) {
    InterfacePtr<ITextWrapUtils> wrap(UtilsBoss::QueryUtils<ITextWrapUtils>());
    if (!wrap) return kFailure;
    if (wrap->GetWrapMode(graphicFrame) == mode) return kFailure;
    return wrap->SetWrapMode(UIDList(graphicFrame), mode, 0, 0);
}
