// The sample snippets' runners, made at load in this order: "ManipulateTextFrame" is the
// registry's first entry, "ExportDocAsPDF" its second.
#include "snippets/SnpRunnerExportDocAsPDF.h"
#include "snippets/SnpRunnerManipulateTextFrame.h"

_SnpRunnerManipulateTextFrame TheManipulateTextFrameRunner;
_SnpRunnerExportDocAsPDF TheExportDocAsPDFRunner;
