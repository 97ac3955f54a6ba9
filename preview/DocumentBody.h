#pragma once
// The record's document body: the PDF block, the spreads and their pages with JPEG, image and
// story elements, written from what the layout walk collects.
#include <string>

#include "IDocument.h"
#include "InterfacePtr.h"
#include "K2Vector.h"
#include "PMRect.h"
#include "common/EncodedPreview.h"
#include "preview/PageItemCollector.h"
#include "preview/RecordPart.h"

// Runs the layout walk into the current collector, then writes the body; empty when the
// collector has no page 1. The body refers to the renderings' texts, which must outlive it.
RecordPart WriteDocumentBody(const InterfacePtr<IDocument>& document,
                             const K2Vector<EncodedPreview>& renderings,
                             const PMRect& firstSpreadBounds, const EncodedPreview& pdf);
// The Image and Story elements, as UTF-8.
std::string WriteImageElement(const CollectedImage& image);
std::string WriteStoryElement(const CollectedStory& story);
