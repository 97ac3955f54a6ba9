#pragma once
// The document exported as PDF through the host's export providers.
#include <string>

#include "IDFile.h"
#include "PMString.h"

class IDocument;

// 0 when a provider exported the document, 1 on every failure (each shown in an alert).
int32 ExportDocumentToPDF(IDocument* document, const IDFile& file, const PMString& formatName);
// Reads the whole file into a malloc'd block (stored in buffer, to be freed with free) and
// deletes the file once it could be opened; gives the number of bytes read.
uint32 ReadAndRemoveFile(uint8** buffer, const std::string& path);
