#pragma once
// What a text frame holds its text in: the multi-column item under the graphic frame.
#include "IMultiColumnItem.h"
#include "InterfacePtr.h"
#include "UIDRef.h"

// The graphic frame's multi-column item; null without a database, graphic-frame data or text.
InterfacePtr<IMultiColumnItem> QueryTextContent(const UIDRef& graphicFrame);
