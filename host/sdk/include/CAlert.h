#pragma once
#include "PMString.h"

class HOSTSDK_API CAlert {
public:
    // Shows the message with up to three buttons; returns the button that closed it (from 1).
    static int16 ModalAlert(const PMString& message, const PMString& button1,
                            const PMString& button2, const PMString& button3, int16 defaultButton,
                            int16 icon);
};
