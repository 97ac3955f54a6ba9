#pragma once
// The process-wide settings the engine reads at run time, filled from the preferences.
#include "HostTypes.h"

extern double PreviewResolution;
extern double PDFResolution;
extern int16 EmbedPreviewFlag;
extern int16 IncludePDFFlag;
// Held in memory only: every start of the host begins with it on.
extern int16 IncludeTextFlag;
// Up only while the preview-free action runs its host operation.
extern uint8 SkipPreviewFlag;
