/*
 * Shows a message in the host's modal alert, with an untranslated "OK" button.
 */
#include "common/Alert.h"

#include "CAlert.h"

void ShowAlert(const char* message) {
    PMString text(message, 0);
    text.SetTranslatable(0);
    PMString ok("OK", 0);
    ok.SetTranslatable(0);
    CAlert::ModalAlert(text, ok, kNullString, kNullString, 1, 1);
}
