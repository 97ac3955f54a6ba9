#pragma once
// The record's document body: the PDF block, the spreads and their pages with JPEG, image and
// story elements, written from what the layout walk collects.
#include "IDocument.h"
#include "InterfacePtr.h"
#include "K2Vector.h"
#include "PMRect.h"
#include "common/EncodedPreview.h"
#include "preview/PageItemCollector.h"

// Runs the layout walk into the current collector, then writes the body; empty when the
// collector has no page 1.
PMString WriteDocumentBody(const InterfacePtr<IDocument>& document,
                           const K2Vector<EncodedPreview>& renderings,
                           const PMRect& firstSpreadBounds, const EncodedPreview& pdf);
PMString WriteImageElement(const CollectedImage& image);
PMString WriteStoryElement(const CollectedStory& story);
