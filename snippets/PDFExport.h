#pragma once
// A document exported as PDF through the host's export providers; every failure on this road is
// shown in an alert with the one button "OK".
#include "IDFile.h"
#include "PMString.h"

class IDocument;

// Shown when there is no document or the target file has no path text.
inline constexpr const char* kPDFExportPreconditionsNotMet =
    "One or more preconditions are not met - exiting";

// 0 when a provider exported the document, 1 on every failure (each shown in an alert).
int32 ExportDocumentToPDF(IDocument* document, const IDFile& file, const PMString& formatName);
