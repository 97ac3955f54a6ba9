#pragma once
// Fill the process-wide settings from the stored preferences, writing missing defaults.
// Callers run LoadPreviewPreferences first: on an empty list it alone puts each default at
// its own index.
void LoadPreviewPreferences();
void LoadPDFPreviewPreferences();
