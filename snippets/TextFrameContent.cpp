/*
 * Reaches a graphic frame's text by reading the multi-column item UID from its frame data and
 * instantiating IMultiColumnItem for that UID in the frame's database.
 */
#include "snippets/TextFrameContent.h"

#include "IGraphicFrameData.h"

InterfacePtr<IMultiColumnItem> QueryTextContent(const UIDRef& graphicFrame) {
    InterfacePtr<IGraphicFrameData> frameData(graphicFrame, UseDefaultIID());
    const UID content = frameData ? frameData->GetMultiColumnItemUID() : kInvalidUID;
    return InterfacePtr<IMultiColumnItem>(graphicFrame.GetDataBase(), content, UseDefaultIID());
}
