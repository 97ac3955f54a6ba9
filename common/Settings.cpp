/*
 * Starting values: previews embedded with their text, no PDF, nothing skipped.
 */
#include "common/Settings.h"

double PreviewResolution = 72.0;
double PDFResolution = 72.0;
int16 EmbedPreviewFlag = 1;
int16 IncludePDFFlag = 0;
int16 IncludeTextFlag = 1;
uint8 SkipPreviewFlag = 0;
