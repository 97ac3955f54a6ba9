#pragma once
// A message shown in the host's modal alert with the one button "OK"; neither text is translated.
void ShowAlert(const char* message);
